/*
 * Groups widgets under one parent that owns them, and builds them from an XML layout. Drawing,
 * updating and mouse input pass down to the children in the order they were added; hidden children
 * are skipped, and disabled ones get no input. A name index beside the child list serves lookups
 * only.
 */
#include "gui/container.h"

#include <tinyxml.h>

#include "gui/factory.h"
#include "gui/guimanager.h"

cContainer::cContainer(const std::string& name) : cWidget(name) {}

cContainer::~cContainer() {
  // Deletion goes through the list alone, since the index holds the same pointers and lacks
  // nameless children.
  for (cWidget* child : children_) delete child;
  children_.clear();
  index_.clear();
}

// Takes ownership, so a child may be added only once. With two children of one name, the index
// finds the later one, but both are still drawn and deleted.
void cContainer::AddChild(cWidget* child) {
  if (!child) return;
  children_.push_back(child);
  child->SetParent(this);
  if (!child->GetName().empty()) index_[child->GetName()] = child;
}

cWidget* cContainer::GetChild(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

// Disabling leaves the children's own flags alone, while enabling turns on every child, including
// those disabled one by one.
void cContainer::SetEnabled(bool enabled) {
  cWidget::SetEnabled(enabled);
  if (!enabled) return;
  for (cWidget* child : children_) child->SetEnabled(true);
}

void cContainer::SetAlpha(float alpha) {
  for (cWidget* child : children_) child->SetAlpha(alpha);
}

void cContainer::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  for (cWidget* child : children_) child->UpdateAbsPos();
}

void cContainer::Draw(uint32_t layer) {
  for (cWidget* child : children_)
    if (child->IsVisible()) child->Draw(layer);
}

void cContainer::Update() {
  for (cWidget* child : children_)
    if (child->IsVisible()) child->Update();
}

bool cContainer::OnMouseMove(const cPoint& point) {
  bool hover = false;
  // There is no early exit, so children after the first hit also learn of the move and can drop
  // their hover state.
  for (cWidget* child : children_)
    if (child->IsEnabled() && child->IsVisible() && child->OnMouseMove(point)) hover = true;
  return hover;
}

void cContainer::OnMouseDown(const cPoint& point, int button) {
  for (cWidget* child : children_)
    if (child->IsEnabled() && child->IsVisible()) child->OnMouseDown(point, button);
}

void cContainer::OnMouseUp(const cPoint& point, int button) {
  for (cWidget* child : children_)
    if (child->IsEnabled() && child->IsVisible()) child->OnMouseUp(point, button);
}

bool cContainer::LoadInstance(const TiXmlElement* layout) {
  if (!layout) return true;
  for (const TiXmlElement* element = layout->FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    const char* srcText = element->Attribute("src");
    const std::string src = srcText ? srcText : "";
    if (src.empty()) continue;
    const std::string tag = element->Value();
    // The tag becomes the widget's name and src picks the template: <ok src="Button"/> makes a
    // widget named "ok" from the template "Button", whose type attribute selects the class.
    if (src == "Container") {
      cContainer* group = new cContainer(tag);
      // A group builds from its own element, not the first of its tag.
      group->LoadInstance(element);
      AddChild(group);
      continue;
    }
    const TiXmlElement* source = FindTemplate(src);
    if (!source) continue;
    const char* typeText = source->Attribute("type");
    cWidget* widget = CreateWidget(typeText ? typeText : "", tag);
    if (!widget) continue;
    // The widget joins the list only after loading; until then it has no owner, so a failure must
    // delete it here.
    if (!widget->LoadInstance(layout)) {
      delete widget;
      continue;
    }
    AddChild(widget);
  }
  return true;
}

// Existing children are reloaded in place, none added or removed. A nameless container stops here,
// and its children are not reloaded either.
void cContainer::Reload(const TiXmlElement* layout) {
  if (name_.empty()) return;
  const TiXmlElement* own = FindInstanceElement(layout);
  for (cWidget* child : children_) child->Reload(own);
}
