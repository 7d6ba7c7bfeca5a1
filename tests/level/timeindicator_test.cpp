/*
 * Checks that a time indicator spreads its sprite's frames over a span of milliseconds and then
 * holds the last one, and that a failed load leaves the right log line or none. A test writes the
 * image and the XML first, because Load reads them, then builds the indicator with its span and
 * drives Update through the Frames helper. The expected lists follow from one rule: the span is
 * divided by the number of steps, one less than the number of frames.
 */
#include "level/timeindicator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "gui/widget.h"  // the fixture header needs it first
#include "support/gui_fixture.h"

namespace {

class TimeIndicatorTest : public GuiTest {
 protected:
  void WriteIndicator(int frames) {
    WriteAni("Indicator", frames, 56, 56);
    WriteText(cTimeIndicator::kFile, "<INDICATOR X=\"40\" Y=\"34\" Sprite=\"Indicator.ani\"/>");
  }

  // The frame after each of `frames` game frames of `ms`.
  static std::vector<int> Frames(cTimeIndicator& indicator, int frames, int ms) {
    SetFrame(ms);
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
      indicator.Update();
      shown.push_back(indicator.GetFrame());
    }
    return shown;
  }
};

TEST_F(TimeIndicatorTest, FiveFramesOverAMinuteStepEachQuarterMinute) {
  WriteIndicator(5);
  // Five frames make four steps, so 60000 / 4 = 15000 ms each. The origin of 28 is half the
  // image's 56 pixels.
  cTimeIndicator indicator(60000);
  ASSERT_TRUE(indicator.Load());
  EXPECT_EQ(indicator.GetFrameTime(), 15000);
  EXPECT_FLOAT_EQ(indicator.GetSprite()->GetPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(indicator.GetSprite()->GetOrigin().x, 28.0f);
  // Seconds 1..70: a step once more than 15 s have gathered, the last frame from 61 s on.
  std::vector<int> seconds = Frames(indicator, 70, 1000);
  EXPECT_EQ(seconds[14], 0);
  // Exactly 15 s is not enough; the step comes at second 16, index 15. The next comes at second
  // 31, not 32, so the 1000 ms left over must carry into the following step.
  EXPECT_EQ(seconds[15], 1);
  EXPECT_EQ(seconds[30], 2);
  EXPECT_EQ(seconds[45], 3);
  EXPECT_EQ(seconds[59], 3);
  EXPECT_EQ(seconds[60], 4);
  EXPECT_EQ(seconds.back(), 4);
  EXPECT_EQ(indicator.GetSprite()->animator.frame, 4);
}

TEST_F(TimeIndicatorTest, AFrameTimeOfZeroStepsEveryFrameUntilTheLast) {
  WriteIndicator(8);
  // Eight frames make seven steps and 5 / 7 is 0 in whole numbers. Each Update still moves one
  // frame at most, although 16 ms would cover many steps of length 0.
  cTimeIndicator indicator(5);  // shorter than seven milliseconds
  ASSERT_TRUE(indicator.Load());
  EXPECT_EQ(indicator.GetFrameTime(), 0);
  EXPECT_EQ(Frames(indicator, 9, 16), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 7}));
}

TEST_F(TimeIndicatorTest, StartAgainBeginsAtTheFirstFrameWithTheNewStep) {
  WriteIndicator(5);
  cTimeIndicator indicator(400);
  ASSERT_TRUE(indicator.Load());
  // With 400 / 4 = 100 ms a step, the first 150 ms leave 50 and the next leave 100, which is not
  // yet more than a step.
  Frames(indicator, 2, 150);
  ASSERT_EQ(indicator.GetFrame(), 2);
  indicator.Start(4000);
  EXPECT_EQ(indicator.GetFrame(), 0);
  EXPECT_EQ(indicator.GetSprite()->animator.frame, 0);
  EXPECT_EQ(indicator.GetFrameTime(), 1000);
  // The gathered time must restart too: 500, 1000, then 1500 ms passes the new step of 1000. A
  // leftover 100 ms would bring the step one frame earlier.
  EXPECT_EQ(Frames(indicator, 3, 500), (std::vector<int>{0, 0, 1}));
}

TEST_F(TimeIndicatorTest, APlainImageNeverSteps) {
  WriteTga("Sun.tga", 56, 56);
  WriteText(cTimeIndicator::kFile, "<INDICATOR X=\"40\" Y=\"34\" Sprite=\"Sun.tga\"/>");
  cTimeIndicator indicator(1000);
  ASSERT_TRUE(indicator.Load());
  EXPECT_EQ(Frames(indicator, 3, 1000), (std::vector<int>{0, 0, 0}));
}

TEST_F(TimeIndicatorTest, LoadFailures) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* line;  // null: no line
  } const cases[] = {
      {"no file", nullptr, "Can't open XML file with time indicator Data/Objects/TimeIndicator.xml"},
      {"other root", "<INDICATORS/>", "Can't find XML INDICATOR tag in Data/Objects/TimeIndicator.xml"},
      {"no Y", "<INDICATOR X=\"40\" Sprite=\"a.ani\"/>", nullptr},
      {"X not a number", "<INDICATOR X=\"left\" Y=\"3\" Sprite=\"a.ani\"/>", nullptr},
  };
  for (const Case& c : cases) {
    // The file of the previous case must go, or the case without a file would read it.
    std::filesystem::remove(cTimeIndicator::kFile);
    if (c.text) WriteText(cTimeIndicator::kFile, c.text);
    // The log grows over the cases, so only the text added after this length belongs to the
    // current one.
    const size_t before = LogText().size();
    cTimeIndicator indicator(1000);
    EXPECT_FALSE(indicator.Load()) << c.name;
    const std::string added = LogText().substr(before);
    if (c.line) EXPECT_NE(added.find(c.line), std::string::npos) << c.name << ": " << added;
    else EXPECT_EQ(added.find("indicator"), std::string::npos) << c.name << ": " << added;
  }
}

}  // namespace
