#pragma once
// Bitmap fonts of 256 glyphs, one per byte of the text: a .tga page and a .ftb metrics file
// of the same base name. cText lays a string out as one quad per visible glyph.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "graphics/quad.h"
#include "graphics/render.h"
#include "graphics/resource.h"

class cFont {
 public:
  cFont();
  ~cFont();
  cFont(const cFont&) = delete;
  cFont& operator=(const cFont&) = delete;

  // path is without extension: the page is path.tga, the metrics path.ftb.
  void Load(const std::string& path);
  void LoadTexture(const std::string& path);
  void LoadMetrics(const std::string& path);
  // The metrics from the bytes of a .ftb file; each field cut short where the bytes end.
  void SetMetrics(const uint8_t* bytes, size_t size);

  // From the first glyph's left edge to the last glyph's right edge, up to the first line feed.
  float TextWidth(const char* text) const;
  // The box of the whole text; firstOffset (may be null) gets the smallest x offset of the
  // lines' first glyphs and the smallest y offset of the first line.
  void Measure(cPoint& size, const std::string& text, cPoint* firstOffset) const;

  float Kerning(uint8_t previous, uint8_t current) const { return kerning[previous][current]; }

  cResourceRef texture;  // the page
  cUVSet uv[256];
  cPoint glyphSize[256];    // width, height
  cPoint glyphOffset[256];  // from the pen to the glyph's top-left corner, y downwards
  float advance[256] = {};
  std::unique_ptr<float[][256]> kerning;  // [previous][current], added before the current glyph
  float lineHeight = 0.0f;
};

class cFontManager {
 public:
  cFontManager() = default;
  ~cFontManager();
  cFontManager(const cFontManager&) = delete;
  cFontManager& operator=(const cFontManager&) = delete;

  // Loads folder + name and stores it under name; returned even when its files are missing.
  cFont* Load(const std::string& name);
  cFont* Find(const std::string& name) const;
  void DeleteAll();

  std::string folder;  // put in front of every font name

 private:
  std::map<std::string, cFont*> fonts_;
  // Fonts replaced by a later load of their name; texts may still point at them.
  std::vector<cFont*> replaced_;
};

extern cFontManager* g_FontManager;

// Quads of one text are one render item, so they must fit a 16-bit vertex count and the
// renderer's shared buffers.
constexpr uint32_t kMaxTextGlyphs = 16383;

class cText {
 public:
  cText();
  cText(cFont* font, uint32_t capacity, uint16_t order, uint32_t layerId);
  ~cText();
  cText(const cText&) = delete;
  cText& operator=(const cText&) = delete;

  void Init(cFont* font, uint32_t capacity, uint16_t order, uint32_t layerId);
  void Init(const std::string& fontName, uint32_t capacity, uint16_t order, uint32_t layerId);

  // Doubled while the shadow is on, so every glyph has room for its shadow.
  void SetCapacity(uint32_t glyphs);
  // New, empty arrays for that many glyphs (at most kMaxTextGlyphs).
  void Allocate(uint16_t glyphs);

  void Clear() { count_ = 0; }
  // Glyph positions are truncated to whole pixels.
  void Print(const cPoint& position, uint32_t color, const std::string& text);
  void PrintScaled(const cPoint& position, uint32_t color, float scale, const std::string& text);
  void Draw();

  cFont* GetFont() const { return font_; }
  uint16_t GetCapacity() const { return capacity_; }
  uint16_t GetCount() const { return count_; }
  const cVertex* GetVertices() const { return vertices_.get(); }

  cRenderItem item;
  uint32_t layerId = 0;
  cPoint shadowOffset{1.0f, 1.0f};
  uint32_t shadowColor = 0xFF000000u;
  bool shadow = false;
  uint8_t alignment = 0;  // 0 left, 1 centre, 2 right
  float indent = 0.0f;    // left alignment starts this far right, right alignment ends this far left

 private:
  void PrintWith(const cPoint& position, uint32_t color, float scale, bool scaled, const std::string& text);
  void AddGlyph(const cPoint& pen, uint32_t color, uint8_t c);
  void AddGlyphScaled(const cPoint& pen, uint32_t color, float scale, uint8_t c);

  cFont* font_ = nullptr;
  std::unique_ptr<cVertex[]> vertices_;
  std::unique_ptr<uint16_t[]> indices_;
  uint16_t capacity_ = 0;
  uint16_t count_ = 0;
};
