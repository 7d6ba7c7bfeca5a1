#pragma once
// A passive rectangle that joins the object list only while the walking graph is built:
// an obstacle (block) or a stand-in for an object that is not in the main list.
#include <cstdint>

#include "level/objects/cell.h"

class cAreaCell : public cCell {
 public:
  cAreaCell() = default;
  ~cAreaCell() override = default;

  bool Interact(cNanny* nanny) override;
  // Never hits and leaves the code alone: area cells are gone before the player clicks.
  cCell* Pick(float x, float y, uint16_t* code) override;
  void Draw() override;
  void Update() override;
  void SetWaypoint(cWaypoint* waypoint) override;
  bool IsAreaCell() const override;
  bool IsBlock() const override;

  void SetBlock(uint8_t flag) { block_ = flag; }

 private:
  uint8_t block_ = 0;
};
