// The .ani text: lines, the header table, numbers and the cells of a grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "graphics/animation.h"

namespace {

// A cFileData over a copy of the text.
void Fill(cFileData& data, const std::string& text) {
  auto* bytes = static_cast<uint8_t*>(std::malloc(text.size() + 1));
  std::memcpy(bytes, text.data(), text.size());
  data.Assign(bytes, static_cast<uint32_t>(text.size()));
}

std::vector<std::string> Lines(const std::string& text) {
  cFileData data;
  Fill(data, text);
  std::vector<std::string> out;
  std::string line;
  while (data.cursor < data.end) {
    ReadTextLine(data, line);
    out.push_back(line);
  }
  return out;
}

TEST(AnimationAni, LineBreaksOfEitherKindReadTheSame) {
  const std::vector<std::string> expected = {"type=grid", "cols=4", "[t]", "a.png"};
  EXPECT_EQ(Lines("type=grid\r\ncols=4\r\n[t]\r\na.png\r\n"), expected);
  EXPECT_EQ(Lines("type=grid\ncols=4\n[t]\na.png"), expected);
  // Runs of breaks make no empty lines; a break at the start gives one empty line.
  EXPECT_EQ(Lines("type=grid\n\r\n\ncols=4\r\r[t]\n\na.png\n\n"), expected);
  EXPECT_EQ(Lines("\r\nx"), (std::vector<std::string>{"", "x"}));
}

TEST(AnimationAni, ReadingAtTheEndGivesAnEmptyLine) {
  cFileData data;
  Fill(data, "x");
  std::string line = "old";
  ReadTextLine(data, line);
  EXPECT_EQ(line, "x");
  ReadTextLine(data, line);
  EXPECT_EQ(line, "");
  cFileData empty;
  ReadTextLine(empty, line);
  EXPECT_EQ(line, "");
}

TEST(AnimationAni, HeaderTable) {
  const char* text =
      "TYPE=Grid\n"
      "type = frames\n"     // the key "type " ends in a blank
      "speed===-80\n"       // a run of '=' belongs to the sign
      "path=\n"             // empty value
      "a=b=C\n"             // only the first run separates
      "#cols=9\n"           // comment
      "@rows=9\n"           // comment
      " #width=7\n"         // not in the first column: a key " #width"
      "no sign here\n"
      "flip=h\n"
      "flip=V\n"            // the later definition wins
      "[Frames]\n"
      "height=5\n";         // after the section line: not header
  cFileData data;
  Fill(data, text);
  std::map<std::string, std::string> keys;
  ReadAniHeader(data, keys);
  const std::map<std::string, std::string> expected = {
      {"type", "grid"}, {"type ", " frames"}, {"speed", "-80"}, {"path", ""},
      {"a", "b=c"},     {" #width", "7"},      {"flip", "v"},
  };
  EXPECT_EQ(keys, expected);
  std::string next;
  ReadTextLine(data, next);
  EXPECT_EQ(next, "height=5");
}

TEST(AnimationAni, SectionLineNeedsBothBrackets) {
  cFileData data;
  Fill(data, "[x\nx]\n[]\nk=v\n");
  std::map<std::string, std::string> keys;
  ReadAniHeader(data, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(data.Remaining(), 4u);  // "k=v\n" is left for the body

  cFileData whole;
  Fill(whole, "k=v\nm=w");  // no section line: all header
  keys.clear();
  ReadAniHeader(whole, keys);
  EXPECT_EQ(keys.size(), 2u);
}

TEST(AnimationAni, NumbersAsAtoiReadsThem) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"80", 80},   {" \t-80ms", -80}, {"+7", 7}, {"", 0}, {"x1", 0}, {"- 1", 0},
               {"12.5", 12}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(AniNumber(c.text), c.value) << c.text;
}

void ExpectUV(const cUVSet& uv, const float (&e)[8]) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(uv.corner[i].u, e[i * 2]) << "corner " << i;
    EXPECT_FLOAT_EQ(uv.corner[i].v, e[i * 2 + 1]) << "corner " << i;
  }
}

// 4 x 2 cells of 64 x 32 on a 256 x 64 sheet.
TEST(AnimationAni, GridCellsRowMajor) {
  cGridFrames grid;
  grid.frameCount = 8;
  grid.cellWidth = 64;
  grid.cellHeight = 32;
  grid.BuildUVs(4, 64.0f / 256.0f, 32.0f / 64.0f);
  ASSERT_EQ(grid.uvs.size(), 8u);
  ExpectUV(*grid.GetUV(5), {0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.25f, 1.0f});
  ExpectUV(*grid.GetUV(0), {0, 0, 0.25f, 0, 0.25f, 0.5f, 0, 0.5f});
  EXPECT_EQ(grid.GetFrameWidth(7), 64);
  EXPECT_EQ(grid.GetFrameHeight(7), 32);

  cGridFrames h;
  h.flipH = true;
  h.flipV = true;  // h wins
  h.frameCount = 8;
  h.BuildUVs(4, 0.25f, 0.5f);
  ExpectUV(*h.GetUV(5), {0.5f, 0.5f, 0.25f, 0.5f, 0.25f, 1.0f, 0.5f, 1.0f});

  cGridFrames v;
  v.flipV = true;
  v.frameCount = 8;
  v.BuildUVs(4, 0.25f, 0.5f);
  ExpectUV(*v.GetUV(5), {0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.25f, 0.5f});
}

TEST(AnimationAni, FramesOutsideTheTableGetTheDefaults) {
  cGridFrames grid;
  grid.frameCount = 2;
  grid.cellWidth = 10;
  grid.cellHeight = 10;
  grid.BuildUVs(2, 0.5f, 1.0f);
  for (int32_t frame : {-1, 2, 1000}) {
    EXPECT_EQ(grid.GetUV(frame), &DefaultUVSet) << frame;
    EXPECT_EQ(grid.GetTexture(frame), &NullTextureRef) << frame;
    EXPECT_EQ(grid.GetFrameWidth(frame), 0) << frame;
    EXPECT_EQ(grid.GetFrameHeight(frame), 0) << frame;
  }
  cTextureFrames list;
  list.flipH = true;
  EXPECT_EQ(list.GetUV(0), &DefaultUVSet);
  EXPECT_EQ(list.GetTexture(0), &NullTextureRef);
  EXPECT_EQ(list.GetFrameWidth(0), 0);
}

}  // namespace
