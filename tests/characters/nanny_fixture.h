/*
 * Gives each test a small world of its own for driving a cNanny without game data. SetUp writes
 * the pictures, animations and four XML files into the sandbox, and a test may overwrite them
 * before anything reads them. Services start on an explicit StartServices or in the first
 * MakeNanny, which loads a nanny and puts her on a waypoint. After that Frames sets the global
 * FrameTimer and calls Update, and the tests look at getters, Shown or the log. Waypoints belong
 * to the fixture, so a nanny made inside a test can hold raw pointers to them.
 */
#pragma once
// A nanny on the recording device in a private working directory: her four data files,
// twelve figure and ten slot animations written small, a frame clock stepped by hand and
// the log read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/nanny.h"
#include "engine/timer.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "support/image_files.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace nannytest {

inline const char* const kFigures[12] = {"Up",     "Down", "Left",   "Right", "Idle",   "Action",
                                         "LAction", "CUp", "CDown", "CLeft", "CRight", "CIdle"};
// Same order as kFigures, because NannyXml pairs the two arrays by one index: entry 7 writes
// SpriteCUp with Gfx/Nanny/CUp.ani.
inline const char* const kFigureAttributes[12] = {
    "SpriteUp",      "SpriteDown", "SpriteLeft",  "SpriteRight", "SpriteIddle",  "SpriteAction",
    "SpriteLAction", "SpriteCUp",  "SpriteCDown", "SpriteCLeft", "SpriteCRight", "SpriteCIddle"};
inline const char* const kIcons[10] = {"BACK", "LEAF",      "CHILD",    "BLOCKED", "WISHFOOD",
                                       "WISHWATER", "FOOD", "WATER",    "TOY",     "TOYB"};

inline std::string FigureFile(const std::string& figure) { return "Gfx/Nanny/" + figure + ".ani"; }
inline std::string IconFile(const std::string& icon) { return "Gfx/Slots/" + icon + ".ani"; }

// One cell of width x height over a TGA of that size.
inline void WriteAni(const std::string& name, int width, int height) {
  // The name must end in a four-character extension: Gfx/Nanny/Up.ani gives Gfx/Nanny/Up.tga.
  const std::string picture = name.substr(0, name.size() - 4) + ".tga";
  test::WriteFile(picture, testimg::SolidTga(width, height));
  test::WriteFile(name, "type=grid\ncols=1\nrows=1\nwidth=" + std::to_string(width) + "\nheight=" +
                            std::to_string(height) + "\nspeed=100\n[texture]\n" + picture + "\n");
}

// The nanny file's text: every figure, the sounds given, the integers, `extra` inside.
inline std::string NannyXml(const std::string& extraAttributes = "Speed=\"140\" LullabyTime=\"3000\" "
                                                                 "AuraSize=\"60\" CollSize=\"10\"",
                            const std::string& inside = "", int skipFigure = -1) {
  std::string xml = "<NANNY";
  for (int i = 0; i < 12; ++i) {
    // The default skipFigure of -1 matches no index, so all twelve are written; 7 leaves out
    // SpriteCUp.
    if (i != skipFigure) xml += std::string(" ") + kFigureAttributes[i] + "=\"" + FigureFile(kFigures[i]) + "\"";
  }
  return xml + " " + extraAttributes + ">" + inside + "</NANNY>";
}

// Empty `sprites` stands for the ten default icons, not for an empty SPRITES element; to drop the
// element itself pass withSprites as false.
inline std::string SlotsXml(const std::string& sprites = "", bool withSprites = true) {
  std::string xml = "<SLOTS Speed=\"300\"><LEFT XDim=\"668\" YDim=\"566\"/><RIGHT XDim=\"718\" YDim=\"566\"/>"
                    "<ADD XDim=\"768\" YDim=\"566\"/>";
  if (withSprites) {
    xml += "<SPRITES>";
    if (sprites.empty()) {
      for (const char* icon : kIcons) xml += std::string("<") + icon + " File=\"" + IconFile(icon) + "\"/>";
    } else {
      xml += sprites;
    }
    xml += "</SPRITES>";
  }
  return xml + "</SLOTS>";
}

inline const char kScoresXml[] =
    "<SCORES WishScore=\"5\" FoodScore=\"10\" WaterScore=\"10\" ToyScore=\"10\" SleepScore=\"15\" "
    "ChildScore=\"20\" ParentScore=\"20\" PlayUndone=\"-10\" ChildUpset=\"-20\" ParentUpset=\"-30\" "
    "BedCellScore=\"5\"/>";
// The bonus list can stay empty because AddEffect hands its effects straight to AddBonus.
inline const char kBonusesXml[] = "<BONUS Back=\"Gfx/Back.ani\" Speed=\"200\"><BONUSLIST/></BONUS>";

class NannyTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* figure : kFigures) WriteAni(FigureFile(figure), 64, 96);
    for (const char* icon : kIcons) WriteAni(IconFile(icon), 40, 40);
    WriteAni("Gfx/Back.ani", 56, 56);
    WriteAni("Gfx/Bonus.ani", 32, 32);
    test::WriteFile("Nanny.xml", NannyXml());
    test::WriteFile("Data/Objects/slot.xml", SlotsXml());
    test::WriteFile("Data/Objects/scores.xml", kScoresXml);
    test::WriteFile("Data/Objects/Bonuses/bonuses.xml", kBonusesXml);
    // FrameTimer is shared by the whole test program, so a step left from another test is cleared
    // here and again in TearDown.
    StepClock(0);
  }
  void TearDown() override { StepClock(0); }

  // Services start late so each test can change the files first.
  void StartServices() {
    cServiceOptions options = test::Options(kServiceLog | kServiceFiles | kServiceRender);
    options.backends = test::RecordingDevice();
    services_ = std::make_unique<test::ScopedServices>(options);
    // A failed ASSERT leaves this helper alone; the calling test is marked failed but runs on.
    ASSERT_TRUE(services_->Started());
  }

  // A loaded nanny standing at (x, y).
  std::unique_ptr<cNanny> MakeNanny(float x = 100.0f, float y = 100.0f) {
    if (!services_) StartServices();
    auto nanny = std::make_unique<cNanny>();
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(nanny->Load("Nanny.xml"));
    Node(x, y);
    nanny->SetWaypoint(nodes_.back().get());
    return nanny;
  }

  cWaypoint* Node(float x, float y) {
    // Each waypoint has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    nodes_.push_back(std::make_unique<cWaypoint>());
    nodes_.back()->SetPosition(x, y);
    return nodes_.back().get();
  }

  static void StepClock(int ms) {
    FrameTimer.frameMs = ms;
    // Dividing by 1000.0 keeps the fraction: 16 ms becomes 0.016, where integer division would
    // give 0.
    FrameTimer.frameSeconds = ms / 1000.0;
  }
  static void Frames(cNanny& nanny, int count, int ms) {
    StepClock(ms);
    for (int i = 0; i < count; ++i) nanny.Update();
  }

  // The file of the figure she shows.
  static std::string Shown(const cNanny& nanny) {
    const cAnimation* animation = nanny.GetSprite() ? nanny.GetSprite()->GetAnimation() : nullptr;
    return animation ? animation->fileName : "";
  }

  // An effect that unlocks the third slot (and any speed) for `ms`.
  static void AddEffect(cNanny& nanny, bool slot, int16_t speed, int32_t ms, bool extra = false) {
    cBonusEffect effect;
    effect.slot = slot;
    effect.speed = speed;
    effect.extra = extra;
    effect.timeLeft = ms;
    // Icon file and start point are the same for all effects, so two calls differ just in the
    // arguments given.
    nanny.AddBonus(effect, "Gfx/Bonus.ani", cPoint{300.0f, 300.0f});
  }

  std::vector<std::string> LogLines() const { return test::LogTexts("LogFile.txt"); }

  // Members are destroyed from the last to the first, so the services end while the sandbox still
  // exists.
  test::Sandbox sandbox_;
  std::unique_ptr<test::ScopedServices> services_;
  std::vector<std::unique_ptr<cWaypoint>> nodes_;
};

}  // namespace nannytest
