/*
 * Shows a window of text rows over a longer item list and keeps one selection in it. The selected
 * item is top_ + selectedRow_, so moving the selection means changing the row, the window, or
 * both. The scroller carries that same sum as its index: clicks and Select write it there, while a
 * scroll comes back through OnScroll and HandleScroll, which move the selection towards it.
 * LoadSource builds the rows, LoadInstance fills the items, and SetTop copies the visible items
 * into the rows.
 */
#include "gui/widgets/list.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "graphics/resource.h"
#include "graphics/texture.h"
#include "gui/guimanager.h"

cList::cList(const std::string& name) : cWidget(name), scroller_(NewPart<cSpin>(this)) {
  scroller_->SetCallback(&cList::OnScroll);
  scroller_->SetHorizontal(false);
  eventMask_ = kEventChanged;
  free_ = 1;
}

cList::~cList() {
  delete scroller_;
  FreeRows();
}

void cList::FreeRows() {
  for (cLabel* row : rows_) delete row;
  rows_.clear();
}

void cList::SetEnabled(bool enabled) { cWidget::SetEnabled(enabled); }

void cList::SetAlpha(float alpha) {
  for (cLabel* row : rows_) row->SetAlpha(alpha);
  scroller_->SetAlpha(alpha);
  // Each bar's colour alpha stays a factor, so a translucent bar is still translucent at full
  // fade.
  hoverBar_.SetAlpha(alpha * hoverBarAlpha_);
  selectionBar_.SetAlpha(alpha * selectionBarAlpha_);
}

void cList::SetOrder(uint16_t order) {
  scroller_->SetOrder(order);
  hoverBar_.item.orderKey = order;
  selectionBar_.item.orderKey = order;
  for (cLabel* row : rows_) row->SetOrder(order);
}

void cList::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  rowCount_ = std::max(0, GetXmlInt(source, "rows"));
  width_ = static_cast<float>(GetXmlDouble(source, "width"));
  const char* label = source->Attribute("label");
  if (!label) LogMissingAttribute(templateName, "label");
  // Loading again replaces the rows instead of adding to them.
  FreeRows();
  for (int32_t r = 0; r < rowCount_; ++r) {
    cLabel* row = NewPart<cLabel>(this);
    if (label) row->LoadSource(label);
    row->SetAlignment(0);
    rows_.push_back(row);
  }
  // Without rows there is no font to take the height from.
  rowHeight_ = rows_.empty() ? 0.0f : rows_[0]->GetLineHeight();
  for (int32_t r = 0; r < rowCount_; ++r) {
    cLabel* row = rows_[static_cast<size_t>(r)];
    // The caption formula applied per row: with line height 20 and ky -0.5, row 1 gets -10 + 1.5 *
    // 20 = 20.
    row->SetPosition(cPoint{0.0f, std::trunc(row->GetLineHeight() * row->GetKy() + (r + 0.5f) * rowHeight_)});
  }
  const cPoint barSize{width_, rowHeight_};
  hoverBar_.SetTexture(&NullTextureRef);
  hoverBar_.SetSize(barSize);
  selectionBar_.SetTexture(&NullTextureRef);
  selectionBar_.SetSize(barSize);
  const uint32_t hoverColor = GetXmlColor(source, "color1");
  const uint32_t selectionColor = GetXmlColor(source, "color2");
  hoverBar_.SetColor(hoverColor);
  hoverBarAlpha_ = static_cast<float>(hoverColor >> 24) / 255.0f;
  selectionBar_.SetColor(selectionColor);
  selectionBarAlpha_ = static_cast<float>(selectionColor >> 24) / 255.0f;
  if (const char* spin = source->Attribute("spin")) scroller_->LoadSource(spin);
  else LogMissingAttribute(templateName, "spin");
  scroller_->SetHorizontal(false);
  scroller_->SetWidth(static_cast<float>(rowCount_) * rowHeight_);
  // The scroller stands just right of the rows, outside size_, which covers the rows alone.
  scroller_->SetPosition(cPoint{width_, 0.0f});
  size_ = cPoint{width_, static_cast<float>(rowCount_) * rowHeight_};
}

bool cList::LoadInstance(const TiXmlElement* layout) {
  const TiXmlElement* element = FindInstanceElement(layout);
  if (!element) return true;
  LoadCommon(element);
  if (!LoadItemTexts(element, name_, [this](const std::string& text) { AddItem(text); })) return false;
  if (!items_.empty()) SetTop(0);
  return true;
}

void cList::SetTop(int32_t top) {
  top_ = top;
  for (int32_t r = 0; r < static_cast<int32_t>(rows_.size()); ++r) {
    // With 4 items, top 2 and 5 rows, rows 0 and 1 show items 2 and 3 and the other rows are
    // blanked, so no old text stays behind.
    const int64_t item = static_cast<int64_t>(top_) + r;
    rows_[static_cast<size_t>(r)]->SetText(item >= 0 && item < ItemCount() ? items_[static_cast<size_t>(item)]
                                                                            : std::string());
  }
}

void cList::AddItem(const std::string& text) {
  items_.push_back(text);
  // One empty entry per item keeps the scroller's count equal to the item count. The visible rows
  // do not change until SetTop runs.
  scroller_->AddItem("");
}

void cList::RemoveItem(int32_t index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  scroller_->SetCount(ItemCount());
  // The selection keeps its row and so passes to the item that moved up into its place. Refresh is
  // the separate step that pulls it back when it is now past the last item.
  scroller_->SetIndex(top_ + selectedRow_);
  SetTop(top_);
}

int32_t cList::FindItem(const std::string& text) const {
  // Of equal texts the lowest index is returned.
  for (int32_t i = 0; i < ItemCount(); ++i)
    if (items_[static_cast<size_t>(i)] == text) return i;
  return -1;
}

std::string cList::GetSelectedItem() const {
  const int32_t index = GetSelectedIndex();
  // The upper check matters after removals, when the selection can lie past the end until Refresh
  // runs.
  if (index < 0 || index >= ItemCount()) return std::string();
  return items_[static_cast<size_t>(index)];
}

void cList::Select(int32_t index) {
  // Nothing to select in an empty list.
  if (items_.empty()) return;
  // The steps below count from a row of 0 or more, so a missing selection starts at the first
  // visible row.
  if (selectedRow_ == -1) selectedRow_ = 0;
  const int32_t lastRow = rowCount_ - 1;
  int64_t current = static_cast<int64_t>(top_) + selectedRow_;
  if (current > index) {
    // Up: the selection first, then the window, never above the first item.
    int64_t up = current - index;
    // With top 3 and row 2 (item 5), selecting item 1 needs 4 steps: 2 bring the row to 0, the
    // other 2 bring the top to 1.
    const int64_t rowSteps = std::min<int64_t>(up, selectedRow_);
    selectedRow_ -= static_cast<int32_t>(rowSteps);
    up -= rowSteps;
    const int64_t topSteps = std::min<int64_t>(up, top_);
    top_ -= static_cast<int32_t>(topSteps);
    SetTop(top_);
  } else if (index > current) {
    // Down: the selection to the last row, then the window.
    int64_t down = index - current;
    // With 5 rows, top 0 and row 3, selecting item 9 needs 6 steps: 1 brings the row to 4, the
    // other 5 bring the top to 5. The lower bound of 0 keeps a list without rows, whose last row
    // is -1, from stepping backwards.
    const int64_t rowSteps = std::max<int64_t>(0, std::min<int64_t>(down, lastRow - selectedRow_));
    selectedRow_ += static_cast<int32_t>(rowSteps);
    down -= rowSteps;
    top_ += static_cast<int32_t>(down);
    SetTop(top_);
  }
  scroller_->SetIndex(top_ + selectedRow_);
}

void cList::Refresh() {
  if (static_cast<int64_t>(top_) + selectedRow_ >= 0) {
    if (items_.empty()) {
      // Nothing left to select.
      selectedRow_ = -1;
      top_ = 0;
    } else {
      // The number of items by which the selection overshoots the last one. With 3 items, top 4
      // and row 1 it is 5 - 2 = 3: the row gives 1 and the top 2, which leaves top 2, row 0, the
      // last item.
      int64_t past = static_cast<int64_t>(top_) + selectedRow_ - (ItemCount() - 1);
      if (past > 0 && selectedRow_ >= 0) {
        const int64_t rowSteps = std::min<int64_t>(past, selectedRow_);
        selectedRow_ -= static_cast<int32_t>(rowSteps);
        past -= rowSteps;
        top_ -= static_cast<int32_t>(std::min<int64_t>(past, top_));
      }
    }
  }
  SetTop(top_);
}

void cList::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  for (cLabel* row : rows_) row->UpdateAbsPos();
  scroller_->UpdateAbsPos();
}

void cList::Update() {
  // All rows go back to normal first, then hover is set, then the selection, so a row that is both
  // shows the pressed colour. The bars take their positions here too, from the current
  // absPosition_.
  for (cLabel* row : rows_) row->SetState(0);
  if (hoverRow_ >= 0 && hoverRow_ < static_cast<int32_t>(rows_.size())) {
    rows_[static_cast<size_t>(hoverRow_)]->SetState(1);
    hoverBar_.SetPosition(cPoint{absPosition_.x, absPosition_.y + hoverRow_ * rowHeight_});
  }
  if (selectedRow_ >= 0 && selectedRow_ < static_cast<int32_t>(rows_.size())) {
    rows_[static_cast<size_t>(selectedRow_)]->SetState(2);
    selectionBar_.SetPosition(cPoint{absPosition_.x, absPosition_.y + selectedRow_ * rowHeight_});
  }
}

void cList::Draw(uint32_t layer) {
  // The bars are drawn before the rows so that the text shows over them.
  if (hoverRow_ != -1) hoverBar_.Draw(layer);
  if (selectedRow_ != -1) selectionBar_.Draw(layer);
  scroller_->Draw(layer);
  for (cLabel* row : rows_) row->Draw(layer);
}

int32_t cList::RowAt(const cPoint& point) const {
  // Rows of no height cannot be told apart.
  if (!(rowHeight_ > 0.0f) || rowCount_ <= 0 || !HitTest(point)) return -1;
  // With rows 20 high from y 100, a point at y 145 gives 45 / 20, row 2. The limits below put a
  // point right on the bottom edge into the last row.
  int32_t row = static_cast<int32_t>((point.y - absPosition_.y) / rowHeight_);
  if (row > rowCount_ - 1) row = rowCount_ - 1;
  if (row < 0) row = 0;
  const int64_t item = static_cast<int64_t>(top_) + row;
  return item >= 0 && item < ItemCount() ? row : -1;
}

bool cList::OnMouseMove(const cPoint& point) {
  const bool hover = scroller_->OnMouseMove(point);
  hoverRow_ = RowAt(point);
  return hover;
}

void cList::OnMouseDown(const cPoint& point, int button) {
  scroller_->OnMouseDown(point, button);
  const int32_t row = RowAt(point);
  if (row < 0) return;
  selectedRow_ = row;
  // The scroller is brought level before the event, so the next scroll starts from the clicked
  // item and handlers find both in step.
  scroller_->SetIndex(top_ + selectedRow_);
  FireEvent(kEventChanged);
}

void cList::OnMouseUp(const cPoint& point, int button) { scroller_->OnMouseUp(point, button); }

void cList::OnScroll(cWidget* sender, int) {
  // The callback is static and finds its list through the scroller's parent; a sender with any
  // other parent is ignored.
  if (cList* list = sender ? dynamic_cast<cList*>(sender->GetParent()) : nullptr) list->HandleScroll();
}

void cList::HandleScroll() {
  const int32_t s = scroller_->GetIndex();
  const int32_t current = top_ + selectedRow_;
  // Nothing is selected and the list is at its top: the first scroll selects item 0 instead of
  // moving.
  if (current == -1) {
    SetTop(0);
    selectedRow_ = 0;
    scroller_->SetIndex(0);
    FireEvent(kEventChanged);
  } else if (current < s) {
    // One step per call, however far the index went: the row moves until it is the last, then the
    // window does. With 5 rows, top 0 and row 4, an index of 5 gives top 1 and row 4.
    if (selectedRow_ < rowCount_ - 1) ++selectedRow_;
    else SetTop(top_ + 1);
    FireEvent(kEventChanged);
  } else if (current > s) {
    if (selectedRow_ > 0) --selectedRow_;
    else if (top_ > 0) SetTop(top_ - 1);
    FireEvent(kEventChanged);
  }
}
