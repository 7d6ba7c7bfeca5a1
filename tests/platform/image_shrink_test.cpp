// Pictures shrunk to fit a square, as the window icon is: the aspect is kept and each pixel
// averages what it covers.
#include <gtest/gtest.h>

#include "platform/image.h"

using platform::DecodedImage;
using platform::ShrinkToFit;

namespace {

DecodedImage Filled(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  DecodedImage image;
  image.width = w;
  image.height = h;
  for (uint64_t i = 0; i < static_cast<uint64_t>(w) * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

}  // namespace

TEST(ImageShrink, LargePicturesFitTheSquareAndKeepTheirAspect) {
  const struct {
    uint32_t w, h, side;
    bool shrunk;
    uint32_t nw, nh;
  } cases[] = {
      {3000, 1500, 256, true, 256, 128}, {300, 200, 256, true, 256, 171}, {100, 5000, 256, true, 5, 256},
      {257, 1, 256, true, 256, 1},       {2000, 3, 256, true, 256, 1},    {256, 256, 256, false, 256, 256},
      {64, 64, 256, false, 64, 64},      {512, 512, 256, true, 256, 256},
  };
  for (const auto& c : cases) {
    DecodedImage image = Filled(c.w, c.h, 10, 20, 30, 255);
    EXPECT_EQ(ShrinkToFit(image, c.side), c.shrunk) << c.w << "x" << c.h;
    EXPECT_EQ(image.width, c.nw) << c.w << "x" << c.h;
    EXPECT_EQ(image.height, c.nh) << c.w << "x" << c.h;
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(c.nw) * c.nh * 4);
    EXPECT_EQ(image.rgba[0], 10);
    EXPECT_EQ(image.rgba[image.rgba.size() - 2], 30);
  }
}

TEST(ImageShrink, EachPixelAveragesWhatItCoversWeightedByAlpha) {
  // 4x2 shrunk to 2x1: the left square mixes red and blue, the right one opaque white with
  // clear black, which must not turn grey.
  DecodedImage image;
  image.width = 4;
  image.height = 2;
  image.rgba = {255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0,
                0, 0, 255, 255, 255, 0, 0, 255, 0,   0,   0,   0,   255, 255, 255, 255};
  ASSERT_TRUE(ShrinkToFit(image, 2));
  ASSERT_EQ(image.width, 2u);
  ASSERT_EQ(image.height, 1u);
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{128, 0, 128, 255, 255, 255, 255, 128}));
}

TEST(ImageShrink, NothingIsTouchedWhenThePixelsDoNotMatchTheSize) {
  DecodedImage image;
  image.width = 1000;
  image.height = 1000;
  image.rgba.resize(16);
  EXPECT_FALSE(ShrinkToFit(image, 256));
  EXPECT_EQ(image.width, 1000u);
  DecodedImage empty;
  EXPECT_FALSE(ShrinkToFit(empty, 0));
}
