#pragma once
// Shared by the kitchen-well and table tests: small animations and sounds in a working folder
// of their own, a nanny, a host that records tips, and a counter of each sound's plays.
#include <filesystem>
#include <string>
#include <vector>

#include "characters/nanny.h"
#include "gui/widget.h"  // the GUI fixture needs it first
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "level/objects/object_fixture.h"
#include "support/audio_fixtures.h"

// Tables of 80 x 48 with two places 40 px apart.
inline const char kTableXml[] =
    "<TABLE X=\"0\" Y=\"8\" Width=\"80\" Height=\"40\" Sprite=\"Table.ani\" SpriteHint=\"Hint.ani\" XHint=\"40\""
    " YHint=\"-10\" SoundGet=\"Get.wav\" SoundNoGet=\"NoGet.wav\" SoundAppear=\"Appear.wav\">"
    "<PLACE XDim=\"20\" YDim=\"10\"/><PLACE XDim=\"60\" YDim=\"10\"/><WP Dir=\"up\"/></TABLE>";

class KitchenTest : public objecttest::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    WriteAni("Table", 1, 80, 48);
    WriteAni("Hint", 2, 32, 32);
    WriteAni("Main", 1, 176, 128);
    WriteAni("Orders", 4, 64, 28);
    WriteAni("Leaf", 1, 32, 24);
    WriteAni("Food", 1, 32, 32);
    WriteAni("Water", 1, 28, 32);
    WriteAni("Drop", 4, 16, 24, 100);
    WriteAni("Cook", 4, 64, 52, 200);
    for (const char* sound : {"Get.wav", "NoGet.wav", "Appear.wav", "FoodReady.wav", "WaterReady.wav", "NoMore.wav"})
      test::WriteFile(sound, audio_fixtures::MakeWav(22050, 1, 16, 441));
    WriteText("Table.xml", kTableXml);
  }

  // Plays since the test began of the sound loaded from that file.
  int PlaysOf(const std::string& file) const {
    int n = 0;
    for (const auto& load : audio.sampleLoads) {
      if (std::filesystem::path(load.file).filename() != file) continue;
      for (const auto& play : audio.plays) n += play.sample == load.handle ? 1 : 0;
    }
    return n;
  }

  // A new animation handle on a dish file, as the kitchen-well makes one.
  static cResourceRef* Dish(const std::string& file = "Food.ani") {
    auto* dish = new cResourceRef;
    dish->AcquireAnimation(file);
    return dish;
  }

  // References the animation manager holds for a file; 0 when it holds none.
  static uint32_t References(const std::string& file) {
    auto it = g_Render->animationManager.resources.find(file);
    return it == g_Render->animationManager.resources.end() ? 0 : it->second->refCount;
  }

};
