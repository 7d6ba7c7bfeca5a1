#pragma once
// The base of every GUI element: name, parent, local and absolute position, size, the
// visible and enabled flags, and the event mask with its one callback.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/xml_attributes.h"

class TiXmlElement;
class cWidget;

// Event codes, one bit each; a widget's mask holds any combination.
enum : int {
  kEventPress = 1,
  kEventRelease = 2,
  kEventClick = 4,
  kEventChanged = 8,
};

using WidgetCallback = void (*)(cWidget* sender, int code);

class cWidget {
 public:
  explicit cWidget(const std::string& name);
  virtual ~cWidget();
  cWidget(const cWidget&) = delete;
  cWidget& operator=(const cWidget&) = delete;

  virtual void SetPosition(const cPoint& position);
  virtual void SetEnabled(bool enabled);
  virtual void SetAlpha(float alpha);
  virtual void SetOrder(uint16_t order);
  virtual void LoadSource(const std::string& templateName);
  virtual void UpdateAbsPos();
  virtual void Draw(uint32_t layer);
  virtual void Update();
  // True when the widget counts as hovered.
  virtual bool OnMouseMove(const cPoint& point);
  // Buttons: 0 left, 1 right, 2 middle.
  virtual void OnMouseDown(const cPoint& point, int button);
  virtual void OnMouseUp(const cPoint& point, int button);
  virtual void OnKeyDown(int key);
  virtual void OnChar(int character);
  // Reads the widget's own element among the children of layout, the element being built.
  // False when the element lacks something the widget cannot be built without; the factory
  // then drops the widget.
  virtual bool LoadInstance(const TiXmlElement* layout);
  virtual void Reload(const TiXmlElement* layout);

  const cPoint& GetPosition() const { return position_; }
  const cPoint& GetAbsPosition() const { return absPosition_; }
  void SetSize(const cPoint& size) { size_ = size; }
  const cPoint& GetSize() const { return size_; }
  void SetParent(cWidget* parent) { parent_ = parent; }
  cWidget* GetParent() const { return parent_; }
  bool IsEnabled() const { return enabled_ != 0; }
  bool IsVisible() const { return visible_ != 0; }
  void SetVisible(bool visible) { visible_ = visible ? 1 : 0; }
  void SetFree(bool free) { free_ = free ? 1 : 0; }
  bool IsFree() const { return free_ != 0; }
  void SetEventMask(uint8_t mask) { eventMask_ = mask; }
  uint8_t GetEventMask() const { return eventMask_; }
  void SetCallback(WidgetCallback callback) { callback_ = callback; }
  WidgetCallback GetCallback() const { return callback_; }
  const std::string& GetName() const { return name_; }

  void FireEvent(int code);
  // The absolute rectangle, all four edges included.
  bool HitTest(const cPoint& point) const;
  cPoint GetCentre() const;
  // The attributes every instance element carries: x, y, src, z, free, visible.
  void LoadCommon(const TiXmlElement* element);

 protected:
  // This widget's element among the children of layout, or null.
  const TiXmlElement* FindInstanceElement(const TiXmlElement* layout) const;

  uint8_t visible_ = 1;
  uint8_t enabled_ = 1;
  cWidget* parent_ = nullptr;
  cPoint position_;
  cPoint absPosition_;
  cPoint size_;
  uint8_t eventMask_ = 0;
  WidgetCallback callback_ = nullptr;
  uint8_t free_ = 0;
  std::string name_;
};

// A part of a compound widget (a caption, a thumb, a step button): unnamed, never free, placed
// relative to its owner.
template <class T>
T* NewPart(cWidget* owner) {
  T* part = new T("");
  part->SetFree(false);
  part->SetParent(owner);
  return part;
}

// Helpers of the widget loaders.
// The first child element of that tag, or null.
const TiXmlElement* FindChildElement(const TiXmlElement* parent, const std::string& tag);

// Logs a required attribute that an element lacks.
void LogMissingAttribute(const std::string& widget, const char* attribute);
// The element's "text"; null, logged under owner's name, when the element has none.
const char* RequiredText(const TiXmlElement* element, const std::string& owner);
// Hands the "text" of each child element to add, in document order. False, logged as
// "<owner>/<tag>", at the first child without one; the children before it stay added.
bool LoadItemTexts(const TiXmlElement* element, const std::string& owner,
                   const std::function<void(const std::string&)>& add);
