#pragma once
// A baby bird on the recording device and the recording audio: its KINDER file, wishes.xml
// and mood.xml written small, eight one-cell figures, 4-frame food and water pictures, a
// 6-frame mood sheet, four sounds, and a frame clock stepped by hand.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/parent.h"
#include "engine/audio.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"
#include "gui/widget.h"  // the GUI fixture needs it first
#include "support/gui_fixture.h"

namespace childtest {

inline const char* const kFigureAttributes[8] = {"Sprite",      "SpriteEvil",  "SpriteCry",
                                                 "SpriteEat",   "SpriteDrink", "SpriteSleep",
                                                 "SpriteMove",  "SpriteMoveL"};
inline const char* const kSounds[4] = {"SoundMoodDown", "SoundMoodUp", "SoundWishAppear", "SoundCry"};

inline std::string FigureFile(const char* attribute) { return std::string("Kid/") + attribute + ".ani"; }
inline std::string SoundFile(const char* attribute) { return std::string("Kid/") + attribute + ".wav"; }

// The KINDER file's text; `skip` leaves one attribute out, `inside` goes between the tags.
inline std::string KinderXml(const std::string& inside = "", const std::string& skip = "",
                             const std::string& sex = "boy") {
  std::vector<std::pair<std::string, std::string>> attributes = {
      {"Width", "40"},       {"Height", "40"},      {"Mood", "100"},      {"MoodStatus", "1000"},
      {"MoodFactor", "1"},   {"HeartX", "30"},      {"HeartY", "4"},      {"EatTime", "2000"},
      {"DrinkTime", "1000"}, {"SleepTime", "3000"}, {"CryInterval", "500"}, {"Sex", sex},
      {"SpriteFood", "Kid/Food.ani"}, {"SpriteWater", "Kid/Water.ani"}, {"XFood", "10"}, {"YFood", "5"}};
  for (const char* figure : kFigureAttributes) attributes.emplace_back(figure, FigureFile(figure));
  for (const char* sound : kSounds) attributes.emplace_back(sound, SoundFile(sound));
  std::string xml = "<KINDER";
  for (const auto& [name, value] : attributes)
    if (name != skip) xml += " " + name + "=\"" + value + "\"";
  return xml + ">" + inside + "</KINDER>";
}

inline std::string WishesXml(const std::string& skip = "") {
  std::string xml = "<WISHES>";
  for (const char* element : {"EAT", "DRINK", "PLAY", "SLEEP", "PARENT", "WISHWAIT"})
    if (skip != element) xml += std::string("<") + element + " File=\"Wish/" + element + ".ani\"/>";
  return xml + "</WISHES>";
}

// Four top-level elements and no common root, as the game's own file has them.
inline std::string MoodXml(const std::string& skip = "") {
  std::string xml;
  if (skip != "MOOD") xml += "<MOOD Sprite=\"Mood.ani\"/>";
  if (skip != "BOY") xml += "<BOY Sprite=\"Boy.ani\"/>";
  if (skip != "GIRL") xml += "<GIRL Sprite=\"Girl.ani\"/>";
  if (skip != "SERVE") xml += "<SERVE Time=\"3000\"/>";
  return xml;
}

class ChildTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    for (const char* figure : kFigureAttributes) WriteAni(FigureFile(figure).substr(0, FigureFile(figure).size() - 4), 1, 40, 40);
    WriteAni("Kid/Food", 4, 16, 16);
    WriteAni("Kid/Water", 4, 16, 16);
    for (const char* element : {"EAT", "DRINK", "PLAY", "SLEEP", "PARENT", "WISHWAIT"})
      WriteAni(std::string("Wish/") + element, 1, 30, 20);
    WriteAni("Mood", 6, 20, 20);
    WriteAni("Boy", 1, 16, 16);
    WriteAni("Girl", 1, 16, 16);
    for (const char* sound : kSounds) WriteBytes(SoundFile(sound), audio_fixtures::MakeWav(22050, 1, 16, 441));
    WriteText("Kid.xml", KinderXml());
    WriteText("Data/Objects/wishes.xml", WishesXml());
    WriteText("Data/Objects/mood.xml", MoodXml());
  }

  // A loaded bird at (200, 300), idle in a nest, its clock at `frameMs`.
  std::unique_ptr<cChild> MakeChild(const std::string& kinder = KinderXml(), int frameMs = 100) {
    WriteText("Kid.xml", kinder);
    auto child = std::make_unique<cChild>();
    EXPECT_TRUE(child->Load("Kid.xml"));
    child->SetPosition(200.0f, 300.0f, true);
    child->SetState(kChildIdle);
    SetFrame(frameMs);
    return child;
  }

  static void Run(cChild& child, int ms) {
    const int step = FrameTimer.FrameMs();
    for (int t = 0; t < ms; t += step) child.Update();
  }

  // The bird's sounds played since the last ForgetSounds, by attribute name.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> played;
    for (size_t i = soundsSeen_; i < audio.plays.size(); ++i)
      for (const auto& load : audio.sampleLoads)
        if (load.handle == audio.plays[i].sample) {
          const std::string name = load.file.substr(load.file.rfind('/') + 1);
          played.push_back(name.substr(0, name.size() - 4));
        }
    return played;
  }
  void ForgetBirdSounds() { soundsSeen_ = audio.plays.size(); }

  static std::string Shown(const cSprite* sprite) {
    const cAnimation* animation = sprite ? sprite->GetAnimation() : nullptr;
    return animation ? animation->fileName : "";
  }

  bool LogHas(const std::string& line) const { return LogText().find(line) != std::string::npos; }

 private:
  size_t soundsSeen_ = 0;
};

}  // namespace childtest
