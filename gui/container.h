#pragma once
// A widget owning child widgets found by name.
#include <map>
#include <string>
#include <vector>

#include "gui/widget.h"

class cContainer : public cWidget {
 public:
  explicit cContainer(const std::string& name);
  ~cContainer() override;

  void SetEnabled(bool enabled) override;
  void SetAlpha(float alpha) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  void Update() override;
  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  void OnMouseUp(const cPoint& point, int button) override;
  // The widget factory: one widget per child element of layout.
  bool LoadInstance(const TiXmlElement* layout) override;
  void Reload(const TiXmlElement* layout) override;
  virtual void AddChild(cWidget* child);

  // The direct child of that name, or null; grandchildren are not searched.
  cWidget* GetChild(const std::string& name) const;
  const std::vector<cWidget*>& GetChildren() const { return children_; }

 protected:
  std::vector<cWidget*> children_;
  std::map<std::string, cWidget*> index_;
};
