/*
 * Switches one sprite between several animations. LoadSource acquires a handle for each child
 * element of the template and stores its hot spot at the same index in a second vector; SetCursor
 * then points the sprite at one pair. The handles belong to this widget and the sprite merely
 * refers to them.
 */
#include "gui/widgets/multicursor.h"

#include <tinyxml.h>

#include "graphics/resource.h"
#include "gui/guimanager.h"
#include "gui/widgets/look.h"

cMultiCursor::cMultiCursor(const std::string& name) : cWidget(name) {}

cMultiCursor::~cMultiCursor() {
  // The sprite only borrows the shapes.
  sprite_.SetAnimation(nullptr);
  // Runs after the sprite has let go, so it never points at a deleted handle.
  for (cResourceRef* shape : shapes_) {
    shape->ReleaseAnimation();
    delete shape;
  }
}

void cMultiCursor::SetAlpha(float alpha) { sprite_.SetAlpha(alpha); }

void cMultiCursor::SetOrder(uint16_t order) { sprite_.item.orderKey = order; }

void cMultiCursor::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  for (const TiXmlElement* shape = source->FirstChildElement(); shape; shape = shape->NextSiblingElement()) {
    const char* ani = shape->Attribute("ani");
    cResourceRef* handle = new cResourceRef();
    // A shape without a picture keeps its place, so the shapes after it keep their numbers.
    if (ani) handle->AcquireAnimation(ani);
    else LogMissingAttribute(templateName + "/" + shape->Value(), "ani");
    shapes_.push_back(handle);
    hotSpots_.push_back(cPoint{static_cast<float>(GetXmlDouble(shape, "ox")),
                               static_cast<float>(GetXmlDouble(shape, "oy"))});
  }
  // The first shape is the default; a template without shapes leaves the sprite without an
  // animation.
  if (!shapes_.empty()) SetCursor(0);
}

void cMultiCursor::SetCursor(uint32_t shape) {
  if (shape >= shapes_.size()) return;
  current_ = shape;
  sprite_.SetAnimation(shapes_[shape]);
  // The hot spot becomes the sprite's origin, so origin and size must change together with the
  // shape.
  sprite_.SetOrigin(hotSpots_[shape]);
  size_ = sprite_.GetSize();
}

void cMultiCursor::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  sprite_.SetPosition(absPosition_);
}

void cMultiCursor::Draw(uint32_t layer) { sprite_.Draw(layer); }

void cMultiCursor::Update() { StepAnimation(sprite_); }

bool cMultiCursor::LoadInstance(const TiXmlElement* layout) {
  LoadCommon(FindInstanceElement(layout));
  return true;
}
