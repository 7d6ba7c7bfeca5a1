#pragma once
// A random picture of GUI\LoadingPictures.xml while a level loads.
#include <string>
#include <vector>

#include "gui/screen.h"

class cImage;
class cResourceRef;

class cLoadingScreen : public cScreen {
 public:
  cLoadingScreen();
  ~cLoadingScreen() override;

  // Picks a picture and shows the screen, at once when instant.
  void Show(bool instant) override;
  // The picture goes when the loading ends.
  void ReleasePicture();

  const std::vector<std::string>& GetPictures() const { return pictures_; }
  const cResourceRef* GetPictureHandle() const { return pictureHandle_; }

 private:
  cImage* pictureImage_ = nullptr;
  cResourceRef* pictureHandle_ = nullptr;
  std::vector<std::string> pictures_;
  cWidget* first_ = nullptr;
  cWidget* label1_ = nullptr;
};
