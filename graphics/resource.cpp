#include "graphics/resource.h"

#include "graphics/animation.h"
#include "graphics/render.h"
#include "graphics/texture.h"

bool cResource::CopyFrom(cResource*) { return false; }

bool cResource::Acquire() { return refCount++ == 0; }

bool cResource::Release() {
  // A resource nobody counted is as good as its last reference.
  if (refCount <= 1) return true;
  --refCount;
  return false;
}

cResourceRef::~cResourceRef() { ReleaseHeld(); }

void cResourceRef::ReleaseHeld() {
  if (!resource) return;
  if (managed) {
    if (!g_Render) return;
    auto& animations = g_Render->animationManager;
    if (animations.FindByAddress(resource) != animations.resources.end()) g_Render->ReleaseAnimation(this);
    else g_Render->ReleaseTexture(this);
    return;
  }
  ReleaseTexture();
}

cResourceRef::cResourceRef(cResourceRef&& other) noexcept
    : resource(other.resource), managed(other.managed), fallback(other.fallback) {
  other.resource = nullptr;
  other.managed = other.fallback = false;
}

cResourceRef& cResourceRef::operator=(cResourceRef&& other) noexcept {
  if (this != &other) {
    ReleaseHeld();
    resource = other.resource;
    managed = other.managed;
    fallback = other.fallback;
    other.resource = nullptr;
    other.managed = other.fallback = false;
  }
  return *this;
}

bool cResourceRef::AcquireTexture(const std::string& name) {
  ReleaseHeld();
  cTexture* texture = g_Render ? g_Render->GetTexture(name) : nullptr;
  if (texture) {
    resource = texture;
    managed = true;
    fallback = false;
    return true;
  }
  SetNullTexture();
  return false;
}

void cResourceRef::ReleaseTexture() {
  if (!resource) return;
  if (managed) {
    if (g_Render) g_Render->ReleaseTexture(this);
    return;
  }
  if (fallback) return;
  resource->Release();
  delete resource;
  resource = nullptr;
}

void cResourceRef::SetNullTexture() {
  resource = &NullTexture;
  managed = false;
  fallback = true;
}

bool cResourceRef::AcquireAnimation(const std::string& name) {
  ReleaseHeld();
  cAnimation* animation = g_Render ? g_Render->GetAnimation(name) : nullptr;
  if (animation) {
    resource = animation;
    managed = true;
    fallback = false;
    return true;
  }
  resource = &DefaultAnimation;
  managed = false;
  fallback = true;
  return false;
}

void cResourceRef::ReleaseAnimation() {
  if (!resource) return;
  if (managed) {
    if (g_Render) g_Render->ReleaseAnimation(this);
    return;
  }
  if (fallback) return;
  resource->Release();
  delete resource;
  resource = nullptr;
}

cAnimation* cResourceRef::GetAnimation() const { return dynamic_cast<cAnimation*>(resource); }

cTexture* cResourceRef::GetTexture() const { return dynamic_cast<cTexture*>(resource); }

platform::IDirect3DTexture8* cResourceRef::D3DTexture() const {
  cTexture* texture = GetTexture();
  return texture ? texture->d3dTexture : nullptr;
}
