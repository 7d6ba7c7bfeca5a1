// Four-component JPEGs, as print work is saved: CMYK and YCCK become RGB, the inks read
// inverted where an Adobe marker says Adobe wrote them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "support/image_files.h"

using namespace platform;

// Decodes small generated four-component JPEGs in three variants and compares one pixel from the
// left part and one from the right with the expected RGB. The variants share one set of expected
// colours, so the way the inks are stored must not show in the result. A second test cuts the end
// off two of the files and expects an error with no pixels.
TEST(ImageCmyk, CmykAndYcckJpegsShowTheirInksAsRgb) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"Adobe CMYK", testimg::JpegAdobeCmyk()},
      {"Adobe YCCK", testimg::JpegAdobeYcck()},
      {"CMYK without an Adobe marker", testimg::JpegPlainCmyk()},
  };
  // JPEG is lossy, so a channel may be off by up to 8.
  auto near = [](int got, int want) { return std::abs(got - want) <= 8; };
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), image, &error)) << c.name << ": " << error;
    EXPECT_EQ(image.width, 16u);
    EXPECT_EQ(image.height, 8u);
    EXPECT_EQ(image.fileFormat, D3DXIFF_JPG);
    EXPECT_EQ(image.format, D3DFMT_X8R8G8B8);
    ASSERT_EQ(image.rgba.size(), 16u * 8u * 4u);
    // Row 4, column 2 of a picture 16 pixels wide, at four bytes a pixel: (4 * 16 + 2) * 4 = 264.
    // The other sample is column 13 of the same row.
    const uint8_t* left = image.rgba.data() + (4 * 16 + 2) * 4;
    const uint8_t* right = image.rgba.data() + (4 * 16 + 13) * 4;
    EXPECT_TRUE(near(left[0], 255) && near(left[1], 55) && near(left[2], 55))
        << c.name << ": left " << int(left[0]) << " " << int(left[1]) << " " << int(left[2]);
    EXPECT_TRUE(near(right[0], 33) && near(right[1], 155) && near(right[2], 155))
        << c.name << ": right " << int(right[0]) << " " << int(right[1]) << " " << int(right[2]);
    EXPECT_EQ(left[3], 255);
    EXPECT_EQ(right[3], 255);
  }
}

TEST(ImageCmyk, ACmykJpegCutShortIsRefused) {
  for (const std::vector<uint8_t>& whole : {testimg::JpegAdobeCmyk(), testimg::JpegAdobeYcck()}) {
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 40);
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(cut.data(), cut.size(), image, &error));
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(error.rfind("JPEG: ", 0), 0u) << error;
    EXPECT_TRUE(image.rgba.empty());
  }
}
