#include "graphics/resource.h"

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

// A managed handle is released through the manager by address, so one that outlived its
// resource (the renderer released everything) touches nothing.
cResourceRef::~cResourceRef() { ReleaseTexture(); }

cResourceRef::cResourceRef(cResourceRef&& other) noexcept
    : resource(other.resource), managed(other.managed), fallback(other.fallback) {
  other.resource = nullptr;
  other.managed = other.fallback = false;
}

cResourceRef& cResourceRef::operator=(cResourceRef&& other) noexcept {
  if (this != &other) {
    ReleaseTexture();
    resource = other.resource;
    managed = other.managed;
    fallback = other.fallback;
    other.resource = nullptr;
    other.managed = other.fallback = false;
  }
  return *this;
}

bool cResourceRef::AcquireTexture(const std::string& name) {
  ReleaseTexture();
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

cTexture* cResourceRef::GetTexture() const { return dynamic_cast<cTexture*>(resource); }

platform::IDirect3DTexture8* cResourceRef::D3DTexture() const {
  cTexture* texture = GetTexture();
  return texture ? texture->d3dTexture : nullptr;
}
