/*
 * Loads the page texture and glyph metrics of bitmap fonts and lays strings out as textured quads.
 * cFontManager::Load fills a cFont; a cText gets that font from Init, gathers quads in its own
 * arrays through the print methods and hands them to its layer as one render item in Draw. A cText
 * keeps a bare pointer to its font, so the font must live for as long as the text prints. Printing
 * appends until Clear or a new allocation empties the text.
 */
#include "graphics/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/color.h"
#include "engine/files.h"
#include "engine/log.h"

cFontManager* g_FontManager = nullptr;

namespace {

// Offsets of the .ftb fields.
constexpr size_t kUvAt = 0;
// 256 glyphs of 4 corners with 2 floats each take 8192 bytes; the five fields from here on take
// one byte a glyph.
constexpr size_t kWidthAt = 8192;
constexpr size_t kHeightAt = 8448;
constexpr size_t kYOffsetAt = 8704;
constexpr size_t kXOffsetAt = 8960;
constexpr size_t kAdvanceAt = 9216;
constexpr size_t kLineHeightAt = 9472;
constexpr size_t kKerningAt = 9473;

// Byte i of the field at offset, 0 where the data ends before it.
int8_t ByteAt(const uint8_t* bytes, size_t size, size_t offset) {
  // The cast makes the byte signed, so 0xFE reads as -2 and offsets and kerning can be negative.
  return offset < size ? static_cast<int8_t>(bytes[offset]) : 0;
}

float FloatAt(const uint8_t* bytes, size_t size, size_t offset) {
  if (offset + 4 > size) return 0.0f;
  // Built from single bytes, low byte first, so neither alignment nor the machine's byte order
  // matters.
  uint32_t bits = static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
                  static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A plain char may be negative; the glyph tables need an index from 0 to 255.
uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

// The font.

cFont::cFont() : kerning(new float[256][256]()) {}

cFont::~cFont() { texture.ReleaseTexture(); }

void cFont::Load(const std::string& path) {
  LoadTexture(path);
  LoadMetrics(path);
}

void cFont::LoadTexture(const std::string& path) { texture.AcquireTexture(path + ".tga"); }

void cFont::LoadMetrics(const std::string& path) {
  cFileData data;
  if (g_FileManager && g_FileManager->Open(path + ".ftb", data)) {
    SetMetrics(data.data, data.size);
  } else {
    // Zeroes the metrics, after which no glyph gets a quad because the add methods skip a width of
    // 0.
    SetMetrics(nullptr, 0);
  }
}

void cFont::SetMetrics(const uint8_t* bytes, size_t size) {
  if (!bytes) size = 0;
  for (size_t g = 0; g < 256; ++g) {
    for (size_t k = 0; k < 4; ++k) {
      // Eight floats a glyph: the u of corner 2 of glyph 65 is float 524, at byte 2096.
      uv[g].corner[k].u = FloatAt(bytes, size, kUvAt + (g * 8 + k * 2) * 4);
      uv[g].corner[k].v = FloatAt(bytes, size, kUvAt + (g * 8 + k * 2 + 1) * 4);
    }
    glyphSize[g].x = ByteAt(bytes, size, kWidthAt + g);
    glyphSize[g].y = ByteAt(bytes, size, kHeightAt + g);
    // Stored upwards from the baseline; kept downwards like the screen.
    glyphOffset[g].y = -static_cast<float>(ByteAt(bytes, size, kYOffsetAt + g));
    glyphOffset[g].x = ByteAt(bytes, size, kXOffsetAt + g);
    advance[g] = ByteAt(bytes, size, kAdvanceAt + g);
  }
  lineHeight = ByteAt(bytes, size, kLineHeightAt);
  for (size_t p = 0; p < 256; ++p)
    for (size_t c = 0; c < 256; ++c) kerning[p][c] = ByteAt(bytes, size, kKerningAt + p * 256 + c);
}

// Glyphs before the last count by their advance, the last by its offset and width, because the gap
// after it is not visible. With advance 10, offset 1, width 8 and no kerning, "AB" gives 10 - 1 +
// 1 + 8 = 18.
float cFont::TextWidth(const char* text) const {
  if (!text) return 0.0f;
  float w = 0.0f;
  int previous = -1;
  for (const char* p = text; *p && *p != '\n'; ++p) {
    const uint8_t c = Byte(*p);
    if (p[1] == '\0' || p[1] == '\n') return w + glyphOffset[c].x + glyphSize[c].x;
    w += advance[c];
    if (previous >= 0) w += kerning[previous][c];
    else w -= glyphOffset[c].x;
    previous = c;
  }
  return w;
}

void cFont::Measure(cPoint& size, const std::string& text, cPoint* firstOffset) const {
  float widest = 0.0f;
  float lineWidth = 0.0f;
  float bottom = 0.0f;  // the tallest bottom of the current line
  float minFirstX = lineHeight;
  float minFirstY = lineHeight;
  int lineFeeds = 0;
  int previous = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = Byte(text[i]);
    if (c == '\n') {
      widest = std::max(widest, lineWidth);
      lineWidth = 0.0f;
      bottom = 0.0f;
      previous = -1;
      ++lineFeeds;
      continue;
    }
    if (previous < 0) minFirstX = std::min(minFirstX, glyphOffset[c].x);
    if (lineFeeds == 0) minFirstY = std::min(minFirstY, glyphOffset[c].y);
    bottom = std::max(bottom, glyphOffset[c].y + glyphSize[c].y);
    const bool last = i + 1 == text.size() || text[i + 1] == '\n';
    if (last) {
      lineWidth += glyphOffset[c].x + glyphSize[c].x;
    } else {
      lineWidth += advance[c];
      if (previous >= 0) lineWidth += kerning[previous][c];
      else lineWidth -= glyphOffset[c].x;
    }
    previous = c;
  }
  widest = std::max(widest, lineWidth);
  size.x = widest - minFirstX;
  // bottom starts again on each line, so only the last line's counts here: one line feed, line
  // height 20, last bottom 15 and smallest first offset 3 give 20 + 15 - 3 = 32.
  size.y = (static_cast<float>(lineFeeds) * lineHeight + bottom) - minFirstY;
  if (firstOffset) *firstOffset = cPoint{minFirstX, minFirstY};
}

// The manager.

cFontManager::~cFontManager() { DeleteAll(); }

cFont* cFontManager::Load(const std::string& name) {
  auto* font = new cFont;
  font->Load(folder + name);
  auto it = fonts_.find(name);
  if (it != fonts_.end()) {
    replaced_.push_back(it->second);
    it->second = font;
  } else {
    fonts_[name] = font;
  }
  return font;
}

cFont* cFontManager::Find(const std::string& name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

// Ends the life of every font handed out, replaced ones included, so no text may print with them
// afterwards.
void cFontManager::DeleteAll() {
  for (auto& entry : fonts_) delete entry.second;
  fonts_.clear();
  for (cFont* font : replaced_) delete font;
  replaced_.clear();
}

// Text.

cText::cText() = default;

cText::cText(cFont* font, uint32_t capacity, uint16_t order, uint32_t layer) { Init(font, capacity, order, layer); }

cText::~cText() = default;

void cText::Init(cFont* font, uint32_t capacity, uint16_t order, uint32_t layer) {
  layerId = layer;
  font_ = font;
  // Limited before the cast: 70000 would otherwise wrap to 4464.
  Allocate(static_cast<uint16_t>(std::min(capacity, kMaxTextGlyphs)));
  item.orderKey = order;
  item.texture = font ? font->texture.D3DTexture() : nullptr;
  item.vertexFormat = &SpriteFormat;
  item.primitive = platform::D3DPT_TRIANGLELIST;
}

void cText::Init(const std::string& fontName, uint32_t capacity, uint16_t order, uint32_t layer) {
  Init(g_FontManager ? g_FontManager->Find(fontName) : nullptr, capacity, order, layer);
}

void cText::SetCapacity(uint32_t glyphs) {
  // Set shadow before this call, since Init does not double: 100 glyphs then get 200 quads. The
  // doubling is done in 64 bits so that it cannot wrap.
  const uint64_t wanted = shadow ? static_cast<uint64_t>(glyphs) * 2 : glyphs;
  Allocate(static_cast<uint16_t>(std::min<uint64_t>(wanted, kMaxTextGlyphs)));
}

void cText::Allocate(uint16_t glyphs) {
  const uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(glyphs, kMaxTextGlyphs));
  vertices_.reset(n ? new cVertex[static_cast<size_t>(n) * 4]() : nullptr);
  indices_.reset(n ? new uint16_t[static_cast<size_t>(n) * 6] : nullptr);
  capacity_ = n;
  count_ = 0;
  for (size_t v = 0; v < static_cast<size_t>(n) * 4; ++v) vertices_[v].z = 0.5f;
  // The indices depend only on the slot, so they are written once: glyph 2 uses vertices 8 to 11.
  for (size_t g = 0; g < n; ++g)
    for (size_t k = 0; k < 6; ++k) indices_[g * 6 + k] = static_cast<uint16_t>(QuadIndices[k] + 4 * g);
  // The old arrays are freed by now, so the item must point at the new ones.
  item.SetVertices(vertices_.get(), 0);
  item.SetIndices(indices_.get(), 0);
}

void cText::Print(const cPoint& position, uint32_t color, const std::string& text) {
  PrintWith(position, color, 1.0f, false, text);
}

void cText::PrintScaled(const cPoint& position, uint32_t color, float scale, const std::string& text) {
  PrintWith(position, color, scale, true, text);
}

void cText::PrintWith(const cPoint& position, uint32_t color, float scale, bool scaled, const std::string& text) {
  if (!font_) return;
  uint32_t shadowArgb = shadowColor;
  if (shadow) {
    cColor s = ArgbToColor(shadowColor);
    // The shadow fades with the text: text at alpha 0.5 halves the shadow's alpha.
    s.a *= ArgbToColor(color).a;
    shadowArgb = ColorToArgb(s);
  }
  cPoint pen = position;
  int previous = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = Byte(text[i]);
    if (c == '\n') {
      previous = -1;
      pen.y += font_->lineHeight * scale;
      continue;
    }
    if (previous >= 0) {
      pen.x += font_->kerning[previous][c] * scale;
    } else {
      float start = 0.0f;
      // TextWidth stops at the next line feed, so each line is aligned on its own. Taking off the
      // glyph's offset puts its visible edge in place: unscaled, width 40 and offset 1 start the
      // pen at -21 and the glyph at -20.
      if (alignment == 1) start = -font_->TextWidth(text.c_str() + i) * 0.5f - font_->glyphOffset[c].x;
      else if (alignment == 2) start = -indent - font_->TextWidth(text.c_str() + i) - font_->glyphOffset[c].x;
      else start = indent;
      pen.x = position.x + start * scale;
    }
    // The shadow goes in first so that the glyph is drawn over it.
    if (shadow) {
      const cPoint at{pen.x + shadowOffset.x, pen.y + shadowOffset.y};
      if (scaled) AddGlyphScaled(at, shadowArgb, scale, c);
      else AddGlyph(at, shadowArgb, c);
    }
    if (scaled) AddGlyphScaled(pen, color, scale, c);
    else AddGlyph(pen, color, c);
    previous = c;
    // The pen moves on even when no quad was added, so a blank still takes its space.
    pen.x += font_->advance[c] * scale;
  }
}

void cText::AddGlyph(const cPoint& pen, uint32_t color, uint8_t c) {
  // Glyphs of width 0 use up no capacity; those past the capacity are dropped silently.
  if (!font_ || count_ >= capacity_ || font_->glyphSize[c].x == 0.0f) return;
  const float x = std::trunc(pen.x + font_->glyphOffset[c].x);
  const float y = std::trunc(pen.y + font_->glyphOffset[c].y);
  WriteQuadVertices(&vertices_[static_cast<size_t>(count_) * 4], x, y, font_->glyphSize[c].x,
                    font_->glyphSize[c].y, font_->uv[c], color);
  ++count_;
}

void cText::AddGlyphScaled(const cPoint& pen, uint32_t color, float scale, uint8_t c) {
  if (!font_ || count_ >= capacity_ || font_->glyphSize[c].x == 0.0f) return;
  WriteQuadVertices(&vertices_[static_cast<size_t>(count_) * 4], pen.x + font_->glyphOffset[c].x,
                    pen.y + font_->glyphOffset[c].y, font_->glyphSize[c].x * scale, font_->glyphSize[c].y * scale,
                    font_->uv[c], color);
  ++count_;
}

void cText::Draw() {
  if (count_ == 0 || !g_Render) return;
  cLayer* layer = g_Render->FindLayer(layerId);
  if (!layer) return;
  // The quads stay after the call, so unchanged text can be drawn again without printing. At the
  // largest capacity the vertex count is 65532, which still fits 16 bits.
  item.SetVertices(vertices_.get(), static_cast<uint16_t>(count_ * 4));
  item.SetIndices(indices_.get(), static_cast<uint32_t>(count_) * 6);
  layer->Add(&item);
}
