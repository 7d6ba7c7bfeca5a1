/*
 * Checks that an area cell carries a rect, a waypoint and a block flag but takes no part in play:
 * it accepts any interaction, is never picked, hovered or active, and collects no objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/graph/waypoint.h"
#include "level/objects/areacell.h"

namespace {

TEST(AreaCell, BlockAndProxyDifferOnlyInIsBlock) {
  cWaypoint node;
  cAreaCell proxy;
  proxy.SetRect(1, 2, 3, 4);
  proxy.SetWaypoint(&node);
  cAreaCell block;
  block.SetBlock(1);
  EXPECT_TRUE(proxy.IsAreaCell());
  EXPECT_FALSE(proxy.IsBlock());
  EXPECT_TRUE(block.IsAreaCell());
  EXPECT_TRUE(block.IsBlock());
  EXPECT_EQ(proxy.GetWaypoint(), &node);
  EXPECT_EQ(block.GetWaypoint(), nullptr);
  cRect r = proxy.GetRect();
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.bottom, 4);
}

TEST(AreaCell, IsPassive) {
  cAreaCell cell;
  cell.SetRect(0, 0, 100, 100);
  EXPECT_TRUE(cell.Interact(nullptr));
  // A miss must leave the caller's code untouched, even with the point inside the rect.
  uint16_t code = 77;
  EXPECT_EQ(cell.Pick(50, 50, &code), nullptr);
  EXPECT_EQ(code, 77);
  EXPECT_FALSE(cell.IsActive(nullptr));
  EXPECT_FALSE(cell.Hover(50, 50, nullptr));
  std::vector<cCell*> list;
  cell.CollectObjects(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
