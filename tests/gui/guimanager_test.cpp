// The GUI manager: cross-fades, drawing layers, mouse and key routing, the right-button flag.
#include <cmath>

#include "gui/form.h"
#include "support/gui_fixture.h"

namespace {

// A form that remembers what the manager asked of it.
class ProbeForm : public cForm {
 public:
  explicit ProbeForm(const std::string& name) : cForm(name) {}
  // The overrides only record and do not call cForm, so a test sees exactly what the manager
  // passed on.
  void SetAlpha(float a) override { alpha = a; }
  void Draw(uint32_t layer) override { layers.push_back(layer); }
  void Update() override { ++updates; }
  bool OnMouseMove(const cPoint& p) override {
    moves.push_back(p);
    // The test chooses the answer through the hover field, whatever the point is.
    return hover;
  }
  void OnMouseDown(const cPoint&, int button) override { downs.push_back(button); }
  void OnMouseUp(const cPoint&, int button) override { ups.push_back(button); }
  // -1 lies outside the range of an alpha, so a form whose alpha was never set stands out.
  float alpha = -1.0f;
  std::vector<uint32_t> layers;
  // SetForm also sends a move to (0, 0), so this list already has one entry after a form is made
  // current once.
  std::vector<cPoint> moves;
  std::vector<int> downs, ups;
  int updates = 0;
  bool hover = false;
};

using GuiManagerTest = GuiTest;

TEST_F(GuiManagerTest, CrossFadeFollowsTheCurveAndEndsOnTheFifthFrame) {
  ProbeForm a("A"), b("B");
  g_GuiManager->SetForm(&a, 0.0f);
  EXPECT_FLOAT_EQ(a.alpha, 1.0f);
  g_GuiManager->SetForm(&b, 0.5f);
  ASSERT_EQ(b.moves.size(), 1u);  // no widget stays hovered from an earlier visit
  EXPECT_FLOAT_EQ(b.moves[0].x, 0.0f);
  SetFrame(125);
  // Each frame is 125 of 500 ms, so the time share t is 0.25, 0.5, 0.75 and 1. The values follow 1
  // - (1 - t)^2: for t = 0.25 that is 1 - 0.5625 = 0.4375. The outgoing form gets the rest, so the
  // two alphas add up to 1.
  const float incoming[] = {0.4375f, 0.75f, 0.9375f, 1.0f};
  for (float expected : incoming) {
    g_GuiManager->Update();
    EXPECT_TRUE(g_GuiManager->IsFading());
    EXPECT_FLOAT_EQ(b.alpha, expected);
    EXPECT_FLOAT_EQ(a.alpha, 1.0f - expected);
    EXPECT_EQ(g_GuiManager->GetPrevious(), &a);
  }
  // The fourth frame brought the share to exactly 1 and the fade was still running; one more
  // Update ends it. It also sets the outgoing form's alpha back to 1, so that form is opaque when
  // it is shown again.
  g_GuiManager->Update();
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_EQ(g_GuiManager->GetPrevious(), nullptr);
  EXPECT_FLOAT_EQ(a.alpha, 1.0f);
  EXPECT_FLOAT_EQ(b.alpha, 1.0f);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &b);
}

TEST_F(GuiManagerTest, DuringAFadePressesSkipTheCurrentFormAndKeysAreDropped) {
  ProbeForm a("A"), b("B"), overlay("O"), background("G");
  KeyWidget keys;
  g_GuiManager->SetOverlay(&overlay);
  g_GuiManager->SetBackground(&background);
  g_GuiManager->SetFocus(&keys);
  g_GuiManager->SetForm(&a, 0.0f);
  // From here a is the outgoing form and b the current one, until an Update ends the fade.
  g_GuiManager->SetForm(&b, 0.5f);
  g_GuiManager->OnMouseDown(cPoint{5, 5}, 0);
  g_GuiManager->OnMouseUp(cPoint{5, 5}, 0);
  g_GuiManager->OnMouseMove(cPoint{7, 7});
  g_GuiManager->OnKeyDown(65);
  g_GuiManager->OnChar('a');
  EXPECT_TRUE(b.downs.empty());
  EXPECT_TRUE(b.ups.empty());
  EXPECT_TRUE(a.downs.empty() && a.moves.size() == 1u);  // the outgoing form gets nothing
  EXPECT_EQ(b.moves.size(), 2u);                          // moves still reach the incoming form
  // The overlay and the background take no part in the fade, so presses and releases still reach
  // them.
  EXPECT_EQ(overlay.downs.size(), 1u);
  EXPECT_EQ(background.ups.size(), 1u);
  EXPECT_TRUE(keys.keys.empty() && keys.chars.empty());

  SetFrame(1000);  // longer than the whole fade: done in one step
  // 1000 ms goes past the end of the 500 ms fade, so a single Update is enough; only landing
  // exactly on the end needs another.
  g_GuiManager->Update();
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_FLOAT_EQ(b.alpha, 1.0f);
  g_GuiManager->OnMouseDown(cPoint{5, 5}, 2);
  g_GuiManager->OnKeyDown(65);
  g_GuiManager->OnChar('a');
  // With the fade over, b gets the press with its button number, and the focus widget gets keys
  // and characters again.
  EXPECT_EQ(b.downs, std::vector<int>{2});
  EXPECT_EQ(keys.keys, std::vector<int>{65});
  EXPECT_EQ(keys.chars, std::vector<int>{'a'});
}

// Layer 1 takes the current form and the overlay, layer 2 the form that is fading out, and layer 3
// the background.
TEST_F(GuiManagerTest, DrawsEachFormIntoItsLayer) {
  ProbeForm a("A"), b("B"), overlay("O"), background("G");
  g_GuiManager->SetOverlay(&overlay);
  g_GuiManager->SetBackground(&background);
  g_GuiManager->SetForm(&a, 0.0f);
  g_GuiManager->Draw();
  EXPECT_EQ(a.layers, std::vector<uint32_t>{1});
  EXPECT_EQ(overlay.layers, std::vector<uint32_t>{1});
  EXPECT_EQ(background.layers, std::vector<uint32_t>{3});
  g_GuiManager->SetForm(&b, 0.5f);
  g_GuiManager->Draw();
  // The list covers both draws: a was current in the first and outgoing in the second.
  EXPECT_EQ(a.layers, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(b.layers, std::vector<uint32_t>{1});
  g_GuiManager->SetBackground(nullptr);
  g_GuiManager->SetOverlay(nullptr);
  g_GuiManager->Update();  // null forms are skipped
  // The outgoing form is still updated during a fade, once for each manager Update, like the
  // current one.
  EXPECT_EQ(a.updates, 1);
  EXPECT_EQ(b.updates, 1);
}

TEST_F(GuiManagerTest, FadingToTheCurrentFormDrawsItTwiceAndEndsOpaque) {
  ProbeForm a("A");
  g_GuiManager->SetForm(&a, 0.0f);
  g_GuiManager->SetForm(&a, 0.5f);
  g_GuiManager->Draw();
  // The same form has both roles here. It is drawn as the outgoing form in layer 2 first and then
  // as the current one in layer 1.
  EXPECT_EQ(a.layers, (std::vector<uint32_t>{2, 1}));
  SetFrame(100);
  // Five frames of 100 ms reach the end of 500 ms, and the sixth makes sure the fade is over even
  // if the sum lands exactly on the end.
  for (int i = 0; i < 6; ++i) g_GuiManager->Update();
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_FLOAT_EQ(a.alpha, 1.0f);
}

TEST_F(GuiManagerTest, FadeFromNothingDrawsNothingInTheFadingLayer) {
  ProbeForm b("B");
  g_GuiManager->SetForm(&b, 0.5f);
  g_GuiManager->Draw();
  EXPECT_EQ(b.layers, std::vector<uint32_t>{1});
  SetFrame(250);
  g_GuiManager->Update();
  // 250 of 500 ms is half the time, and 1 - 0.5^2 = 0.75. The missing outgoing form is skipped.
  EXPECT_FLOAT_EQ(b.alpha, 0.75f);
}

TEST_F(GuiManagerTest, InstantSwitchDuringAFadeDropsTheOutgoingForm) {
  ProbeForm a("A"), b("B"), c("C");
  g_GuiManager->SetForm(&a, 0.0f);
  g_GuiManager->SetForm(&b, 0.5f);
  SetFrame(125);
  g_GuiManager->Update();
  // At this point a stands at alpha 0.5625 in the middle of its fade out, and b is current.
  g_GuiManager->SetForm(&c, 0.0f);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &c);
  EXPECT_FLOAT_EQ(c.alpha, 1.0f);
  g_GuiManager->Update();
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_EQ(g_GuiManager->GetPrevious(), nullptr);
  // The interrupted form is made opaque again too, so it does not stay half transparent for its
  // next visit.
  EXPECT_FLOAT_EQ(a.alpha, 1.0f);
  EXPECT_FLOAT_EQ(c.alpha, 1.0f);
}

// NaN compares false with every number, so a fade of that length could never be seen to end. It
// has to act like a fade time of 0.
TEST_F(GuiManagerTest, NaNFadeSwitchesAtOnce) {
  ProbeForm a("A");
  g_GuiManager->SetForm(&a, std::nanf(""));
  EXPECT_EQ(g_GuiManager->GetCurrent(), &a);
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_FLOAT_EQ(a.alpha, 1.0f);
}

TEST_F(GuiManagerTest, NonFiniteSecondsSwitchAtOnceAndEndARunningFade) {
  // An infinite fade would never end either, so both values must switch at once, even in the
  // middle of a normal fade.
  for (float seconds : {std::nanf(""), INFINITY}) {
    ProbeForm a("A"), b("B"), c("C");
    KeyWidget keys;
    g_GuiManager->SetFocus(&keys);
    g_GuiManager->SetForm(&a, 0.0f);
    g_GuiManager->SetForm(&b, 0.5f);
    SetFrame(125);
    g_GuiManager->Update();
    g_GuiManager->SetForm(&c, seconds);
    EXPECT_EQ(g_GuiManager->GetCurrent(), &c) << seconds;
    EXPECT_FLOAT_EQ(c.alpha, 1.0f) << seconds;
    g_GuiManager->Update();
    EXPECT_FALSE(g_GuiManager->IsFading()) << seconds;
    EXPECT_EQ(g_GuiManager->GetPrevious(), nullptr) << seconds;
    EXPECT_FLOAT_EQ(a.alpha, 1.0f) << seconds;
    EXPECT_FLOAT_EQ(c.alpha, 1.0f) << seconds;
    // The press and the key show that input is open again, since during a fade neither would
    // arrive.
    g_GuiManager->OnMouseDown(cPoint{}, 0);
    g_GuiManager->OnKeyDown(65);
    EXPECT_EQ(c.downs.size(), 1u) << seconds;
    EXPECT_EQ(keys.keys, std::vector<int>{65}) << seconds;
    // The forms and the key widget live only for one pass of the loop, so the manager must let go
    // of them before the next pass uses it.
    g_GuiManager->SetForm(nullptr, 0.0f);
    g_GuiManager->SetFocus(nullptr);
  }
}

// Sees the right-button flag while it handles a press or release.
class FlagProbe : public ProbeForm {
 public:
  FlagProbe() : ProbeForm("F") {}
  // Both handlers note the flag as it stands during the dispatch, before the manager has changed
  // it for this event.
  void OnMouseDown(const cPoint&, int) override { seen.push_back(g_GuiManager->IsRightButtonHeld()); }
  void OnMouseUp(const cPoint&, int) override { seen.push_back(g_GuiManager->IsRightButtonHeld()); }
  std::vector<bool> seen;
};

TEST_F(GuiManagerTest, RightButtonFlagChangesAfterTheDispatch) {
  FlagProbe f;
  g_GuiManager->SetForm(&f, 0.0f);
  g_GuiManager->OnMouseDown(cPoint{}, 1);
  g_GuiManager->OnMouseDown(cPoint{}, 0);
  g_GuiManager->OnMouseUp(cPoint{}, 0);
  g_GuiManager->OnMouseUp(cPoint{}, 1);
  // The right press still sees false, since the flag is set after the dispatch. The left press and
  // release see true. The right release also sees true, since the flag is cleared only afterwards.
  EXPECT_EQ(f.seen, (std::vector<bool>{false, true, true, true}));
  EXPECT_FALSE(g_GuiManager->IsRightButtonHeld());
}

TEST_F(GuiManagerTest, LosingTheActivationForgetsTheRightButton) {
  g_GuiManager->OnMouseDown(cPoint{}, 1);
  EXPECT_TRUE(g_GuiManager->IsRightButtonHeld());
  // The release of a held button may never arrive once the window is inactive, so the flag is
  // cleared without one.
  g_GuiManager->ReleaseButtons();
  EXPECT_FALSE(g_GuiManager->IsRightButtonHeld());
}

TEST_F(GuiManagerTest, HoverIsTrueWhenAnyFormReportsItAndTheLastPointIsKept) {
  ProbeForm a("A"), overlay("O");
  g_GuiManager->SetForm(&a, 0.0f);
  g_GuiManager->SetOverlay(&overlay);
  EXPECT_FALSE(g_GuiManager->OnMouseMove(cPoint{3, 4}));
  overlay.hover = true;
  // The current form answers false and the overlay true; one true answer is enough.
  EXPECT_TRUE(g_GuiManager->OnMouseMove(cPoint{30, 40}));
  EXPECT_EQ(a.moves.size(), 3u);  // (0, 0) from SetForm, then both moves
  EXPECT_FLOAT_EQ(g_GuiManager->GetLastMouse().x, 30.0f);
  EXPECT_FLOAT_EQ(g_GuiManager->GetLastMouse().y, 40.0f);
}

TEST_F(GuiManagerTest, MissingSourcesLeaveNoTemplatesAndNoSounds) {
  g_GuiManager->LoadSources("GUI\\Missing.xml");
  EXPECT_EQ(g_GuiManager->GetSourcesRoot(), nullptr);
  // With no template root, a lookup gives null for a name instead of failing.
  EXPECT_EQ(FindTemplate("Anything"), nullptr);
  g_GuiManager->PlayClickSound();  // silent, harmless
  EXPECT_EQ(audio.plays.size(), 0u);
}

TEST_F(GuiManagerTest, SourcesLoadTheGuiSounds) {
  LoadSources("<T type=\"Label\"/>");
  ASSERT_NE(g_GuiManager->GetSourcesRoot(), nullptr);
  EXPECT_NE(FindTemplate("T"), nullptr);
  EXPECT_NE(g_GuiManager->GetClickSound().sample, 0u);
  EXPECT_NE(g_GuiManager->GetHoverSound().sample, 0u);
  EXPECT_NE(g_GuiManager->GetCheckSound().sample, 0u);
  // Each GUI sound is loaded with 32 voices.
  for (const auto& load : audio.sampleLoads) EXPECT_EQ(load.voices, 32u);
  g_GuiManager->PlayCheckSound();
  // Plays are told apart by sample number, so a check sound must not show up among the clicks.
  EXPECT_EQ(Checks(), 1);
  EXPECT_EQ(Clicks(), 0);
}

}  // namespace
