// The byte layout that fontbake writes, checked field by field at its file offsets.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/fontbake/ftb.h"

namespace {

// Fills one FtbMetrics with a distinct value per table, serializes it and reads the bytes back at
// fixed offsets; those bytes are then blanked so that a stray write elsewhere shows up. Reading
// goes through a signed cast, since offsets and kerning can be negative, and through at(), which
// throws past the end. The clamp to signed bytes is tested apart from the layout.
int8_t At(const std::vector<uint8_t>& bytes, size_t offset) { return static_cast<int8_t>(bytes.at(offset)); }

TEST(FontFileLayout, EveryFieldLandsAtItsOffset) {
  // Static storage starts zeroed, which the final check of the untouched bytes relies on.
  static fontbake::FtbMetrics m;
  m.uv[0][0] = 0.25f;
  m.uv[255][7] = 0.5f;
  m.width[1] = 5;
  m.height[2] = 6;
  m.yOffset[3] = -7;
  m.xOffset[4] = -8;
  m.advance[5] = 9;
  m.lineHeight = 17;
  m.kerning[1][2] = 4;
  m.kerning[255][255] = -3;
  const std::vector<uint8_t> bytes = fontbake::SerializeFtb(m);
  ASSERT_EQ(bytes.size(), 75009u);

  float first, last;
  std::memcpy(&first, &bytes[0], 4);
  // The last float of the 256 x 8 table: (255 x 8 + 7) x 4 = 8188.
  std::memcpy(&last, &bytes[8188], 4);
  EXPECT_EQ(first, 0.25f);
  EXPECT_EQ(last, 0.5f);
  EXPECT_EQ(At(bytes, 8192 + 1), 5);
  EXPECT_EQ(At(bytes, 8448 + 2), 6);
  EXPECT_EQ(At(bytes, 8704 + 3), -7);
  EXPECT_EQ(At(bytes, 8960 + 4), -8);
  EXPECT_EQ(At(bytes, 9216 + 5), 9);
  EXPECT_EQ(At(bytes, 9472), 17);
  EXPECT_EQ(At(bytes, 9473 + 1 * 256 + 2), 4);
  EXPECT_EQ(At(bytes, 75008), -3);
  // Nothing else was set, so every other byte is zero.
  std::vector<uint8_t> rest = bytes;
  for (size_t i = 0; i < 4; ++i) rest[i] = rest[8188 + i] = 0;
  for (size_t at : {8193, 8450, 8707, 8964, 9221, 9472, 9731, 75008}) rest[at] = 0;
  for (size_t i = 0; i < rest.size(); ++i) ASSERT_EQ(rest[i], 0) << "offset " << i;
}

TEST(FontFileLayout, KerningIsClampedToSignedBytes) {
  const struct {
    long in;
    int out;
  } cases[] = {{0, 0}, {-5, -5}, {127, 127}, {128, 127}, {300, 127}, {-128, -128}, {-129, -128}, {-1000, -128}};
  for (const auto& c : cases) EXPECT_EQ(fontbake::ClampToI8(c.in), c.out) << c.in;
}

}  // namespace
