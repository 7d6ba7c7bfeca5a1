#pragma once
// Parents with their baby birds on the recording device and the recording audio, in the
// nanny's sandbox: a parent file, a bird file 40 px wide, mood.xml, wishes.xml and
// Parentcell.xml written small, and every sound a short WAVE whose plays can be counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/parent.h"
#include "platform/audio_recording.h"
#include "support/audio_fixtures.h"
#include "characters/nanny_fixture.h"

namespace parenttest {

inline const char* const kParentSounds[6] = {"SoundIn",       "SoundNormalOut", "SoundBadOut",
                                             "SoundGetChild", "SoundMoodDown",  "SoundMoodUp"};
inline std::string SoundFile(const std::string& attribute) { return "Sfx/" + attribute + ".wav"; }

// The parent file: 60 x 80 with a sprite offset of 0, every animation and sound unless the
// attributes say otherwise; `inside` holds KINDER elements.
inline std::string ParentXml(const std::string& numbers = "Width=\"60\" Height=\"80\" Mood=\"90\" "
                                                          "TakeStatus=\"1000\" GiveStatus=\"1000\" X=\"0\" Y=\"0\"",
                             const std::string& inside = "", bool sounds = true) {
  std::string xml = "<PARENT " + numbers +
                    " Sprite=\"Gfx/Parent/Stand.ani\" SpriteEvil=\"Gfx/Parent/Evil.ani\""
                    " SpriteM=\"Gfx/Parent/WalkR.ani\" SpriteML=\"Gfx/Parent/WalkL.ani\"";
  if (sounds)
    for (const char* sound : kParentSounds) xml += std::string(" ") + sound + "=\"" + SoundFile(sound) + "\"";
  return xml + ">" + inside + "</PARENT>";
}

inline std::string KinderXml(int width = 40, const std::string& wishes = "") {
  const std::string w = std::to_string(width);
  std::string xml = "<KINDER Width=\"" + w + "\" Height=\"" + w +
                    "\" Mood=\"100\" MoodStatus=\"1000\" MoodFactor=\"1\" EatTime=\"5000\" DrinkTime=\"4000\" "
                    "SleepTime=\"10000\" Sex=\"boy\" XFood=\"0\" YFood=\"0\" SpriteFood=\"Gfx/Bird/Food.ani\" "
                    "SpriteWater=\"Gfx/Bird/Water.ani\"";
  for (const char* anim : {"Sprite", "SpriteEvil", "SpriteCry", "SpriteEat", "SpriteDrink", "SpriteSleep",
                           "SpriteMove", "SpriteMoveL"})
    xml += std::string(" ") + anim + "=\"Gfx/Bird/" + anim + ".ani\"";
  return xml + ">" + wishes + "</KINDER>";
}

inline const char kMoodXml[] =
    "<MOOD Sprite=\"Gfx/Mood.ani\"/><BOY Sprite=\"Gfx/Boy.ani\"/><GIRL Sprite=\"Gfx/Girl.ani\"/>"
    "<SERVE Time=\"10000\"/>";
inline const char kParentCellXml[] =
    "<PARENTCELL XHint=\"30\" YHint=\"-20\" SpriteHint=\"Gfx/Hint.ani\" ParentSpeed=\"100\"/>";

class ParentTest : public nannytest::NannyTest {
 protected:
  void SetUp() override {
    NannyTest::SetUp();
    for (const char* anim : {"Stand", "Evil", "WalkR", "WalkL"}) nannytest::WriteAni(std::string("Gfx/Parent/") + anim + ".ani", 60, 90);
    for (const char* anim : {"Sprite", "SpriteEvil", "SpriteCry", "SpriteEat", "SpriteDrink", "SpriteSleep",
                             "SpriteMove", "SpriteMoveL", "Food", "Water"})
      nannytest::WriteAni(std::string("Gfx/Bird/") + anim + ".ani", 40, 40);
    for (const char* picture : {"Gfx/Mood.ani", "Gfx/Boy.ani", "Gfx/Girl.ani", "Gfx/Hint.ani", "Gfx/Bubble.ani"})
      nannytest::WriteAni(picture, 24, 24);
    std::string wishes = "<WISHES>";
    for (const char* wish : {"EAT", "DRINK", "PLAY", "SLEEP", "PARENT", "WISHWAIT"})
      wishes += std::string("<") + wish + " File=\"Gfx/Bubble.ani\"/>";
    test::WriteFile("Data/Objects/wishes.xml", wishes + "</WISHES>");
    test::WriteFile("Data/Objects/mood.xml", kMoodXml);
    test::WriteFile("Data/Objects/Parentcell.xml", kParentCellXml);
    for (const char* sound : kParentSounds) test::WriteFile(SoundFile(sound), audio_fixtures::MakeWav(22050, 1, 16, 64));
    test::WriteFile("Kinder.xml", KinderXml());
    test::WriteFile("Parent.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1000\" "
                                            "GiveStatus=\"1000\" X=\"0\" Y=\"0\"",
                                            "<KINDER File=\"Kinder.xml\"/><KINDER File=\"Kinder.xml\"/>"));
  }

  // The services go before the recording audio that they play on.
  void TearDown() override {
    services_.reset();
    NannyTest::TearDown();
  }

  // With the recording audio, so the parent's sounds can be counted.
  void StartAudioServices() {
    cServiceOptions options = test::Options(kServiceLog | kServiceFiles | kServiceRender | kServiceAudio);
    options.backends = test::RecordingDevice(&audio_);
    services_ = std::make_unique<test::ScopedServices>(options);
    ASSERT_TRUE(services_->Started());
  }

  std::unique_ptr<cParent> MakeParent(const std::string& file = "Parent.xml", bool children = true) {
    if (!services_) StartAudioServices();
    auto parent = std::make_unique<cParent>();
    EXPECT_TRUE(parent->Load(file, children));
    return parent;
  }

  // How often the sound of that attribute started.
  int Plays(const std::string& attribute) const {
    int count = 0;
    for (const auto& load : audio_.sampleLoads) {
      if (load.file.find(SoundFile(attribute)) == std::string::npos) continue;
      for (const auto& play : audio_.plays) count += play.sample == load.handle ? 1 : 0;
    }
    return count;
  }

  static void Frames(cParent& parent, int count, int ms) {
    StepClock(ms);
    for (int i = 0; i < count; ++i) parent.Update();
  }
  // Frames until the walk ends, at most `limit`.
  static void WalkToPoint(cParent& parent, int limit = 2000) {
    StepClock(16);
    for (int i = 0; i < limit && !parent.IsAtPoint(); ++i) parent.Update();
  }
  // A parent seated at (x, y) and standing there, as the level seats it.
  static void SeatAt(cParent& parent, float x, float y, int32_t state = kParentAtGive) {
    parent.SetPosition(x, y);
    parent.SetState(state);
    WalkToPoint(parent);
  }

  platform::RecordingAudioSystem audio_;
};

}  // namespace parenttest
