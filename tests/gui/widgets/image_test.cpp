// Images: pictures and rectangles, the alpha of the colour and an own layer.
#include "gui/widgets/image.h"
#include "gui/widgets/drawn_fixture.h"

namespace {

// Loaded images are checked by their vertices and by the layer in which a draw queues them. Hiding
// an image and drawing again shows which layer loses an item.
class ImageTest : public DrawnFormTest {};

// The value "top" is no number, so the image goes to layer 1 with the others.
TEST_F(ImageTest, ALayerThatIsNotANumberCountsAsMissing) {
  auto* notOwn = Get<cImage>("NotOwn");
  EXPECT_FALSE(notOwn->HasOwnLayer());
  const size_t front = Queued(1);
  notOwn->SetVisible(false);
  EXPECT_EQ(Queued(1), front - 1);
}

TEST_F(ImageTest, UntexturedRectangleTakesItsAlphaFromTheColour) {
  auto* rect = Get<cImage>("Rect");
  EXPECT_FLOAT_EQ(rect->GetSize().x, 100.0f);
  EXPECT_FLOAT_EQ(rect->GetSize().y, 20.0f);
  EXPECT_EQ(rect->GetSprite().vertices[0].color, 0x80FFFFFFu);
  EXPECT_EQ(rect->GetSprite().item.orderKey, 5);
  // The form's alpha multiplies the colour's own: 128 * 1.0 stays 128, and 128 * 0.5 gives 64.
  form_->SetAlpha(1.0f);
  EXPECT_NEAR(Alpha(rect->GetSprite().vertices[0].color), 128, 1);
  form_->SetAlpha(0.5f);
  EXPECT_NEAR(Alpha(rect->GetSprite().vertices[2].color), 64, 1);
  // Vertex positions are read after a draw; the far corner is 10 + 100 and 20 + 20.
  Queued(1);
  EXPECT_FLOAT_EQ(rect->GetSprite().vertices[2].x, 110.0f);
  EXPECT_FLOAT_EQ(rect->GetSprite().vertices[2].y, 40.0f);
}

TEST_F(ImageTest, ImagesTakeTheirPictureSizeAndAnOwnLayer) {
  auto* pic = Get<cImage>("Pic");
  auto* own = Get<cImage>("Own");
  EXPECT_FLOAT_EQ(pic->GetSize().x, 64.0f);
  EXPECT_TRUE(own->HasOwnLayer());
  const size_t front = Queued(1);
  EXPECT_EQ(g_Render->FindLayer(7)->items.size(), 1u);
  own->SetVisible(false);
  EXPECT_EQ(Queued(1), front);
  EXPECT_EQ(g_Render->FindLayer(7)->items.size(), 0u);
}

}  // namespace
