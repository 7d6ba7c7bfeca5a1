/*
 * Checks what cCell gives to the objects built on it: the rect test behind Hover, the default
 * answers, the debug outline and the lookup by id. cPlainCell supplies just enough to create a
 * cell, cActiveCell adds a switch for the flag that Hover depends on, and cOutlinedCell lets a
 * test read the outline. Each test builds its own cell and starts no services.
 */
#include <gtest/gtest.h>

#include "graphics/linebatch.h"
#include "level/objects/cell.h"

namespace {

// The smallest real object: the pure operations, and an active flag that counts.
class cPlainCell : public cCell {
 public:
  bool Interact(cNanny*) override { return true; }
  cCell* Pick(float, float, uint16_t* code) override {
    *code = 0;
    return nullptr;
  }
  void Draw() override {}
  void Update() override {}
};

class cActiveCell : public cPlainCell {
 public:
  bool IsActive(cNanny*) override { return active_; }
  void SetActive(bool active) { active_ = active; }
};

TEST(Cell, HoverCountsEveryEdgeAsInside) {
  cActiveCell cell;
  cell.SetRect(10, 20, 110, 220);
  struct Case {
    float x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true},    {110, 220, true}, {10, 220, true}, {110, 20, true},
                        {60, 120, true},   {9.99f, 120, false}, {110.01f, 120, false},
                        {60, 19.99f, false}, {60, 220.01f, false}};
  for (const Case& c : cases) EXPECT_EQ(cell.Hover(c.x, c.y, nullptr), c.inside) << c.x << "," << c.y;
  // The flag is true from construction, which is why the cases above hovered without setting it.
  // Once it is cleared, even the middle of the rect no longer hovers.
  cell.SetActive(false);
  EXPECT_FALSE(cell.Hover(60, 120, nullptr));
}

TEST(Cell, BaseIsNeverActiveSoItNeverHovers) {
  cPlainCell cell;
  cell.SetRect(0, 0, 100, 100);
  EXPECT_FALSE(cell.IsActive(nullptr));
  EXPECT_FALSE(cell.Hover(50, 50, nullptr));
}

TEST(Cell, BaseDefaults) {
  cPlainCell cell;
  EXPECT_EQ(cell.GetId(), -1);
  EXPECT_EQ(cell.GetWaypoint(), nullptr);
  // The base Load opens nothing and reports success, so an object without a file of its own need
  // not override it.
  EXPECT_TRUE(cell.Load("no such file", 1, 2));
  EXPECT_FALSE(cell.IsAreaCell());
  EXPECT_FALSE(cell.IsBlock());
  EXPECT_FALSE(cell.DropChild(nullptr, 1, 1, nullptr, 2));
  EXPECT_FALSE(cell.SetActiveFor(0xFFFF));
  for (uint16_t kind : {0, 1, 3, 5, 0xFFFF}) EXPECT_EQ(cell.TakeEvent(kind), 0);
  std::vector<cCell*> list;
  cell.CollectObjects(list);
  EXPECT_TRUE(list.empty());
  cell.DrawDebugRect(0xFFFF0000u);
}

class cOutlinedCell : public cPlainCell {
 public:
  const cLineBatch* Outline() const { return debugOutline_; }
};

TEST(Cell, DebugRectDrawsTheFourEdgesInOneColour) {
  cOutlinedCell cell;
  const cLineBatch* outline = cell.Outline();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->capacity, 8u);
  EXPECT_EQ(outline->orderKey, 1);
  EXPECT_EQ(outline->layerId, 0u);
  cell.SetRect(10, 20, 110, 220);
  // Drawn twice: the second call starts from an empty batch.
  cell.DrawDebugRect(0x80FF0000u);
  cell.DrawDebugRect(0xFF00FF00u);
  // Four edges of two points each just fill the capacity of 8, so lines left from the first call
  // would leave no room for the second.
  ASSERT_EQ(outline->count, 8u);
  EXPECT_EQ(outline->vertexCount, 8);
  EXPECT_EQ(outline->vertices, outline->lineVertices);
  // Top, left, bottom, right.
  const cPoint expected[8] = {{10, 20}, {110, 20}, {10, 20}, {10, 220}, {10, 220}, {110, 220}, {110, 20}, {110, 220}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(outline->lineVertices[i].x, expected[i].x) << i;
    EXPECT_EQ(outline->lineVertices[i].y, expected[i].y) << i;
    EXPECT_EQ(outline->lineVertices[i].color, 0xFF00FF00u) << i;
  }
}

TEST(Cell, FindByIdWritesThePartOnlyOnAMatch) {
  cPlainCell cell;
  cell.SetId(7);
  // 42 is a marker: it must survive the failed search, while a match replaces it with 0.
  uint16_t part = 42;
  EXPECT_EQ(cell.FindById(8, &part), nullptr);
  EXPECT_EQ(part, 42);
  EXPECT_EQ(cell.FindById(7, &part), &cell);
  EXPECT_EQ(part, 0);
}

}  // namespace
