#pragma once
// The first hand-written nursery loaded on the recording device with a stepped clock, a host that
// records what the level asks of the game, and a scripted object whose answers a test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "characters/nanny.h"
#include "gui/widget.h"  // the fixture header needs it first
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/levelhost.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/cell.h"
#include "support/gui_fixture.h"
#include "support/headless_game.h"
#include "support/level_host.h"

namespace levelrun {

inline const std::string kGame = PELLORY_GAME_DIR;
// A copy of the first hand-written nursery: the scripted runs count on its layout.
inline const char kLevelFile[] = "Fixtures\\Level-01.xml";

// An object whose answers the test sets; it counts what the level asks. Its own node, when
// it has one, is the level's to delete like every object node.
class ScriptedCell : public cCell {
 public:
  explicit ScriptedCell(cRect rect = {100.0f, 100.0f, 140.0f, 160.0f}) { SetRect(rect.left, rect.top, rect.right, rect.bottom); }

  bool Interact(cNanny* nanny) override {
    ++interacts;
    if (nanny && setsIdle) nanny->SetState(kNannyIdle);
    return interactAnswer;
  }
  cCell* Pick(float, float, uint16_t* code) override {
    ++picks;
    if (writesCode) *code = pickCode;
    return pickResult ? pickResult : this;
  }
  bool IsActive(cNanny*) override { return active; }
  void Draw() override { ++draws; }
  void Update() override { ++updates; }
  bool Hover(float, float, cNanny*) override { return hovered; }
  void OnNannyMoved(float x, float y, uint16_t) override { moves.push_back(cPoint{x, y}); }
  void SetNannyEffects(const std::vector<cBonusEffect>&, float, float, uint16_t) override { ++effectCalls; }
  void OnNannyChanged(cNanny*) override { ++changes; }
  void SetAlpha(float value) override { alpha = value; }
  void SetFadeable(bool value) override { fadeable = value; }
  void SetColor(uint32_t argb) override { color = argb; }

  // A node of its own, linked to nothing.
  cWaypoint* OwnNode(float x, float y) {
    auto* node = new cWaypoint();
    node->SetPosition(x, y);
    SetWaypoint(node);
    return node;
  }

  bool interactAnswer = true;
  bool setsIdle = true;
  bool active = true;
  bool hovered = false;
  bool writesCode = true;
  uint16_t pickCode = 0;
  cCell* pickResult = nullptr;
  int interacts = 0, picks = 0, draws = 0, updates = 0, effectCalls = 0, changes = 0;
  std::vector<cPoint> moves;
  float alpha = 1.0f;
  bool fadeable = true;
  uint32_t color = 0;
};

class LevelRunTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    test::LinkGameData(kGame, {"Objects", "Gfx", "Fonts", "Levels"});
    std::filesystem::create_directory_symlink(std::string(PELLORY_FIXTURES) + "/levels", "Fixtures");
    // The sounds are made with the art; short stand-ins do here.
    for (const char* name : {"Nanny/EndBonus", "Nanny/Free", "Nanny/AwardGood", "Nanny/AwardGreat",
                             "Nanny/AwardSuper", "Nanny/Song", "Panel/Goal", "Panel/Expert", "Panel/Master"})
      WriteBytes(std::string("Data/Sfx/") + name + ".wav", audio_fixtures::MakeWav(22050, 1, 16, 441));
    for (const char* font : {"def14", "LittleText"}) g_FontManager->Load(font);
  }

  void TearDown() override {
    level.Clear();
    GuiTest::TearDown();
  }

  void LoadLevel() {
    ASSERT_TRUE(level.Load(kLevelFile)) << LogText();
    ASSERT_NE(level.nanny, nullptr);
  }

  // A scripted object in the level's main list, owned by the level.
  ScriptedCell* AddCell(cRect rect = {100.0f, 100.0f, 140.0f, 160.0f}) {
    auto* cell = new ScriptedCell(rect);
    level.mainList.push_back(cell);
    return cell;
  }

  // `count` ticks of `ms` each.
  void Tick(int count = 1, int ms = 16) {
    SetFrame(ms);
    for (int i = 0; i < count; ++i) level.Update();
  }

  // Frames of `ms` until `done` holds; false when it does not within `limitMs`.
  template <class Done>
  bool TickUntil(Done done, int limitMs, int ms = 16) {
    for (int t = 0; t < limitMs; t += ms) {
      if (done()) return true;
      Tick(1, ms);
    }
    return done();
  }

  static std::pair<int16_t, int16_t> Centre(const cRect& rect) {
    return {static_cast<int16_t>((rect.left + rect.right) / 2), static_cast<int16_t>((rect.top + rect.bottom) / 2)};
  }

  // A left click in the middle of the rect.
  void Click(const cRect& rect) {
    const auto [x, y] = Centre(rect);
    level.OnMouseUp(0, x, y);
  }

  // Presses at `from`, moves to the middle of the rect and lets go there; the bird the press
  // picked up, if any.
  cChild* Drag(const cPoint& from, const cRect& to) {
    level.OnMouseDown(0, static_cast<int16_t>(from.x), static_cast<int16_t>(from.y));
    cChild* picked = level.draggedChild;
    const auto [x, y] = Centre(to);
    level.SetMousePos(x, y);
    level.OnMouseUp(0, x, y);
    return picked;
  }

  // The first nest of that kind in the level's beds (1 the boys', 2 the girls').
  cBedCell* Nest(int16_t kind) const {
    for (cCell* cell : level.mainList) {
      auto* bed = dynamic_cast<cBed*>(cell);
      if (!bed) continue;
      for (cBedCell* nest : bed->GetNests())
        if (nest->GetKind() == kind) return nest;
    }
    return nullptr;
  }

  // The texts the nanny made in the last frame.
  std::vector<std::string> FreshTexts() const {
    std::vector<std::string> texts;
    for (const cFloatingText& text : level.floatingTexts)
      if (text.age == 0) texts.push_back(text.text);
    return texts;
  }

  test::RecordingHost host;
  cLevel level;
};

}  // namespace levelrun
