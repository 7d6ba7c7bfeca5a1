#pragma once
// Makes a level's walking graph from the rectangles of its main list: a node beside each
// object, a grid over the free field that the objects' doors open onto, and then only what
// the shortest ways between the objects use. cLevel::BuildWaypoints runs the steps in order.
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/geometry.h"

class cLevel;
class cWaypoint;

class cWaypointBuilder {
 public:
  explicit cWaypointBuilder(cLevel& level);
  cWaypointBuilder(const cWaypointBuilder&) = delete;
  cWaypointBuilder& operator=(const cWaypointBuilder&) = delete;

  // Each object's node beside it, joined to the grid by its door.
  void PlaceObjectNodes();
  // The grid over the free field, column by column, with the doors let into it.
  void LayGrid();
  // One node per position. A node that goes hands its links to the one that stays, so
  // nothing points at it and the object behind it stays reachable.
  void KeepOneNodePerPosition();
  // Marks what the shortest paths between objects use.
  void MarkShortestPaths();
  // Drops every link no path used (marks are symmetric, so both ends go).
  void DropUnusedLinks();
  // Drops the nodes no path used. An object's own node stays: the object points at it.
  void DropUnusedNodes();
  // Merges away the middles of straight corridors.
  void MergeStraightCorridors();

 private:
  static constexpr size_t kNoEntry = SIZE_MAX;

  // Inside a grown rectangle other than the one of main list entry `except`.
  bool Blocked(float x, float y, size_t except = kNoEntry) const;
  // Tries the object's sides from its node's own direction on; false when none is free.
  bool PlaceBeside(cWaypoint* node, size_t entry);
  // The node at a free grid point, linked to the nodes above and left of it, through the
  // door between them where there is one; a door on the point itself is the node.
  cWaypoint* JoinGridPoint(float x, float y, cWaypoint* above, cWaypoint* left);
  // The door on the grid point or on the column above it, up to the grid point before.
  cWaypoint* DoorInColumn(float x, float y) const;
  // The door on the row left of the grid point, up to the one before; none when a door
  // comes first that lies on the grid point itself.
  cWaypoint* DoorInRow(float x, float y) const;
  // Deletes the node at that place of the level's list.
  void RemoveNodeAt(size_t k);

  cLevel& level_;
  const int clearance_;
  // The main list's rectangles grown by the clearance, entry for entry.
  std::vector<cRect> grown_;
  std::unordered_set<const cWaypoint*> ownNodes_;
  std::vector<cWaypoint*> doors_;
  std::unordered_set<const cWaypoint*> usedNodes_;
  std::set<std::pair<const cWaypoint*, const cWaypoint*>> usedLinks_;
};
