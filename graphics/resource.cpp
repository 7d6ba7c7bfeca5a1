/*
 * Counts references to shared resources and gives owners movable handles on them. An acquire first
 * releases what the handle held, then asks the renderer's texture or animation manager for the
 * name, and settles on a global fall-back when the manager gives nothing. The two flags set there
 * decide what a release does: managed resources go back to their manager, private ones are
 * deleted, fall-backs stay.
 */
#include "graphics/resource.h"

#include "graphics/animation.h"
#include "graphics/render.h"
#include "graphics/texture.h"

bool cResource::CopyFrom(cResource*) { return false; }

// The count before the increment decides: 0 gives true and leaves 1, while 1 gives false and
// leaves 2.
bool cResource::Acquire() { return refCount++ == 0; }

bool cResource::Release() {
  // A resource nobody counted is as good as its last reference.
  if (refCount <= 1) return true;
  --refCount;
  return false;
}

namespace {

// The renderer's managers; null without a renderer.
cManager<cTexture>* Textures() { return g_Render ? &g_Render->textureManager : nullptr; }
cManager<cAnimation>* Animations() { return g_Render ? &g_Render->animationManager : nullptr; }

}  // namespace

cResourceRef::~cResourceRef() { ReleaseHeld(); }

void cResourceRef::ReleaseHeld() {
  if (!resource) return;
  if (managed) {
    if (!g_Render) return;
    auto& animations = g_Render->animationManager;
    // The handle does not record which kind it holds, so an address not found among the animations
    // goes the texture way. Asking the object itself would read freed memory once its manager had
    // deleted it.
    if (animations.FindByAddress(resource) != animations.resources.end()) g_Render->ReleaseAnimation(this);
    else g_Render->ReleaseTexture(this);
    return;
  }
  ReleaseTexture();
}

cResourceRef::cResourceRef(cResourceRef&& other) noexcept
    : resource(other.resource), managed(other.managed), fallback(other.fallback) {
  // The source must end up empty, or both destructors would give back the same reference.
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

template <class T>
bool cResourceRef::AcquireFrom(cManager<T>* manager, const std::string& name, T& fallbackResource) {
  ReleaseHeld();
  T* shared = manager ? manager->Get(name) : nullptr;
  if (shared) {
    resource = shared;
    managed = true;
    fallback = false;
    return true;
  }
  resource = &fallbackResource;
  managed = false;
  fallback = true;
  return false;
}

template <class T>
void cResourceRef::ReleaseTo(cManager<T>* manager) {
  if (!resource) return;
  if (managed) {
    if (manager) manager->Release(this);
    return;
  }
  // Fall-backs are global objects, not made with new, so they must never reach the delete below.
  if (fallback) return;
  resource->Release();
  delete resource;
  resource = nullptr;
}

bool cResourceRef::AcquireTexture(const std::string& name) {
  return AcquireFrom(Textures(), name, NullTexture);
}

void cResourceRef::ReleaseTexture() { ReleaseTo(Textures()); }

void cResourceRef::SetNullTexture() {
  resource = &NullTexture;
  managed = false;
  fallback = true;
}

bool cResourceRef::AcquireAnimation(const std::string& name) {
  return AcquireFrom(Animations(), name, DefaultAnimation);
}

void cResourceRef::ReleaseAnimation() { ReleaseTo(Animations()); }

cAnimation* cResourceRef::GetAnimation() const { return dynamic_cast<cAnimation*>(resource); }

cTexture* cResourceRef::GetTexture() const { return dynamic_cast<cTexture*>(resource); }

platform::IDirect3DTexture8* cResourceRef::D3DTexture() const {
  cTexture* texture = GetTexture();
  return texture ? texture->d3dTexture : nullptr;
}
