#pragma once
// Resources shared by file name and counted by reference, the managers that share them,
// and the handles that owners hold.
#include <cstdint>
#include <map>
#include <string>

#include "engine/files.h"
#include "engine/log.h"

class cResource {
 public:
  explicit cResource(const std::string& name) : fileName(name) {}
  virtual ~cResource() = default;
  cResource(const cResource&) = delete;
  cResource& operator=(const cResource&) = delete;

  virtual bool CopyFrom(cResource* other);
  // Counts a reference; true on the first.
  virtual bool Acquire();
  // True for the last reference (the count stays and the caller deletes the object);
  // otherwise counts one down.
  virtual bool Release();

  uint32_t refCount = 0;
  std::string fileName;
};

class cResourceRef;

// File name to resource. The first Get of a name creates and loads the resource, later ones
// share it; every Get counts one reference.
template <class T>
class cManager {
 public:
  cManager() = default;
  virtual ~cManager() { ReleaseAll(); }
  cManager(const cManager&) = delete;
  cManager& operator=(const cManager&) = delete;

  virtual void ReleaseAll() {
    for (auto& entry : resources) {
      T* resource = entry.second;
      if (!resource) continue;
      while (!resource->Release()) {
      }
      delete resource;
    }
    resources.clear();
  }

  // Null for a name that no file answers to.
  virtual T* Get(const std::string& name) {
    if (!g_FileManager || !g_FileManager->Exists(name)) {
      LOG_WARNING("(cManager) File %s dont exist!", name.c_str());
      return nullptr;
    }
    T*& slot = resources[name];
    if (!slot) slot = new T(name);
    // A resource whose file fails to load stays shared and empty.
    slot->Acquire();
    return slot;
  }

  // Takes back the reference a handle holds and empties the handle. The resource is found by
  // address: a handle that outlived ReleaseAll must not touch its old resource.
  void Release(cResourceRef* handle);

  // The entry that holds this resource, by address, so a stale resource is never read.
  typename std::map<std::string, T*>::iterator FindByAddress(const cResource* resource) {
    for (auto it = resources.begin(); it != resources.end(); ++it)
      if (it->second == resource) return it;
    return resources.end();
  }

  std::map<std::string, T*> resources;
};

class cTexture;
class cAnimation;
namespace platform {
class IDirect3DTexture8;
}

// What an owner holds: a shared resource of a manager (managed), the global fall-back for a
// missing file (fallback), or a private resource of its own (neither flag).
class cResourceRef {
 public:
  cResourceRef() = default;
  // Releases what it holds, as ReleaseTexture or ReleaseAnimation does.
  ~cResourceRef();
  cResourceRef(const cResourceRef&) = delete;
  cResourceRef& operator=(const cResourceRef&) = delete;
  cResourceRef(cResourceRef&& other) noexcept;
  cResourceRef& operator=(cResourceRef&& other) noexcept;

  // False when no file has the name: the handle then holds NullTexture.
  bool AcquireTexture(const std::string& name);
  void ReleaseTexture();
  void SetNullTexture();
  // False when no file has the name: the handle then holds DefaultAnimation.
  bool AcquireAnimation(const std::string& name);
  void ReleaseAnimation();

  cTexture* GetTexture() const;
  cAnimation* GetAnimation() const;
  // The Direct3D texture of the held texture; null when there is none.
  platform::IDirect3DTexture8* D3DTexture() const;

  cResource* resource = nullptr;
  bool managed = false;
  bool fallback = false;

 private:
  // Whichever kind it holds; a managed resource is found by address, never read.
  void ReleaseHeld();
  // The resource of `manager` by that name, else `fallbackResource`; true for the manager's.
  template <class T>
  bool AcquireFrom(cManager<T>* manager, const std::string& name, T& fallbackResource);
  // A managed resource goes back to `manager`, a private one is released and deleted, and a
  // fall-back is kept.
  template <class T>
  void ReleaseTo(cManager<T>* manager);
};

template <class T>
void cManager<T>::Release(cResourceRef* handle) {
  if (!handle || !handle->resource) return;
  auto it = FindByAddress(handle->resource);
  if (it != resources.end() && it->second->Release()) {
    delete it->second;
    resources.erase(it);
  }
  handle->resource = nullptr;
}
