// Image files decoded by content: every format, and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/d3d8_recording.h"
#include "platform/image.h"
#include "support/image_files.h"
#include "support/sandbox.h"

using namespace platform;

namespace {

// Builds image files in memory, decodes them by content and compares size, format and pixels with
// what went in. Lossless formats share one parameterised test, in which each LosslessCase supplies
// an encoder and the result expected of it. JPEG, 16-bit colour and the block-compressed DDS kinds
// have their own tests with values worked out by hand, and damaged files must give an error and no
// pixels. The last fixture writes files to a temporary directory and loads them as textures
// through the D3DX calls.
struct LosslessCase {
  const char* name;
  std::function<std::vector<uint8_t>(const testimg::Pixels&)> make;
  // False for encoders that drop the alpha channel; the decoded alpha must then be 255 throughout.
  bool keepsAlpha;
  D3DXIMAGE_FILEFORMAT fileFormat;
  D3DFORMAT format;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const LosslessCase& c, std::ostream* os) { *os << c.name; }

class ImageLosslessTest : public ::testing::TestWithParam<LosslessCase> {};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
std::string CaseName(const ::testing::TestParamInfo<LosslessCase>& info) { return info.param.name; }

}  // namespace

TEST_P(ImageLosslessTest, DecodesEveryPixelAtTheImageSize) {
  const LosslessCase& c = GetParam();
  // An odd width catches errors in row padding: 5 pixels of 3 bytes make 15, which a 24-bit BMP
  // pads to 16.
  testimg::Pixels picture = testimg::Pattern(5, 3);
  std::vector<uint8_t> bytes = c.make(picture);
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image, &error)) << error;
  EXPECT_EQ(image.width, 5u);
  EXPECT_EQ(image.height, 3u);
  EXPECT_EQ(image.fileFormat, c.fileFormat);
  EXPECT_EQ(image.format, c.format);
  ASSERT_EQ(image.rgba.size(), 5u * 3u * 4u);
  for (uint32_t y = 0; y < 3; ++y)
    for (uint32_t x = 0; x < 5; ++x) {
      const uint8_t* want = picture.At(x, y);
      // Decoded rows run from the top without padding, so pixel (4, 2) begins at (2 * 5 + 4) * 4 =
      // 56.
      const uint8_t* got = image.rgba.data() + (y * 5 + x) * 4;
      EXPECT_EQ(got[0], want[0]) << x << "," << y;
      EXPECT_EQ(got[1], want[1]) << x << "," << y;
      EXPECT_EQ(got[2], want[2]) << x << "," << y;
      EXPECT_EQ(got[3], c.keepsAlpha ? want[3] : 255) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageLosslessTest,
    ::testing::Values(
        LosslessCase{"PngRgba", [](const testimg::Pixels& p) { return testimg::Png(p, true); }, true, D3DXIFF_PNG,
                     D3DFMT_A8R8G8B8},
        LosslessCase{"PngRgb", [](const testimg::Pixels& p) { return testimg::Png(p, false); }, false, D3DXIFF_PNG,
                     D3DFMT_X8R8G8B8},
        LosslessCase{"Bmp", [](const testimg::Pixels& p) { return testimg::Bmp(p); }, false, D3DXIFF_BMP,
                     D3DFMT_R8G8B8},
        LosslessCase{"Dib", [](const testimg::Pixels& p) { return testimg::Bmp(p, 24, false); }, false, D3DXIFF_DIB,
                     D3DFMT_R8G8B8},
        LosslessCase{"Tga", [](const testimg::Pixels& p) { return testimg::Tga(p); }, true, D3DXIFF_TGA,
                     D3DFMT_A8R8G8B8},
        LosslessCase{"Ppm", [](const testimg::Pixels& p) { return testimg::Ppm(p); }, false, D3DXIFF_PPM,
                     D3DFMT_R8G8B8},
        LosslessCase{"DdsArgb",
                     [](const testimg::Pixels& p) {
                       std::vector<uint8_t> data;
                       // Reorders each pixel from R, G, B, A to B, G, R, A. Read as a
                       // little-endian 32-bit number that puts red under the mask 0xFF0000 and
                       // alpha under 0xFF000000.
                       for (size_t i = 0; i < p.rgba.size(); i += 4) {
                         data.push_back(p.rgba[i + 2]);
                         data.push_back(p.rgba[i + 1]);
                         data.push_back(p.rgba[i]);
                         data.push_back(p.rgba[i + 3]);
                       }
                       return testimg::Dds(p.width, p.height, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, data);
                     },
                     true, D3DXIFF_DDS, D3DFMT_A8R8G8B8}),
    CaseName);

TEST(Image, JpegDecodesItsColours) {
  std::vector<uint8_t> bytes = testimg::Jpeg();
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image, &error)) << error;
  EXPECT_EQ(image.width, 16u);
  EXPECT_EQ(image.height, 8u);
  EXPECT_EQ(image.fileFormat, D3DXIFF_JPG);
  // The encoder is lossy, so the colours need only be close.
  auto near = [](int got, int want) { return std::abs(got - want) <= 8; };
  // One sample from each side, columns 2 and 13 of row 4, both well away from the middle, where
  // the two colours could bleed into each other.
  const uint8_t* left = image.rgba.data() + (4 * 16 + 2) * 4;
  const uint8_t* right = image.rgba.data() + (4 * 16 + 13) * 4;
  EXPECT_TRUE(near(left[0], 220) && near(left[1], 30) && near(left[2], 40)) << int(left[0]) << " " << int(left[1]);
  EXPECT_TRUE(near(right[0], 20) && near(right[1], 40) && near(right[2], 210)) << int(right[0]);
  EXPECT_EQ(left[3], 255);
}

TEST(Image, DdsSixteenBitMasksAreScaled) {
  // R5G6B5: pure red, and a mid grey-green.
  std::vector<uint8_t> data = {0x00, 0xF8, 0x10, 0x84};
  std::vector<uint8_t> bytes = testimg::Dds(2, 1, 0, 16, 0xF800, 0x7E0, 0x1F, 0, data);
  DecodedImage image;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image));
  EXPECT_EQ(image.format, D3DFMT_R5G6B5);
  // The second pixel is 0x8410, with red 16, green 32 and blue 16. Scaled from their own ranges
  // and rounded, these are 16 * 255 / 31 = 132 and 32 * 255 / 63 = 130. With no alpha mask the
  // pixels are opaque.
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 132, 130, 132, 255}));
}

namespace {

// One colour block: the two end colours and a 2-bit index per pixel.
std::vector<uint8_t> ColourBlock(uint16_t c0, uint16_t c1, const int index[16]) {
  // The order of the end colours matters: in DXT1 the block has four colours when c0 is greater
  // than c1, otherwise three and a transparent one.
  std::vector<uint8_t> b;
  testimg::Put16(b, c0);
  testimg::Put16(b, c1);
  uint32_t bits = 0;
  // Pixel 0 takes the lowest two bits and pixel 15 the highest, which fills all 32. A row with
  // indices 0, 1, 2, 3 becomes the byte 0xE4.
  for (int i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(index[i]) << (2 * i);
  testimg::Put32(b, bits);
  return b;
}

DecodedImage DecodeDds(uint32_t w, uint32_t h, const char* fourCC, const std::vector<uint8_t>& data) {
  // The bit count and masks stay 0 because the FourCC alone describes the layout.
  std::vector<uint8_t> bytes = testimg::Dds(w, h, testimg::FourCC(fourCC), 0, 0, 0, 0, 0, data);
  DecodedImage image;
  std::string error;
  // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), image, &error)) << error;
  return image;
}

// Each row uses the four indices in order, so pixel i has index i % 4.
const int kRamp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
// All zero: every pixel takes the first end colour, whichever mode the block is in.
const int kFirst[16] = {};

}  // namespace

TEST(Image, Dxt1FourAndThreeColourBlocks) {
  // Red over blue: four colours, two of them blends.
  DecodedImage four = DecodeDds(4, 4, "DXT1", ColourBlock(0xF800, 0x001F, kRamp));
  ASSERT_EQ(four.rgba.size(), 64u);
  EXPECT_EQ(four.format, D3DFMT_DXT1);
  // Index 2 is two thirds red and one third blue, 2 * 255 / 3 = 170 and 255 / 3 = 85; index 3 is
  // the reverse.
  const uint8_t expectFour[4][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(four.rgba[i * 4 + c], expectFour[i % 4][c]) << i;
  // Blue over red: three colours and transparent black.
  DecodedImage three = DecodeDds(4, 4, "DXT1", ColourBlock(0x001F, 0xF800, kRamp));
  // Here c0 is the smaller number, so index 2 is the plain average, 255 / 2 cut to 127, and index
  // 3 is clear black.
  const uint8_t expectThree[4][4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(three.rgba[i * 4 + c], expectThree[i % 4][c]) << i;
}

TEST(Image, Dxt1SizesThatAreNoMultipleOfFour) {
  std::vector<uint8_t> data = ColourBlock(0xF800, 0xF800, kFirst);
  std::vector<uint8_t> second = ColourBlock(0x001F, 0x001F, kFirst);
  data.insert(data.end(), second.begin(), second.end());
  // Five columns need two blocks and three rows need one, so 16 bytes of data suffice. The second
  // block contributes only its first column, and the bottom row of both is dropped.
  DecodedImage image = DecodeDds(5, 3, "DXT1", data);
  ASSERT_EQ(image.rgba.size(), 5u * 3u * 4u);
  EXPECT_EQ(image.rgba[(2 * 5 + 3) * 4 + 0], 255);  // (3, 2) in the red block
  EXPECT_EQ(image.rgba[(2 * 5 + 4) * 4 + 2], 255);  // (4, 2) in the blue block
  EXPECT_EQ(image.rgba[(2 * 5 + 4) * 4 + 0], 0);
}

TEST(Image, Dxt3ExplicitAlpha) {
  std::vector<uint8_t> data;
  // Each byte holds two 4-bit alphas, the earlier pixel in the low half: the first byte is 0x10
  // and the last 0xFE. Pixel n therefore has alpha n.
  for (int i = 0; i < 8; ++i) data.push_back(static_cast<uint8_t>((2 * i) | ((2 * i + 1) << 4)));
  // Colours always come in fours here, even with c0 <= c1.
  std::vector<uint8_t> colours = ColourBlock(0x001F, 0xF800, kRamp);
  // The eight alpha bytes come before the colour block.
  data.insert(data.end(), colours.begin(), colours.end());
  DecodedImage image = DecodeDds(4, 4, "DXT3", data);
  ASSERT_EQ(image.rgba.size(), 64u);
  // Multiplying by 17 stretches 0..15 to exactly 0..255.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(image.rgba[i * 4 + 3], i * 17) << i;
  EXPECT_EQ(image.rgba[3 * 4 + 0], 170);  // index 3: one third blue, two thirds red
  EXPECT_EQ(image.rgba[3 * 4 + 2], 85);
}

TEST(Image, Dxt5InterpolatedAlphaInBothModes) {
  struct Case {
    uint8_t a0, a1;
    // With a0 above a1 the six other entries are blends in sevenths, cut to whole numbers: 6 * 255
    // / 7 gives 218. Otherwise four are blends in fifths, such as 255 / 5 = 51, and the last two
    // are fixed at 0 and 255.
    uint8_t expect[8];
  } cases[] = {{255, 0, {255, 0, 218, 182, 145, 109, 72, 36}}, {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}}};
  for (const Case& c : cases) {
    std::vector<uint8_t> data = {c.a0, c.a1};
    uint64_t bits = 0;
    // Sixteen 3-bit indices take 48 bits, so the shift goes up to 45 and needs a 64-bit value.
    // Taking i % 8 visits each table entry twice.
    for (int i = 0; i < 16; ++i) bits |= static_cast<uint64_t>(i % 8) << (3 * i);
    // The 48 bits are stored as six bytes, lowest first.
    for (int i = 0; i < 6; ++i) data.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    std::vector<uint8_t> colours = ColourBlock(0xFFFF, 0xFFFF, kRamp);
    data.insert(data.end(), colours.begin(), colours.end());
    DecodedImage image = DecodeDds(4, 4, "DXT5", data);
    ASSERT_EQ(image.rgba.size(), 64u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.rgba[i * 4 + 3], c.expect[i % 8]) << int(c.a0) << " " << i;
    EXPECT_EQ(image.rgba[0], 255);
  }
}

TEST(Image, DamagedFilesAreRefused) {
  std::vector<uint8_t> png = testimg::Png(testimg::Pattern(8, 8));
  std::vector<uint8_t> badCrc = png;
  // The signature takes 8 bytes, the chunk length and type 8 more, and the IHDR data bytes 16 to
  // 28. Byte 30 thus belongs to the stored checksum, which no longer matches.
  badCrc[30] ^= 0xFF;  // inside IHDR
  std::vector<uint8_t> hugePng = testimg::Png(testimg::Pattern(2, 2));
  // The width is the first IHDR field, big-endian at bytes 16 to 19.
  hugePng[16] = 0x00;  // width 0x00 01 86 A0 = 100,000
  hugePng[17] = 0x01;
  hugePng[18] = 0x86;
  hugePng[19] = 0xA0;
  std::vector<uint8_t> jpeg = testimg::Jpeg();
  // An 8x8 DXT1 picture needs four blocks of 8 bytes, 32 in all, and gets one block.
  std::vector<uint8_t> dxtShort = testimg::Dds(8, 8, testimg::FourCC("DXT1"), 0, 0, 0, 0, 0, std::vector<uint8_t>(8));
  // 70000 * 70000 is 4,900,000,000 pixels, more than 32 bits can count, so a size worked out in 32
  // bits would wrap to a smaller one.
  std::vector<uint8_t> ddsHuge = testimg::Dds(70000, 70000, testimg::FourCC("DXT5"), 0, 0, 0, 0, 0, {});
  // The size and data are plausible, which leaves the compression code as the reason to refuse.
  std::vector<uint8_t> ddsOther = testimg::Dds(4, 4, testimg::FourCC("ATI2"), 0, 0, 0, 0, 0, std::vector<uint8_t>(16));
  // Used twice below: cut short with its file header, and from byte 14 on, past that header, as a
  // bare DIB.
  std::vector<uint8_t> bmp = testimg::Bmp(testimg::Pattern(9, 9));
  std::vector<uint8_t> tga = testimg::Tga(testimg::Pattern(9, 9));
  std::vector<uint8_t> ppm = testimg::Ppm(testimg::Pattern(9, 9));
  // Run-length TGA: one packet repeating a pixel 128 times, for an image of 200 pixels.
  std::vector<uint8_t> rleTga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 10, 0, 24, 0x20, 0xFF, 1, 2, 3};
  std::vector<uint8_t> noise;
  // A fixed formula keeps the noise the same on every run.
  for (int i = 0; i < 64; ++i) noise.push_back(static_cast<uint8_t>(i * 37 + 11));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"noise", noise},
      {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"png bad crc", badCrc},
      {"png too large", hugePng},
      {"jpeg cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 200)},
      {"jpeg header only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
      {"dds header only", std::vector<uint8_t>(dxtShort.begin(), dxtShort.begin() + 60)},
      {"dxt data short", dxtShort},
      {"dds too large", ddsHuge},
      {"dds unknown compression", ddsOther},
      {"bmp cut short", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 80)},
      {"dib cut short", std::vector<uint8_t>(bmp.begin() + 14, bmp.begin() + 80)},
      {"tga cut short", std::vector<uint8_t>(tga.begin(), tga.end() - 1)},
      {"tga run-length cut short", rleTga},
      {"ppm cut short", std::vector<uint8_t>(ppm.begin(), ppm.end() - 1)},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    // Callers must not be left with part of a picture after a failure.
    EXPECT_TRUE(image.rgba.empty()) << c.name;
  }
}

TEST(Image, PpmHeaderNumbersPastIntAreRefused) {
  // The pixels are all there for the small numbers; only the one long number is wrong.
  const std::string pixels(3 * 2 * 3 * 2, '\x7f');
  // 8888888888 is past the largest 32-bit int, 2147483647, and 4294967296 is 2 to the power of 32,
  // which would wrap to 0 if its upper bits were dropped.
  const std::string cases[] = {
      "P6\n3 2\n8888888888\n" + pixels,        // the maximum value
      "P6\n99999999999\n",                     // the width, with nothing after it
      "P5 # a comment\n2 4294967296 255\n" + pixels,  // the height
      "P6 3 2 x" + pixels,                        // no maximum value
  };
  for (const std::string& c : cases) {
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(c.data()), c.size(), image, &error)) << c;
    EXPECT_EQ(error, "PPM: damaged header") << c;
  }
}

TEST(Image, SixteenBitPnmKeepsTheHighByteOfEachSample) {
  const struct {
    // The byte strings are built with an explicit length because samples may contain zero bytes,
    // which would otherwise end the string early.
    std::string bytes;
    std::vector<uint8_t> rgba;
  } cases[] = {
      // Samples are big-endian.
      {std::string("P6 2 1 65535\n\x12\x34\xAB\xCD\xFF\x00\x00\xFF\x80\x01\x7F\xFE", 25),
       {0x12, 0xAB, 0xFF, 255, 0x00, 0x80, 0x7F, 255}},
      // A comment may end at a carriage return too.
      {std::string("P5 1 1 #c\r65535\n\x12\x34", 18), {0x12, 0x12, 0x12, 255}},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), image, &error))
        << error;
    // 0x1234 becomes 0x12 and 0x00FF becomes 0x00: the low byte has no say. A grey sample is
    // repeated in red, green and blue.
    EXPECT_EQ(image.rgba, c.rgba);
    EXPECT_EQ(image.fileFormat, D3DXIFF_PPM);
  }
  // One past the largest maximum that two bytes can hold. The call also leaves out the error
  // argument, which is optional.
  const std::string tooDeep("P5 1 1 65536\n\x12\x34", 15);
  DecodedImage image;
  EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(tooDeep.data()), tooDeep.size(), image));
}

// Gives each test its own temporary directory and a recording device to create textures on. Tests
// write files with Write, pass the returned path to Load and release the textures they get before
// TearDown lets go of the device.
class D3DXLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/pellory_image_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    d3d_ = CreateRecordingDirect3D();
    D3DPRESENT_PARAMETERS params;
    params.Windowed = 1;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0, &params, &device_), D3D_OK);
  }
  void TearDown() override {
    // SetUp can stop at a failed assertion and TearDown still runs, so either pointer may be null.
    if (device_) device_->Release();
    if (d3d_) d3d_->Release();
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = dir_ + "/" + name;
    test::WriteFile(path, bytes);
    return path;
  }
  // The zero width and height take the size from the file, the 1 asks for a single mip level, and
  // the unknown format leaves the choice to the loader.
  HRESULT Load(const std::string& path, D3DXIMAGE_INFO& info, IDirect3DTexture8** texture) {
    return D3DXCreateTextureFromFileExA(device_, path.c_str(), 0, 0, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                        D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, texture);
  }
  std::string dir_;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
};

TEST_F(D3DXLoaderTest, TheContentDecidesNotTheName) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    D3DXIMAGE_FILEFORMAT format;
  } cases[] = {{"really_png.bmp", testimg::Png(testimg::Pattern(100, 50)), D3DXIFF_PNG},
               {"really_bmp.png", testimg::Bmp(testimg::Pattern(100, 50)), D3DXIFF_BMP},
               {"really_tga.jpg", testimg::Tga(testimg::Pattern(100, 50)), D3DXIFF_TGA}};
  // Each extension contradicts the bytes, so a loader that went by the name would pick the wrong
  // decoder.
  for (const Case& c : cases) {
    D3DXIMAGE_INFO info;
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(Load(Write(c.name, c.bytes), info, &texture), D3D_OK) << c.name;
    EXPECT_EQ(info.ImageFileFormat, c.format) << c.name;
    EXPECT_EQ(info.Width, 100u);
    EXPECT_EQ(info.Height, 50u);
    EXPECT_EQ(info.Depth, 1u);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    // The size stays 100 by 50 and is not rounded up to powers of two, and the three file kinds
    // all end up as A8R8G8B8.
    EXPECT_EQ(desc.Width, 100u);
    EXPECT_EQ(desc.Height, 50u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Pixel (2, 3): three rows down by the pitch, which may be wider than the pixels of a row,
    // then two pixels of four bytes across.
    const uint8_t* pixel = static_cast<const uint8_t*>(locked.pBits) + 3 * locked.Pitch + 2 * 4;
    EXPECT_EQ(pixel[0], 200);  // B, G, R as Direct3D lays them out
    EXPECT_EQ(pixel[1], 150);
    EXPECT_EQ(pixel[2], 80);
    texture->UnlockRect(0);
    texture->Release();
  }
}

TEST_F(D3DXLoaderTest, FailuresHaveTheirNames) {
  D3DXIMAGE_INFO info;
  IDirect3DTexture8* texture = nullptr;
  // A missing file and a file with unusable content give different codes, and neither produces a
  // texture.
  EXPECT_EQ(Load(dir_ + "/none.png", info, &texture), D3DERR_NOTFOUND);
  EXPECT_EQ(Load(Write("bad.png", {1, 2, 3, 4}), info, &texture), D3DXERR_INVALIDDATA);
  EXPECT_EQ(texture, nullptr);
  std::vector<uint8_t> png = testimg::Png(testimg::Pattern(2, 2));
  // The picture itself is valid, so the refusal comes from the null device.
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(nullptr, png.data(), static_cast<uint32_t>(png.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info,
                                                nullptr, &texture),
            D3DERR_INVALIDCALL);
  EXPECT_STREQ(DXGetErrorString8(D3DXERR_INVALIDDATA), "D3DXERR_INVALIDDATA");
}
