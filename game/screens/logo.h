#pragma once
// The start-up pictures of GUI\Logos.xml, each fading in and out on white, then the menus.
#include <vector>

#include "gui/screen.h"

class cImage;
class cResourceRef;

class cLogo : public cScreen {
 public:
  static constexpr double kSecondsPerLogo = 4.5;

  cLogo();
  ~cLogo() override;

  // Starts with the first picture.
  void Show(bool instant) override;
  void Update() override;
  // The next picture at once; after the last the logos are done.
  void NextLogo();

  // Past the last picture: the application hands over to the menus at the end of the frame,
  // outside this screen's own calls.
  bool IsDone() const { return done_; }
  int32_t GetIndex() const { return index_; }
  double GetTimer() const { return timer_; }
  size_t GetPictureCount() const { return pictures_.size(); }
  cImage* GetImage() const { return image_; }

 private:
  std::vector<cResourceRef*> pictures_;
  cImage* image_ = nullptr;
  cImage* secondImage_ = nullptr;
  double timer_ = 0.0;
  int32_t index_ = 0;
  bool done_ = false;
};
