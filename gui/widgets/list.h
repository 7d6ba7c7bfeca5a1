#pragma once
// A list box: a fixed number of text rows over a longer item list, a bar under the row the
// mouse is over, one under the selected row, and a vertical spin beside the rows as scroller.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "gui/widgets/label.h"
#include "gui/widgets/spin.h"

class cList : public cWidget {
 public:
  explicit cList(const std::string& name);
  ~cList() override;

  void SetEnabled(bool enabled) override;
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

  // Row r shows item top + r, or an empty text.
  void SetTop(int32_t top);
  int32_t GetTop() const { return top_; }
  void AddItem(const std::string& text);
  void RemoveItem(int32_t index);
  int32_t FindItem(const std::string& text) const;
  // The selected item's text; empty when nothing is selected.
  std::string GetSelectedItem() const;
  // Selects an item without an event.
  void Select(int32_t index);
  // Pulls the selection back inside the items after removals.
  void Refresh();

  int32_t GetSelectedRow() const { return selectedRow_; }
  int32_t GetHoverRow() const { return hoverRow_; }
  // top + selected row, or -1.
  int32_t GetSelectedIndex() const { return selectedRow_ < 0 ? -1 : top_ + selectedRow_; }
  int32_t GetRowCount() const { return rowCount_; }
  float GetRowHeight() const { return rowHeight_; }
  const std::vector<std::string>& GetItems() const { return items_; }
  const std::vector<cLabel*>& GetRows() const { return rows_; }
  cSpin* GetScroller() const { return scroller_; }

  static void OnScroll(cWidget* sender, int code);

 private:
  // The row under a point inside the rows' rectangle whose item exists, or -1.
  int32_t RowAt(const cPoint& point) const;
  void HandleScroll();
  int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
  void FreeRows();

  int32_t rowCount_ = 0;
  std::vector<cLabel*> rows_;
  std::vector<std::string> items_;
  int32_t top_ = 0;
  float rowHeight_ = 0.0f;
  float width_ = 0.0f;
  int32_t hoverRow_ = -1;
  int32_t selectedRow_ = -1;
  cSprite hoverBar_;
  cSprite selectionBar_;
  float hoverBarAlpha_ = 1.0f;
  float selectionBarAlpha_ = 1.0f;
  cSpin* scroller_;
};
