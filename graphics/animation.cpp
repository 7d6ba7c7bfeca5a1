/*
 * Turns the text of an .ani file into a frame source that answers for texture, UVs and size by
 * frame index. cAnimation::Acquire opens the data, ReadAniHeader takes the keys, and the type key
 * decides how the lines after the section line are read: one texture name for a grid, or a list of
 * names. These steps share the cursor in cFileData, so the header must be read before the body.
 */
#include "graphics/animation.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/log.h"

namespace {

bool IsLineBreak(uint8_t c) { return c == '\r' || c == '\n'; }

bool IsComment(const std::string& line) { return !line.empty() && (line[0] == '#' || line[0] == '@'); }

bool IsSectionLine(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Value(const std::map<std::string, std::string>& keys, const char* key) {
  auto it = keys.find(key);
  return it == keys.end() ? std::string() : it->second;
}

// Values arrive lower-cased with their blanks, so "flip=H" mirrors but "flip= h" does not. A
// missing speed becomes 0.
void ReadFlipAndSpeed(const std::map<std::string, std::string>& keys, cFrameSource& source) {
  auto flip = keys.find("flip");
  if (flip != keys.end()) {
    if (flip->second == "h") source.flipH = true;
    else if (flip->second == "v") source.flipV = true;
  }
  source.speed = AniNumber(Value(keys, "speed"));
}

}  // namespace

// A run of line breaks is consumed as one, so "a\r\n\r\nb" gives "a" and then "b". An empty result
// means the data opened with a line break, was used up or was null.
void ReadTextLine(cFileData& data, std::string& out) {
  out.clear();
  if (!data.cursor || !data.end) return;
  const uint8_t* start = data.cursor;
  while (data.cursor < data.end && !IsLineBreak(*data.cursor)) ++data.cursor;
  out.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(data.cursor - start));
  while (data.cursor < data.end && IsLineBreak(*data.cursor)) ++data.cursor;
}

// Without a section line the loop runs to the end and leaves no body. A repeated key keeps its
// last value.
void ReadAniHeader(cFileData& data, std::map<std::string, std::string>& keys) {
  std::string line;
  while (data.cursor && data.cursor < data.end) {
    ReadTextLine(data, line);
    if (IsSectionLine(line)) return;
    if (IsComment(line)) continue;
    const size_t sign = line.find('=');
    if (sign == std::string::npos) continue;
    // "speed==40" gives "40" and "flip=" gives an empty value. The key runs right up to the sign,
    // so "speed =40" is stored as "speed " and a lookup of "speed" misses it.
    const size_t value = line.find_first_not_of('=', sign);
    keys[Lower(line.substr(0, sign))] = value == std::string::npos ? std::string() : Lower(line.substr(value));
  }
}

int32_t AniNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at 2147483648 on each digit keeps value * 10 inside 64 bits however long the text
    // is. The cap is one above INT_MAX so that a minus sign can still reach INT_MIN; the clamp
    // below lowers the positive case.
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Grid cells.

cGridFrames::~cGridFrames() { texture.ReleaseTexture(); }

cResourceRef* cGridFrames::GetTexture(int32_t frame) {
  if (frame < 0 || frame >= frameCount) return &NullTextureRef;
  return &texture;
}

const cUVSet* cGridFrames::GetUV(int32_t frame) {
  if (frame < 0 || frame >= frameCount || static_cast<size_t>(frame) >= uvs.size()) return &DefaultUVSet;
  return &uvs[static_cast<size_t>(frame)];
}

int32_t cGridFrames::GetFrameWidth(int32_t frame) { return frame >= 0 && frame < frameCount ? cellWidth : 0; }

int32_t cGridFrames::GetFrameHeight(int32_t frame) { return frame >= 0 && frame < frameCount ? cellHeight : 0; }

// frameCount must be set before the call. With 4 columns and steps of 0.25, cell 5 is column 1 of
// row 1 and spans 0.25 to 0.5 both ways.
void cGridFrames::BuildUVs(int32_t cols, float uStep, float vStep) {
  uvs.assign(static_cast<size_t>(std::max(frameCount, 0)), cUVSet{});
  if (cols <= 0) return;
  for (int32_t i = 0; i < frameCount; ++i) {
    const int32_t column = i % cols, row = i / cols;
    const float l = static_cast<float>(column) * uStep, r = static_cast<float>(column + 1) * uStep;
    const float t = static_cast<float>(row) * vStep, b = static_cast<float>(row + 1) * vStep;
    cUVSet& uv = uvs[static_cast<size_t>(i)];
    // Corners run top left, top right, bottom right, bottom left; a flip swaps only the texture
    // edges. flipH wins if both are set.
    if (flipH) uv = cUVSet{{{r, t}, {l, t}, {l, b}, {r, b}}};
    else if (flipV) uv = cUVSet{{{l, b}, {r, b}, {r, t}, {l, t}}};
    else uv = cUVSet{{{l, t}, {r, t}, {r, b}, {l, b}}};
  }
}

// One texture per frame.

cTextureFrames::~cTextureFrames() {
  for (cResourceRef& ref : textures) ref.ReleaseTexture();
}

cResourceRef* cTextureFrames::GetTexture(int32_t frame) {
  if (frame < 0 || frame >= frameCount || static_cast<size_t>(frame) >= textures.size()) return &NullTextureRef;
  return &textures[static_cast<size_t>(frame)];
}

const cUVSet* cTextureFrames::GetUV(int32_t frame) {
  if (frame < 0 || frame >= frameCount) return &DefaultUVSet;
  if (flipH) return &MirrorUVSetH;
  if (flipV) return &MirrorUVSetV;
  return &DefaultUVSet;
}

const cTexture* cTextureFrames::FrameTexture(int32_t frame) const {
  if (frame < 0 || frame >= frameCount || static_cast<size_t>(frame) >= textures.size()) return nullptr;
  return textures[static_cast<size_t>(frame)].GetTexture();
}

int32_t cTextureFrames::GetFrameWidth(int32_t frame) {
  const cTexture* texture = FrameTexture(frame);
  return texture ? texture->imageWidth : 0;
}

int32_t cTextureFrames::GetFrameHeight(int32_t frame) {
  const cTexture* texture = FrameTexture(frame);
  return texture ? texture->imageHeight : 0;
}

// The resource.

cAnimation::cAnimation(const std::string& name) : cResource(name) {}

// Deleting the frame source also releases its textures, through the virtual destructor.
cAnimation::~cAnimation() {
  delete frames;
  frames = nullptr;
}

void cAnimation::GetFrameSize(cPoint& size, int32_t frame) const {
  if (!frames) {
    size = cPoint{0.0f, 0.0f};
    return;
  }
  size.x = static_cast<float>(frames->GetFrameWidth(frame));
  size.y = static_cast<float>(frames->GetFrameHeight(frame));
}

// False means that the file could not be opened. An unknown type still returns true and leaves
// frames null.
bool cAnimation::Acquire() {
  if (!cResource::Acquire()) return true;
  cFileData data;
  if (!g_FileManager || !g_FileManager->Open(fileName, data)) return false;
  std::map<std::string, std::string> keys;
  ReadAniHeader(data, keys);
  const std::string type = Value(keys, "type");
  if (type == "grid") {
    auto* grid = new cGridFrames;
    frames = grid;
    ReadFlipAndSpeed(keys, *grid);
    const int32_t cols = AniNumber(Value(keys, "cols"));
    const int32_t rows = AniNumber(Value(keys, "rows"));
    std::string textureName;
    ReadTextLine(data, textureName);
    // The product of two 32-bit numbers fits 64 bits. The signs are tested separately because -2
    // times -3 would pass as 6 cells.
    int64_t count = static_cast<int64_t>(cols) * rows;
    if (cols <= 0 || rows <= 0) {
      LOG_WARNING("Animation %s has no cells (cols %d, rows %d).", fileName.c_str(), cols, rows);
      count = 0;
    } else if (count > kMaxGridFrames) {
      LOG_WARNING("Animation %s: %d x %d cells cut to %d frames.", fileName.c_str(), cols, rows, kMaxGridFrames);
      count = kMaxGridFrames;
    }
    grid->frameCount = static_cast<int32_t>(count);
    grid->texture.AcquireTexture(textureName);
    grid->cellWidth = AniNumber(Value(keys, "width"));
    grid->cellHeight = AniNumber(Value(keys, "height"));
    // The texture is acquired first because the steps need its image size: a 32-pixel cell in a
    // 256-pixel image steps by 0.125. Without a size the step is 0, which avoids a division by
    // zero.
    const cTexture* texture = grid->texture.GetTexture();
    const int32_t imageWidth = texture ? texture->imageWidth : 0;
    const int32_t imageHeight = texture ? texture->imageHeight : 0;
    const float uStep = imageWidth > 0 ? static_cast<float>(grid->cellWidth) / static_cast<float>(imageWidth) : 0.0f;
    const float vStep = imageHeight > 0 ? static_cast<float>(grid->cellHeight) / static_cast<float>(imageHeight) : 0.0f;
    grid->BuildUVs(cols, uStep, vStep);
  } else if (type == "frames") {
    auto* list = new cTextureFrames;
    frames = list;
    ReadFlipAndSpeed(keys, *list);
    // The path is lower-cased like the other header values, while the names keep their case. No
    // separator is added: "gfx/" and "a.tga" give "gfx/a.tga".
    const std::string prefix = Value(keys, "path");
    std::vector<std::string> lines;
    std::string line;
    while (data.cursor && data.cursor < data.end) {
      ReadTextLine(data, line);
      if (!line.empty() && !IsComment(line)) lines.push_back(line);
    }
    // The slots are sized once, before the first one holds a reference, so none moves afterwards.
    list->textures.resize(lines.size());
    list->frameCount = static_cast<int32_t>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) list->textures[i].AcquireTexture(prefix + lines[i]);
  }
  return true;
}
