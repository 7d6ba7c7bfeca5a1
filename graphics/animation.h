#pragma once
// Frame animations read from .ani text files: a grid of equal cells cut from one texture, or
// one texture per frame. Shared by name through the renderer's animation manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/files.h"
#include "graphics/quad.h"
#include "graphics/resource.h"
#include "graphics/texture.h"

// The frames an animation gives. A frame index outside 0 .. count - 1 gets the fall-back
// texture, the default texture coordinates and size 0.
class cFrameSource {
 public:
  virtual ~cFrameSource() = default;
  virtual cResourceRef* GetTexture(int32_t frame) = 0;
  virtual const cUVSet* GetUV(int32_t frame) = 0;
  virtual int32_t GetFrameCount() = 0;
  virtual int32_t GetFrameWidth(int32_t frame) = 0;
  virtual int32_t GetFrameHeight(int32_t frame) = 0;
  int32_t GetSpeed() const { return speed; }

  bool flipH = false;
  bool flipV = false;
  int32_t speed = 0;  // ms per frame; negative runs backwards, 0 is frozen
};

// Cells of one texture, row-major.
class cGridFrames : public cFrameSource {
 public:
  ~cGridFrames() override;
  cResourceRef* GetTexture(int32_t frame) override;
  const cUVSet* GetUV(int32_t frame) override;
  int32_t GetFrameCount() override { return frameCount; }
  int32_t GetFrameWidth(int32_t frame) override;
  int32_t GetFrameHeight(int32_t frame) override;

  // Fills the table for frameCount cells of cols per row, with steps in texture units.
  void BuildUVs(int32_t cols, float uStep, float vStep);

  std::vector<cUVSet> uvs;
  cResourceRef texture;
  int32_t frameCount = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
};

// One texture per frame.
class cTextureFrames : public cFrameSource {
 public:
  ~cTextureFrames() override;
  cResourceRef* GetTexture(int32_t frame) override;
  const cUVSet* GetUV(int32_t frame) override;
  int32_t GetFrameCount() override { return frameCount; }
  int32_t GetFrameWidth(int32_t frame) override;
  int32_t GetFrameHeight(int32_t frame) override;

  std::vector<cResourceRef> textures;
  int32_t frameCount = 0;

 private:
  // Null outside the frames, where the sizes are 0 rather than the fall-back's.
  const cTexture* FrameTexture(int32_t frame) const;
};

class cAnimation : public cResource {
 public:
  explicit cAnimation(const std::string& name);
  ~cAnimation() override;
  // Reads the file on the first reference.
  bool Acquire() override;
  // (0, 0) without a frame source.
  void GetFrameSize(cPoint& size, int32_t frame) const;

  cFrameSource* frames = nullptr;  // owned; null = no frames
};

// The stand-in for animation files that do not exist: no frames.
extern cAnimation DefaultAnimation;

// One line at the cursor: the bytes up to the first CR or LF (or the end); the cursor then
// moves past every CR and LF that follow.
void ReadTextLine(cFileData& data, std::string& out);

// The header of an .ani file up to its section line, keys and values lower-cased, blanks kept.
// The cursor is left after the section line.
void ReadAniHeader(cFileData& data, std::map<std::string, std::string>& keys);

// The leading decimal number of a text as atoi reads it (saturated), 0 without digits.
int32_t AniNumber(const std::string& text);

// Grids larger than this are cut short.
constexpr int32_t kMaxGridFrames = 65536;
