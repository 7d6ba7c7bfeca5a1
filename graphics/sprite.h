#pragma once
// A quad with its own four vertices that shows a texture or a frame animation and queues
// itself into a render layer.
#include <cstdint>
#include <string>

#include "graphics/quad.h"
#include "graphics/render.h"
#include "graphics/resource.h"

class cSprite : public cQuad {
 public:
  cSprite();
  ~cSprite();
  cSprite(const cSprite&) = delete;
  cSprite& operator=(const cSprite&) = delete;

  void SetColor(uint32_t argb);
  // Only the alpha byte: alpha x 255, truncated, held within 0..255.
  void SetAlpha(float alpha);
  void SetUV(const cUVSet& uv);

  void CenterOrigin();
  // The texture's image size, or the current frame's size for an animation.
  void ResetSize();

  // Shared handles: the owner keeps them alive while the sprite uses them.
  void SetTexture(cResourceRef* texture);
  void SetAnimation(cResourceRef* animation);
  // Handles of the sprite's own, released with it.
  void LoadTexture(const std::string& name);
  void LoadAnimation(const std::string& name);
  // By the name's extension: ".ani" in any case is an animation, anything else a texture.
  void Load(const std::string& name);

  void Draw(uint32_t layerId);
  void Draw();
  void DrawInto(cLayer* layer);

  // Releases and deletes handles the sprite made itself.
  void ReleaseOwned();

  cResourceRef* GetTextureRef() const { return texture_; }
  cResourceRef* GetAnimationRef() const { return animation_; }
  // The animation shown, or null when the sprite shows a texture or nothing.
  cAnimation* GetAnimation() const;

  cVertex vertices[4];
  cFrameAnimator animator;
  uint32_t layerId = 0;
  cRenderItem item;  // its order key is the owner's to set

 private:
  bool owns_ = false;
  cResourceRef* texture_ = nullptr;
  cResourceRef* animation_ = nullptr;
};
