#include <gtest/gtest.h>

#include "graphics/render.h"

namespace {

TEST(SilhouetteFormat, IsTheSpriteFormatColouredByTheVertexInTheTexturesShape) {
  InitVertexFormats();
  const cVertexFormat silhouette = MakeSilhouetteFormat();
  EXPECT_EQ(silhouette.colorArg1, platform::D3DTA_DIFFUSE);
  EXPECT_EQ(silhouette.colorArg2, platform::D3DTA_DIFFUSE);
  // Everything else, the alpha from the texture among it, is the sprite format's.
  cVertexFormat rest = silhouette;
  rest.colorArg1 = SpriteFormat.colorArg1;
  rest.colorArg2 = SpriteFormat.colorArg2;
  EXPECT_EQ(rest.alphaArg1, platform::D3DTA_TEXTURE);
  EXPECT_EQ(rest.colorOp, SpriteFormat.colorOp);
  EXPECT_EQ(rest.destinationBlend, SpriteFormat.destinationBlend);
  EXPECT_EQ(rest.fvf, SpriteFormat.fvf);
}

}  // namespace
