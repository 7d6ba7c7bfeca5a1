/*
 * Checks two parts of the tips: ReadTips, which overwrites strings the caller owns where
 * Data/Tips.xml has a Value for their key, and ShowRefusalTip, which hands a text and a duration
 * to the level host. The ReadTips tests need running log and file services, so they call Start
 * first; the refusal test needs just a recording host.
 */
#include "level/tips.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "level/levelhost.h"
#include "support/level_host.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace {

class TipsTest : public testing::Test {
 protected:
  void Start() { services_ = std::make_unique<test::ScopedServices>(test::Options(kServiceLog | kServiceFiles)); }
  test::Sandbox sandbox_;
  std::unique_ptr<test::ScopedServices> services_;
};

TEST_F(TipsTest, KeysInTheFileReplaceTheBuiltInTextsAndTheRestStay) {
  test::WriteFile("Data/Tips.xml",
                  "<TIPS><NOTHROW Value=\"Nothing to throw.\"/><GOOD/><SUPER Value=\"\"/></TIPS>");
  Start();
  std::string nothrow = "built in", good = "Good", great = "Great", super = "Super";
  // The strings are passed by pointer and hold the built-in texts beforehand, so a key that is
  // skipped keeps its default.
  ReadTips({{"NOTHROW", &nothrow}, {"GOOD", &good}, {"GREAT", &great}, {"SUPER", &super}});
  EXPECT_EQ(nothrow, "Nothing to throw.");
  EXPECT_EQ(good, "Good");    // element without Value
  EXPECT_EQ(great, "Great");  // no element
  EXPECT_EQ(super, "");       // an empty Value is a text too
}

TEST_F(TipsTest, NoFileOrAnotherRootKeepsEveryTextSilently) {
  Start();
  std::string text = "built in";
  ReadTips({{"NOTHROW", &text}});
  EXPECT_EQ(text, "built in");
  EXPECT_EQ(test::ReadFile("LogFile.txt").find("Tips"), std::string::npos);

  test::WriteFile("Data/Tips.xml", "<OTHER><NOTHROW Value=\"x\"/></OTHER>");
  // The file service is stopped and started again once the new file is in place, so the second
  // read runs against a fresh service.
  StopServices(kServiceFiles);
  StartServices(test::Options(kServiceFiles));
  ReadTips({{"NOTHROW", &text}});
  EXPECT_EQ(text, "built in");
}

TEST(RefusalTip, ShowsForFiveSecondsOnlyWithTheTipsSettingOn) {
  // Called before a host exists, so it must return without one. The single entry counted at the
  // end rules out both this text and the one sent with tips off.
  ShowRefusalTip("no host, no tip");
  test::RecordingHost host;
  ShowRefusalTip("Nanny has nothing to throw out.");
  host.tipsOn = false;
  ShowRefusalTip("not shown");
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(host.tips[0].first, "Nanny has nothing to throw out.");
  EXPECT_FLOAT_EQ(host.tips[0].second, 5.0f);
}

}  // namespace
