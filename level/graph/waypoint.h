#pragma once
// A node of the walking graph. The nanny only ever walks straight from node to node;
// links are one-way, so a passage she can use both ways is a link in each node.
#include <cstdint>
#include <vector>

#include "engine/geometry.h"

class cWaypoint;

// The side of its object a node lies on. The numbers are the ones level data uses.
enum class eDirection : uint8_t { Left = 0, Right = 1, Up = 2, Down = 3 };

struct cWaypointLink {
  cWaypoint* node = nullptr;
  uint16_t length = 0;
};

class cWaypoint {
 public:
  // Distance of a node that the current search has not reached.
  static constexpr uint16_t kUnvisited = 65535;

  cWaypoint() = default;
  ~cWaypoint() = default;
  cWaypoint(const cWaypoint&) = delete;
  cWaypoint& operator=(const cWaypoint&) = delete;

  cPoint GetPosition() const { return position_; }
  void SetPosition(float x, float y) {
    position_.x = x;
    position_.y = y;
  }
  eDirection GetDirection() const { return direction_; }
  void SetDirection(eDirection direction) { direction_ = direction; }
  uint16_t GetId() const { return id_; }
  void SetId(uint16_t id) { id_ = id; }
  uint16_t GetDistance() const { return distance_; }
  void SetDistance(uint16_t distance) { distance_ = distance; }

  // Takes d when the node is unvisited or farther (signed 16-bit compare).
  bool Relax(uint16_t d);

  uint32_t GetLinkCount() const { return static_cast<uint32_t>(links_.size()); }
  // No range check: callers stay below GetLinkCount.
  cWaypointLink GetLink(uint32_t i) const { return links_[i]; }
  void AddLink(cWaypoint* node, uint16_t length);
  // Only the first link to the node goes.
  void RemoveLink(cWaypoint* node);
  bool HasLink(const cWaypoint* node) const;
  // Drops the way back from every neighbour, then every own link.
  void UnlinkAll();

  // Exactly two links whose nodes share x or share y: a node in the middle of a corridor.
  bool IsStraightPass() const;
  // Joins the two neighbours directly and leaves this node without links.
  void MergeStraightPass();

 private:
  std::vector<cWaypointLink> links_;
  cPoint position_;
  uint16_t distance_ = kUnvisited;
  eDirection direction_ = eDirection::Down;
  uint16_t id_ = 0;
};
