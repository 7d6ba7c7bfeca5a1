// The start-up logos: their timing, a press that skips one, their place on the screen.
#include "game/screens/logo.h"

#include <gtest/gtest.h>

#include "gui/widgets/image.h"
#include "support/image_files.h"
#include "../shell_fixture.h"

namespace {

// Runs the start-up logos in the application on a list of two small pictures and one entry without
// a path, stepping the clock by hand. The logo object belongs to the application and is gone once
// the menus begin, so its position, index and alpha can be read only before that.
class Logos : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    // Centring 301 x 201 on 800 x 600 gives 249.5 and 199.5, so this odd size also tests the
    // rounding to whole pixels.
    test::WriteFile("one.tga", testimg::SolidTga(301, 201));
    test::WriteFile("two.tga", testimg::SolidTga(64, 32));
    test::WriteFile("GUI/Logos.xml",
                    "<LOGOS><L Path=\"one.tga\"/><L/><L Path=\"two.tga\"/></LOGOS>");
  }
  // The fade is the top byte of the first vertex's colour, with 255 read as 1.
  float Alpha() { return static_cast<float>(app_->logo->GetImage()->GetSprite().vertices[0].color >> 24) / 255.0f; }
};

TEST_F(Logos, TwoLogosReachTheMenusNineSecondsAfterTheStart) {
  cGameApp& app = App();
  ASSERT_NE(app.logo, nullptr);
  EXPECT_EQ(app.logo->GetPictureCount(), 2u);
  EXPECT_NE(LogText().find("a logo without \"Path\""), std::string::npos);
  EXPECT_EQ(app.logo->GetIndex(), 0);
  EXPECT_EQ(Alpha(), 0.0f);
  // A 301 x 201 picture sits at (250, 200).
  EXPECT_EQ(app.logo->GetImage()->GetPosition().x, 250.0f);
  EXPECT_EQ(app.logo->GetImage()->GetPosition().y, 200.0f);
  // The steps reach 0.5, 2.5, 4.5, 8.5 and 9 s. Each logo lasts 4.5 s, and the fade-in is half
  // done after 0.5 s.
  Step(500);
  EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
  Steps(4, 500);
  EXPECT_EQ(Alpha(), 1.0f);
  Steps(4, 500);
  EXPECT_EQ(app.logo->GetIndex(), 1);
  Steps(8, 500);
  EXPECT_EQ(app.state, kStateLogos);
  Step(500);
  EXPECT_EQ(app.state, kStateMenus);
  EXPECT_EQ(app.logo, nullptr);
  EXPECT_TRUE(app.hud->IsVisible());
}

TEST_F(Logos, APressShowsTheNextLogoAtOnceFromAlphaZero) {
  cGameApp& app = App();
  Steps(4, 500);
  app.OnMouseDown(0, 10, 10);
  EXPECT_EQ(app.logo->GetIndex(), 1);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_DOUBLE_EQ(app.logo->GetTimer(), cLogo::kSecondsPerLogo);
  EXPECT_EQ(app.logo->GetImage()->GetPosition().x, 400.0f - 32.0f);
  // A key after the last ends the logos with the next frame.
  app.OnKeyDown('A');
  EXPECT_EQ(app.state, kStateLogos);
  Step(16);
  EXPECT_EQ(app.state, kStateMenus);
}

}  // namespace
