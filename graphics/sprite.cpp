/*
 * Shows a texture or an animation frame on a quad of four vertices and queues it for drawing.
 * Setting or loading one kind of source replaces the other, so at most one of the two handle
 * pointers is set, and a flag tells whether the sprite must delete that handle. Drawing an
 * animation refreshes size, texture and coordinates from the current frame, while a texture sprite
 * keeps those stored when its texture was set.
 */
#include "graphics/sprite.h"

#include <algorithm>
#include <cctype>

#include "graphics/animation.h"

cSprite::cSprite() : cQuad() {
  SetVertices(vertices, sizeof(cVertex), true);
  animator.Init(0, 0);
  for (cVertex& v : vertices) v.color = 0xFFFFFFFFu;
  SetUV(DefaultUVSet);
  // Six indices over four vertices make the two triangles of the quad.
  item.SetIndices(QuadIndices, 6);
  item.SetVertices(vertices, 4);
  item.orderKey = 0;
  item.primitive = platform::D3DPT_TRIANGLELIST;
  item.vertexFormat = &SpriteFormat;
}

cSprite::~cSprite() { ReleaseOwned(); }

void cSprite::ReleaseOwned() {
  if (!owns_) return;
  if (animation_) {
    animation_->ReleaseAnimation();
    delete animation_;
  }
  if (texture_) {
    texture_->ReleaseTexture();
    delete texture_;
  }
  animation_ = nullptr;
  texture_ = nullptr;
  owns_ = false;
}

void cSprite::SetColor(uint32_t argb) {
  for (cVertex& v : vertices) v.color = argb;
}

// An alpha of 0.5 gives 127.5, cut to 127 (0x7F). NaN fails both comparisons and becomes 0, so no
// value out of range reaches the integer cast.
void cSprite::SetAlpha(float alpha) {
  const float scaled = alpha * 255.0f;
  // NaN and values outside 0..1 end at the nearer limit.
  const uint32_t byte = scaled >= 255.0f ? 255u : (scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0u);
  for (cVertex& v : vertices) v.color = (v.color & 0x00FFFFFFu) | (byte << 24);
}

void cSprite::SetUV(const cUVSet& uv) {
  for (int i = 0; i < 4; ++i) {
    vertices[i].u = uv.corner[i].u;
    vertices[i].v = uv.corner[i].v;
  }
}

void cSprite::CenterOrigin() { SetOrigin(cPoint{GetSize().x * 0.5f, GetSize().y * 0.5f}); }

cAnimation* cSprite::GetAnimation() const { return animation_ ? animation_->GetAnimation() : nullptr; }

// A handle without a texture leaves the size as it was, whereas an animation handle without an
// animation sets a default cPoint.
void cSprite::ResetSize() {
  if (texture_) {
    const cTexture* texture = texture_->GetTexture();
    if (texture) SetSize(cPoint{static_cast<float>(texture->imageWidth), static_cast<float>(texture->imageHeight)});
  } else if (animation_) {
    const cAnimation* animation = animation_->GetAnimation();
    cPoint size;
    if (animation) animation->GetFrameSize(size, animator.frame);
    SetSize(size);
  }
}

void cSprite::SetTexture(cResourceRef* texture) {
  ReleaseOwned();
  texture_ = texture;
  animation_ = nullptr;
  owns_ = false;
  // A null handle leaves the old Direct3D pointer in the item, but DrawInto queues nothing while
  // both handles are null.
  if (!texture_) return;
  item.texture = texture_->D3DTexture();
  ResetSize();
  SetUV(DefaultUVSet);
}

namespace {
// Frame count and speed of an animation handle; 0 and 0 without a frame source.
void FramesOf(const cResourceRef* handle, int32_t& count, int32_t& speed) {
  count = 0;
  speed = 0;
  const cAnimation* animation = handle ? handle->GetAnimation() : nullptr;
  if (animation && animation->frames) {
    count = animation->frames->GetFrameCount();
    speed = animation->frames->GetSpeed();
  }
}
}  // namespace

void cSprite::SetAnimation(cResourceRef* animation) {
  ReleaseOwned();
  animation_ = animation;
  texture_ = nullptr;
  owns_ = false;
  if (!animation_) return;
  FramesOf(animation_, animator.frameCount, animator.msPerFrame);
  // The frame carries over from the previous animation and is held within the new one: frame 7 of
  // a 4-frame animation becomes 3, and a count of 0 gives 0. This comes before ResetSize, which
  // asks for that frame's size.
  if (animator.frame >= animator.frameCount) animator.frame = std::max(0, animator.frameCount - 1);
  ResetSize();
}

void cSprite::LoadTexture(const std::string& name) {
  ReleaseOwned();
  auto* handle = new cResourceRef;
  handle->AcquireTexture(name);
  SetTexture(handle);
  // Set last because SetTexture clears the flag; set any earlier, it would be lost and the new
  // handle would never be deleted.
  owns_ = true;
}

void cSprite::LoadAnimation(const std::string& name) {
  ReleaseOwned();
  auto* handle = new cResourceRef;
  handle->AcquireAnimation(name);
  animation_ = handle;
  texture_ = nullptr;
  owns_ = true;
  FramesOf(animation_, animator.frameCount, animator.msPerFrame);
  animator.frame = 0;
  ResetSize();
}

// Only the text after the last dot counts, so "a.b.ANI" is an animation. A name without a dot
// changes nothing, and the sprite keeps what it showed.
void cSprite::Load(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "ani") LoadAnimation(name);
  else LoadTexture(name);
}

void cSprite::Draw(uint32_t id) { DrawInto(g_Render ? g_Render->FindLayer(id) : nullptr); }

void cSprite::Draw() { Draw(layerId); }

void cSprite::DrawInto(cLayer* layer) {
  if (!layer) return;
  if (animation_) {
    Update();
    const cAnimation* animation = animation_->GetAnimation();
    cFrameSource* frames = animation ? animation->frames : nullptr;
    cPoint size;
    if (animation) animation->GetFrameSize(size, animator.frame);
    // A size the owner gave an animated sprite is replaced here on each draw; a texture sprite
    // keeps its own.
    SetSize(size);
    if (frames) {
      item.texture = frames->GetTexture(animator.frame)->D3DTexture();
      SetUV(*frames->GetUV(animator.frame));
    } else {
      item.texture = NullTextureRef.D3DTexture();
      SetUV(DefaultUVSet);
    }
  } else if (texture_) {
    Update();
  } else {
    return;
  }
  layer->Add(&item);
}
