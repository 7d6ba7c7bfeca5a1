/*
 * Keeps a node's outgoing links and its search distance, and edits links so that neighbours do not
 * keep pointing at a node about to go.
 */
#include "level/graph/waypoint.h"

#include <cmath>

bool cWaypoint::Relax(uint16_t d) {
  // As a signed number kUnvisited is -1, smaller than any real distance, so it needs its own test.
  // An equal distance is refused, which keeps zero-length links from queueing nodes forever.
  if (distance_ == kUnvisited || static_cast<int16_t>(distance_) > static_cast<int16_t>(d)) {
    distance_ = d;
    return true;
  }
  return false;
}

void cWaypoint::AddLink(cWaypoint* node, uint16_t length) { links_.push_back({node, length}); }

void cWaypoint::RemoveLink(cWaypoint* node) {
  for (auto it = links_.begin(); it != links_.end(); ++it) {
    if (it->node == node) {
      links_.erase(it);
      return;
    }
  }
}

bool cWaypoint::HasLink(const cWaypoint* node) const {
  for (const cWaypointLink& link : links_) {
    if (link.node == node) return true;
  }
  return false;
}

void cWaypoint::UnlinkAll() {
  for (const cWaypointLink& link : links_) {
    // A link to itself is skipped, since RemoveLink would then erase from the very list being
    // walked.
    if (link.node && link.node != this) link.node->RemoveLink(this);
  }
  links_.clear();
}

bool cWaypoint::IsStraightPass() const {
  if (links_.size() != 2) return false;
  const cWaypoint* a = links_[0].node;
  const cWaypoint* b = links_[1].node;
  // Two links to one node are no corridor; merging them would link the node to itself.
  if (!a || !b || a == b) return false;
  return a->position_.x == b->position_.x || a->position_.y == b->position_.y;
}

void cWaypoint::MergeStraightPass() {
  if (links_.size() == 2) {
    cWaypoint* a = links_[0].node;
    cWaypoint* b = links_[1].node;
    if (a && b) {
      a->RemoveLink(this);
      b->RemoveLink(this);
      // The length is measured between the neighbours, not added up from the old links: y = 61 and
      // y = 121 on one column give 60.
      float difference = a->position_.x == b->position_.x ? a->position_.y - b->position_.y
                                                          : a->position_.x - b->position_.x;
      uint16_t length = static_cast<uint16_t>(static_cast<int32_t>(std::fabs(difference)));
      a->AddLink(b, length);
      b->AddLink(a, length);
    }
  }
  links_.clear();
}
