#pragma once
// A list of texts of which one shows between a "previous" and a "next" button; holding a
// button repeats the step.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/button.h"
#include "gui/widgets/label.h"

// Auto-repeat: the first repeated step after this long, then one step per interval.
constexpr uint32_t kSpinRepeatDelayMs = 1250;
constexpr uint32_t kSpinRepeatIntervalMs = 250;

class cSpin : public cWidget {
 public:
  explicit cSpin(const std::string& name);
  ~cSpin() override;

  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  void Update() override;
  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  void OnMouseUp(const cPoint& point, int button) override;
  bool LoadInstance(const TiXmlElement* layout) override;

  // Clamps into the items; true when the index changed. No event.
  bool SetIndex(int32_t index);
  int32_t GetIndex() const { return index_; }
  void AddItem(const std::string& text) { items_.push_back(text); }
  void SetCount(int32_t count);
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<std::string>& GetItems() const { return items_; }
  // Length along the spin's axis; places the buttons and the caption.
  void SetWidth(float width);
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal ? 1 : 0; }
  bool IsHorizontal() const { return horizontal_ != 0; }
  bool IsRepeating() const { return repeating_ != 0; }

  cButton* GetPrevButton() const { return prev_; }
  cButton* GetNextButton() const { return next_; }
  cLabel* GetCaption() const { return caption_; }

  static void OnPrevButton(cWidget* sender, int code);
  static void OnNextButton(cWidget* sender, int code);

 private:
  void Step(bool forward);
  void StopRepeat();
  void PlaceCaption();

  cButton* prev_;
  cButton* next_;
  int32_t index_ = 0;
  uint8_t horizontal_ = 0;
  std::vector<std::string> items_;
  cLabel* caption_;
  uint32_t repeatTimer_ = 0;
  uint8_t repeating_ = 0;
  uint8_t repeatForward_ = 0;
};
