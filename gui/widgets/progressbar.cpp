/*
 * Lays ten sprites of the same animation side by side and treats them as one widget. LoadSource
 * loads them and fixes their frame, UpdateAbsPos spaces them by their width, and fade, order and
 * drawing go to each in turn.
 */
#include "gui/widgets/progressbar.h"

#include <tinyxml.h>

#include "gui/guimanager.h"

cProgressBar::cProgressBar(const std::string& name) : cWidget(name) { free_ = 1; }

cProgressBar::~cProgressBar() = default;

void cProgressBar::SetAlpha(float alpha) {
  for (cSprite& segment : segments_) segment.SetAlpha(alpha);
}

void cProgressBar::SetOrder(uint16_t order) {
  for (cSprite& segment : segments_) segment.item.orderKey = order;
}

void cProgressBar::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  const char* spr = source->Attribute("spr");
  if (!spr) {
    LogMissingAttribute(templateName, "spr");
    return;
  }
  for (cSprite& segment : segments_) {
    segment.LoadAnimation(spr);
    // Frame 1 shows; an animation of a single frame shows that one.
    segment.animator.frame = segment.animator.frameCount > 1 ? 1 : 0;
  }
  const cPoint& segmentSize = segments_[0].GetSize();
  // A segment of 12 by 8 makes a bar of 120 by 8, with segment 3 starting 36 from the left.
  size_ = cPoint{segmentSize.x * kProgressSegments, segmentSize.y};
  // The spacing depends on the segment width, which is known only after loading.
  UpdateAbsPos();
}

void cProgressBar::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  for (int i = 0; i < kProgressSegments; ++i) {
    const float width = segments_[i].GetSize().x;
    segments_[i].SetPosition(cPoint{absPosition_.x + i * width, absPosition_.y});
  }
}

void cProgressBar::Draw(uint32_t layer) {
  for (cSprite& segment : segments_) segment.Draw(layer);
}

bool cProgressBar::LoadInstance(const TiXmlElement* layout) {
  LoadCommon(FindInstanceElement(layout));
  return true;
}
