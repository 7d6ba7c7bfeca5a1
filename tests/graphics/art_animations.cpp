// The built animations: every .ani under build/game/ read by the header rules of the format,
// its images present, and grid cells cut cleanly from the top-left corner of the sheet.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// Checks the .ani files and PNG sheets in the built game directory with a parser and a decoder of
// its own, so a mistake in the engine's loader cannot hide one in the data. ParseAni turns the
// text into header keys and body lines, GamePath resolves the names found there, and DecodePng
// unpacks a sheet into an Image whose alpha the tests measure. One test walks every animation that
// is found, while the others hold named sheets to exact sizes and drawing rules. A file that
// cannot be opened reads as no bytes, which DecodePng reports as not being a PNG.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The cast to unsigned char matters for bytes above 127: where char is signed they would reach
// tolower as negative values, which is undefined.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct AniFile {
  std::map<std::string, std::string> keys;
  std::vector<std::string> body;  // the lines after the section line
  bool hasSection = false;
  // A missing key and a value that does not start with a number both give 0, so callers that need
  // a real value must also check that it is positive.
  int Number(const std::string& key) const {
    auto it = keys.find(key);
    return it == keys.end() ? 0 : std::atoi(it->second.c_str());
  }
};

// Splits the text into lines, reads keys up to the first section line, and puts every line after
// it into the body unchanged. Keys and values are lowercased but body lines are not, because they
// are file names that keep their case.
AniFile ParseAni(const std::string& text) {
  // Any run of CR and LF ends a line, so there are no empty lines.
  std::vector<std::string> lines;
  for (size_t pos = text.find_first_not_of("\r\n"); pos != std::string::npos;) {
    // The last line may have no break after it; find_first_of then gives npos, and min brings that
    // back to the end of the text.
    const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    lines.push_back(text.substr(pos, end - pos));
    pos = text.find_first_not_of("\r\n", end);
  }
  AniFile ani;
  for (const std::string& line : lines) {
    // Tested first, so a later line in brackets, a comment or a key=value line is plain body text
    // once the section has begun.
    if (ani.hasSection) {
      ani.body.push_back(line);
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      ani.hasSection = true;
    } else if (line[0] != '#' && line[0] != '@' && line.find('=') != std::string::npos) {
      const size_t eq = line.find('=');
      // Skips the whole run of signs: in "speed==-80" the sign is at 5 and the value starts at 7,
      // giving "-80". With nothing after the run the value is empty. Assigning through the map
      // lets a later definition replace an earlier one.
      const size_t value = line.find_first_not_of('=', eq);
      ani.keys[Lower(line.substr(0, eq))] = value == std::string::npos ? "" : Lower(line.substr(value));
    }
  }
  return ani;
}

// An 8-bit RGBA, non-interlaced PNG: the form the art rules write.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Pixels are stored row by row with four bytes each, alpha last. In an image 4 wide, pixel (2,
  // 1) has its alpha at (1 * 4 + 2) * 4 + 3 = 27. The caller must keep x and y inside the image,
  // as nothing is checked here.
  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// PNG stores its numbers with the highest byte first. The top bytes are widened to unsigned before
// the shift, because a byte of 128 or more shifted by 24 does not fit in a signed int.
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | p[2] << 8 | p[3];
}

// Returns an empty string on success and otherwise a message for the test to print. It walks the
// chunks, inflates the joined image data, then undoes the row filters from top to bottom. Chunk
// checksums are not compared, and chunks other than IHDR and IDAT are passed over.
std::string DecodePng(const std::string& path, Image& img) {
  const std::vector<uint8_t> d = ReadAll(path);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() < 33 || !std::equal(kSignature, kSignature + 8, d.begin())) return path + " is not a PNG";
  std::vector<uint8_t> idat;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes come on
  // top of the data length.
  for (size_t at = 8; at + 12 <= d.size();) {
    const uint32_t len = Be32(&d[at]);
    if (at + 12 + len > d.size()) return path + " is truncated";
    const std::string type(d.begin() + at + 4, d.begin() + at + 8);
    const uint8_t* data = &d[at + 8];
    if (type == "IHDR") {
      img.width = static_cast<int>(Be32(data));
      img.height = static_cast<int>(Be32(data + 4));
      // In IHDR, byte 8 is the bit depth, byte 9 the colour type (6 is RGBA) and byte 12 the
      // interlace method. The filter code below counts on four bytes per pixel and on plain row
      // order.
      if (data[8] != 8 || data[9] != 6 || data[12] != 0) return path + " is not 8-bit RGBA without interlace";
    } else if (type == "IDAT") {
      // One compressed stream may be spread over several IDAT chunks, so the pieces are joined
      // before anything is inflated.
      idat.insert(idat.end(), data, data + len);
    }
    at += 12 + len;
  }
  const size_t stride = static_cast<size_t>(img.width) * 4;
  // Each row is preceded by one byte that names its filter. A 24 x 24 image has a stride of 96 and
  // inflates to 97 * 24 = 2328 bytes.
  std::vector<uint8_t> raw((stride + 1) * img.height);
  uLongf rawSize = raw.size();
  // rawSize goes in as the room available and comes back as the bytes written, so comparing it
  // catches a stream that is too short.
  if (uncompress(raw.data(), &rawSize, idat.data(), idat.size()) != Z_OK || rawSize != raw.size())
    return path + " does not inflate";
  img.rgba.assign(stride * img.height, 0);
  for (int y = 0; y < img.height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* out = &img.rgba[y * stride];
    // Points into the finished output, not the filtered input, because the filters predict from
    // reconstructed bytes. Above the first row everything counts as 0.
    const uint8_t* up = y > 0 ? &img.rgba[(y - 1) * stride] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // The same channel in the pixel to the left, the one above and the one above left; the step
      // of 4 is one pixel.
      const int a = i >= 4 ? out[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int pred = 0;
      switch (filter) {
        case 0: pred = 0; break;
        case 1: pred = a; break;
        case 2: pred = b; break;
        case 3: pred = (a + b) / 2; break;
        case 4: {
          // The Paeth predictor takes the neighbour closest to a + b - c, with ties going to a,
          // then b. For a = 50, b = 60, c = 50 the estimate is 60, the distances are 10, 0 and 10,
          // and b is chosen.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: return path + " has an unknown row filter";
      }
      // The sum wraps at 256 by design of the format: 200 + 100 is stored as 44.
      out[i] = static_cast<uint8_t>(in[i] + pred);
    }
  }
  return std::string();
}

// The tests take an empty result to mean that the file does not exist.
std::string GamePath(const std::string& name) { return platform::ResolveFile(std::string(PELLORY_GAME_DIR) + "/" + name); }

std::vector<std::string> BuiltAnimations() {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(PELLORY_GAME_DIR))
    if (e.is_regular_file() && Lower(e.path().extension().string()) == ".ani") found.push_back(e.path().string());
  // Directory order is unspecified; sorting makes failures appear in the same order on each run.
  std::sort(found.begin(), found.end());
  return found;
}

TEST(ArtAnimations, ReaderFollowsTheHeaderRules) {
  // The key "type " with its blank is separate from "type", so the later line does not replace
  // "grid". The first body line keeps both its '#' and its capitals.
  const AniFile a = ParseAni("\r\n# c\r\n@ also\r\nTYPE=Grid\n\n\ntype = frames\r\nspeed==-80\nflip=h\nflip=v\n[x]\n# tex.PNG\nmore");
  EXPECT_EQ(a.keys.at("type"), "grid");
  EXPECT_EQ(a.keys.count("type "), 1u);
  EXPECT_EQ(a.Number("speed"), -80);
  EXPECT_EQ(a.keys.at("flip"), "v");
  ASSERT_EQ(a.body.size(), 2u);
  EXPECT_EQ(a.body[0], "# tex.PNG");
}

// Every animation in the game's data resolves: a grid's sheet holds all its cells, counted
// from (0, 0); a frames list names files that exist.
TEST(ArtAnimations, EveryBuiltAnimationHasItsImages) {
  const std::vector<std::string> files = BuiltAnimations();
  // Without this, an empty directory would pass with nothing checked.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::vector<uint8_t> bytes = ReadAll(file);
    const AniFile ani = ParseAni(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(ani.hasSection);
    const std::string type = ani.keys.count("type") ? ani.keys.at("type") : "";
    ASSERT_TRUE(type == "grid" || type == "frames") << "type '" << type << "'";
    if (type == "grid") {
      ASSERT_FALSE(ani.body.empty());
      const std::string sheet = GamePath(ani.body[0]);
      ASSERT_FALSE(sheet.empty()) << ani.body[0] << " does not exist";
      Image img;
      const std::string error = DecodePng(sheet, img);
      ASSERT_EQ(error, "");
      const int cols = ani.Number("cols"), rows = ani.Number("rows");
      ASSERT_GT(cols, 0);
      ASSERT_GT(rows, 0);
      // The sheet may be larger than the grid, with spare room at the right and bottom, but no
      // cell may reach past the image.
      EXPECT_LE(cols * ani.Number("width"), img.width);
      EXPECT_LE(rows * ani.Number("height"), img.height);
    } else {
      // The prefix is joined to the name with no separator, so the path in the file has to end in
      // one.
      const std::string prefix = ani.keys.count("path") ? ani.keys.at("path") : "";
      int frames = 0;
      for (const std::string& line : ani.body) {
        // Comments are skipped in a frames list only; the grid branch takes the first body line
        // whatever it starts with.
        if (line[0] == '#' || line[0] == '@') continue;
        ++frames;
        EXPECT_FALSE(GamePath(prefix + line).empty()) << prefix + line << " does not exist";
      }
      EXPECT_GT(frames, 0);
    }
  }
}

// The built sheets: each is exactly its grid, every cell has a picture, and the outermost
// ring of each cell is clear so that no cell bleeds into the next when filtered.
TEST(ArtAnimations, SheetsHoldTheirGrids) {
  const struct {
    const char* ani;
    const char* image;
    int cols, rows, width, height;
    // Whether the file's speed must be above 0. In this table that is so for the sheets with more
    // than one cell.
    bool moves;
  } cases[] = {
      {"Data/Gfx/Animations/Effects/star.ani", "Data\\Gfx\\Animations\\Effects\\star.png", 4, 2, 32, 32, true},
      {"Data/Gfx/Animations/Check.ani", "Data\\Gfx\\Animations\\Check.png", 1, 1, 24, 24, false},
      {"Data/Gfx/Animations/Nanny/Up.ani", "Data\\Gfx\\Animations\\Nanny\\Up.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/Down.ani", "Data\\Gfx\\Animations\\Nanny\\Down.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/Left.ani", "Data\\Gfx\\Animations\\Nanny\\Left.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/Right.ani", "Data\\Gfx\\Animations\\Nanny\\Right.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/Idle.ani", "Data\\Gfx\\Animations\\Nanny\\Idle.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/Action.ani", "Data\\Gfx\\Animations\\Nanny\\Action.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/LAction.ani", "Data\\Gfx\\Animations\\Nanny\\LAction.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/CUp.ani", "Data\\Gfx\\Animations\\Nanny\\CUp.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/CDown.ani", "Data\\Gfx\\Animations\\Nanny\\CDown.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/CLeft.ani", "Data\\Gfx\\Animations\\Nanny\\CLeft.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/CRight.ani", "Data\\Gfx\\Animations\\Nanny\\CRight.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Nanny/CIdle.ani", "Data\\Gfx\\Animations\\Nanny\\CIdle.png", 4, 1, 64, 96, true},
      {"Data/Gfx/Animations/Slots/Back.ani", "Data\\Gfx\\Animations\\Slots\\Back.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/Leaf.ani", "Data\\Gfx\\Animations\\Slots\\Leaf.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/Child.ani", "Data\\Gfx\\Animations\\Slots\\Child.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/Blocked.ani", "Data\\Gfx\\Animations\\Slots\\Blocked.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/WishFood.ani", "Data\\Gfx\\Animations\\Slots\\WishFood.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/WishWater.ani", "Data\\Gfx\\Animations\\Slots\\WishWater.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/Food.ani", "Data\\Gfx\\Animations\\Slots\\Food.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/Water.ani", "Data\\Gfx\\Animations\\Slots\\Water.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/Toy.ani", "Data\\Gfx\\Animations\\Slots\\Toy.png", 1, 1, 40, 40, false},
      {"Data/Gfx/Animations/Slots/ToyB.ani", "Data\\Gfx\\Animations\\Slots\\ToyB.png", 4, 1, 40, 40, true},
      {"Data/Gfx/Animations/Bonuses/Back.ani", "Data\\Gfx\\Animations\\Bonuses\\Back.png", 1, 1, 56, 56, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ani);
    const std::string path = GamePath(c.ani);
    ASSERT_FALSE(path.empty());
    const std::vector<uint8_t> bytes = ReadAll(path);
    const AniFile ani = ParseAni(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(ani.keys.at("type"), "grid");
    EXPECT_EQ(ani.Number("cols"), c.cols);
    EXPECT_EQ(ani.Number("rows"), c.rows);
    EXPECT_EQ(ani.Number("width"), c.width);
    EXPECT_EQ(ani.Number("height"), c.height);
    EXPECT_EQ(ani.Number("speed") > 0, c.moves);
    ASSERT_FALSE(ani.body.empty());
    // Compared exactly, including capitals and backslashes.
    EXPECT_EQ(ani.body[0], c.image);
    Image img;
    ASSERT_EQ(DecodePng(GamePath(ani.body[0]), img), "");
    // Fatal, because the loops below index the pixels by these sizes. The star sheet must be 4 *
    // 32 = 128 by 2 * 32 = 64.
    ASSERT_EQ(img.width, c.cols * c.width);
    ASSERT_EQ(img.height, c.rows * c.height);
    for (int cell = 0; cell < c.cols * c.rows; ++cell) {
      // Cells count along the rows: cell 5 of a 4 x 2 sheet of 32-pixel cells starts at (32, 32).
      const int x0 = cell % c.cols * c.width, y0 = cell / c.cols * c.height;
      int opaque = 0, edge = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          const uint8_t a = img.Alpha(x0 + x, y0 + y);
          opaque += a == 255;
          // Any alpha above 0 counts on the ring, even a faint one, while the picture itself is
          // counted by fully opaque pixels.
          if (x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1) edge += a != 0;
        }
      EXPECT_GE(opaque, 16) << "cell " << cell;
      EXPECT_EQ(edge, 0) << "cell " << cell;
      // Its centre is drawn, so the picture sits in its own cell.
      EXPECT_EQ(img.Alpha(x0 + c.width / 2, y0 + c.height / 2), 255) << "cell " << cell;
    }
  }
}

// The nanny's sprite is placed by the middle of her feet, the bottom centre of the cell: in
// every frame her feet reach down to just above that point, and she is about 90 px tall.
TEST(ArtAnimations, NannyStandsOnTheBottomCentre) {
  for (const char* name : {"Up", "Down", "Left", "Right", "Idle", "Action", "LAction", "CUp", "CDown", "CLeft",
                           "CRight", "CIdle"}) {
    SCOPED_TRACE(name);
    Image img;
    ASSERT_EQ(DecodePng(GamePath(std::string("Data/Gfx/Animations/Nanny/") + name + ".png"), img), "");
    for (int cell = 0; cell < img.width / 64; ++cell) {
      // The start values lie outside the cell, so the first drawn pixel replaces them. If nothing
      // is drawn, bottom stays at -1 and fails the first check.
      int top = -1, bottom = -1, left = 64, right = -1;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x)
          if (img.Alpha(cell * 64 + x, y) >= 128) {
            // Rows are visited downwards, so the first hit fixes the top and the last one leaves
            // the bottom.
            if (top < 0) top = y;
            bottom = y;
            // the body's width, leaving out notes above her head
            if (y > 40) left = std::min(left, x), right = std::max(right, x);
          }
      // The last row of a cell is 95 and belongs to the clear ring, so 94 is the lowest row that
      // can be drawn.
      EXPECT_GE(bottom, 91) << "cell " << cell;
      EXPECT_LE(bottom, 94) << "cell " << cell;
      EXPECT_NEAR(bottom - top, 88, 5) << "cell " << cell;
      EXPECT_NEAR((left + right) / 2.0, 32.0, 4.0) << "cell " << cell;
    }
  }
}

}  // namespace
