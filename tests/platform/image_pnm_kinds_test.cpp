// The netpbm kinds the game does not read are named, not taken for a damaged TGA.
#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"

using namespace platform;

// Feeds DecodeImage the netpbm types it does not support and checks that the error names the type,
// then confirms that P5 and P6 still decode. The type alone settles the refusal: a file of just
// the two characters P4 gets the same message as one with a full header and pixels.
TEST(ImagePnmKinds, TextBitmapAndArbitraryMapFilesAreNamedAsUnsupported) {
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"P1\n2 2\n0 1\n1 0\n", "PNM: unsupported type P1"},
      {"P2\n2 1\n255\n0 255\n", "PNM: unsupported type P2"},
      {"P3\n1 1\n255\n255 0 0\n", "PNM: unsupported type P3"},
      {std::string("P4\n8 2\n\xAA\x55", 9), "PNM: unsupported type P4"},
      {"P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\nabcd", "PNM: unsupported type P7"},
      {"P4", "PNM: unsupported type P4"},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), image, &error))
        << c.bytes;
    EXPECT_EQ(error, c.error) << c.bytes;
  }
}

TEST(ImagePnmKinds, BinaryGreyAndColourMapsStillDecode) {
  for (const std::string& bytes : {std::string("P5 1 1 255\n\x80", 12), std::string("P6 1 1 255\n\x80\x40\x20", 14)}) {
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, &error)) << error;
    // With a maximum of 255 the sample passes through unscaled. Grey and colour maps are both
    // reported as PPM.
    EXPECT_EQ(image.rgba[0], 0x80);
    EXPECT_EQ(image.fileFormat, D3DXIFF_PPM);
  }
}
