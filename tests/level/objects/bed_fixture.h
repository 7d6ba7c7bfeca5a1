#pragma once
// Nests and beds with real birds, parents and a nanny on the recording device and audio: a
// CELL file 100 x 80 whose two nest graphics have four frames, a BED file of three such
// nests, the four nest sounds, and a boy and a girl of one parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/parent_fixture.h"
#include "graphics/render.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "support/level_host.h"

namespace bedtest {

inline const char* const kNestSounds[4] = {"SoundGet", "SoundPutRight", "SoundPutWrong", "SoundError"};
inline std::string NestSound(const std::string& attribute) { return "Sfx/Nest/" + attribute + ".wav"; }

// The CELL file; `skip` leaves one attribute out, `graphs` replaces the two GRAPH elements.
inline std::string CellXml(const std::string& sprite = "1", const std::string& skip = "",
                           const std::string& graphs = "<GRAPH SpriteFile=\"Gfx/Nest/Girls.ani\" XDim=\"2\" YDim=\"4\"/>"
                                                       "<GRAPH SpriteFile=\"Gfx/Nest/Boys.ani\" XDim=\"2\" YDim=\"4\"/>",
                           const std::string& wp = "<WP Dir=\"right\"/>") {
  std::vector<std::pair<std::string, std::string>> attributes = {
      {"X", "0"},       {"Y", "0"},      {"Width", "100"}, {"Height", "80"},
      {"Sprite", sprite}, {"XHint", "50"}, {"YHint", "-20"}, {"SpriteHint", "Gfx/Nest/Hint.ani"}};
  for (const char* sound : kNestSounds) attributes.emplace_back(sound, NestSound(sound));
  std::string xml = "<CELL";
  for (const auto& [name, value] : attributes)
    if (name != skip) xml += " " + name + "=\"" + value + "\"";
  return xml + ">" + graphs + wp + "</CELL>";
}

// A grid animation of `frames` cells over one TGA.
inline void WriteFramesAni(const std::string& name, int frames, int width, int height) {
  const std::string picture = name.substr(0, name.size() - 4) + ".tga";
  test::WriteFile(picture, testimg::SolidTga(width * frames, height));
  test::WriteFile(name, "type=grid\ncols=" + std::to_string(frames) + "\nrows=1\nwidth=" + std::to_string(width) +
                            "\nheight=" + std::to_string(height) + "\nspeed=0\n[texture]\n" + picture + "\n");
}

class BedTest : public parenttest::ParentTest {
 protected:
  void SetUp() override {
    ParentTest::SetUp();
    WriteFramesAni("Gfx/Nest/Girls.ani", 4, 96, 72);
    WriteFramesAni("Gfx/Nest/Boys.ani", 4, 96, 72);
    nannytest::WriteAni("Gfx/Nest/Hint.ani", 24, 24);
    for (const char* sound : kNestSounds) test::WriteFile(NestSound(sound), audio_fixtures::MakeWav(22050, 1, 16, 64));
    test::WriteFile("Nest.xml", CellXml());
    std::string girl = parenttest::KinderXml();
    girl.replace(girl.find("Sex=\"boy\""), 9, "Sex=\"girl\"");
    test::WriteFile("Girl.xml", girl);
    test::WriteFile("Family.xml", parenttest::ParentXml(kParentNumbers, "<KINDER File=\"Kinder.xml\"/><KINDER File=\"Girl.xml\"/>"));
  }

  void TearDown() override {
    for (cWaypoint* node : levelNodes_) delete node;
    ParentTest::TearDown();
  }

  void Start() {
    if (!services_) StartAudioServices();
    for (uint32_t layer : {4u, 8u, 12u}) g_Render->GetLayer(layer, true, true);
  }

  // A nest loaded at (300, 200), so its rect is (300, 200) - (400, 280).
  std::unique_ptr<cBedCell> MakeNest(const std::string& xml = CellXml()) {
    Start();
    test::WriteFile("Nest.xml", xml);
    auto nest = std::make_unique<cBedCell>();
    EXPECT_TRUE(nest->Load("Nest.xml", 300, 200));
    Adopt(*nest);
    return nest;
  }
  // The level owns the nests' waypoints.
  void Adopt(cCell& cell) {
    if (cell.GetWaypoint()) levelNodes_.push_back(cell.GetWaypoint());
  }

  // A parent with a boy (child 0) and a girl (child 1), both waiting with it.
  std::unique_ptr<cParent> MakeFamily() { return MakeParent("Family.xml"); }

  static void Drop(cBedCell& nest, cChild* child, cNanny& nanny, uint16_t difficulty = 1) {
    ASSERT_TRUE(nest.DropChild(child, 350.0f, 240.0f, &nanny, difficulty));
  }
  // The bird's current wish, shown, as its own state machine would start it.
  static void Wish(cChild* child, int32_t type) {
    child->SetState(kChildWish);
    child->GetCurrentWish()->type = type;
    child->GetCurrentWish()->shown = true;
  }
  // The bird leaves the nest for its parent at the take point and is handed back.
  static void TakeOut(cBedCell& nest, cNanny& nanny) {
    cChild* child = nest.GetChild();
    ASSERT_NE(child, nullptr);
    Wish(child, kWishParent);
    child->GetParent()->SetState(kParentAtTake);
    ASSERT_TRUE(nest.Interact(&nanny));
    ASSERT_EQ(nanny.TakeChild(true), child);
    child->SetState(kChildWithParent);
  }

  // How often the nest's sound of that attribute started.
  int NestPlays(const std::string& attribute) const {
    int count = 0;
    for (const auto& load : audio_.sampleLoads) {
      if (load.file.find(NestSound(attribute)) == std::string::npos) continue;
      for (const auto& play : audio_.plays) count += play.sample == load.handle ? 1 : 0;
    }
    return count;
  }
  std::vector<int> AllNestPlays() const {
    std::vector<int> plays;
    for (const char* sound : kNestSounds) plays.push_back(NestPlays(sound));
    return plays;
  }

  static constexpr const char* kParentNumbers =
      "Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1000\" GiveStatus=\"1000\" X=\"0\" Y=\"0\"";

  test::RecordingHost host;

 private:
  std::vector<cWaypoint*> levelNodes_;
};

}  // namespace bedtest
