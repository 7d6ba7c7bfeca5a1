#pragma once
// One of the nanny's three hand slots: what it holds and the icon that shows it.
#include <cstdint>

#include "engine/geometry.h"
#include "graphics/resource.h"

class cChild;
class cSprite;

// The five words of a carried item; only the second (the kind) is used.
struct cSlotItem {
  uint32_t words[5] = {0, 0, 0, 0, 0};
  uint32_t Kind() const { return words[1]; }
  void SetKind(uint32_t kind) { words[1] = kind; }
};

enum eSlotState : int32_t {
  kSlotEmpty = 0,
  kSlotLeaf = 1,
  kSlotChild = 2,
  kSlotBlocked = 3,
  kSlotItem = 4,
  kSlotBonusToy = 5,
};

enum eItemKind : uint32_t { kItemFood = 1, kItemWater = 2, kItemToy = 5 };

class cNannySlot {
 public:
  cNannySlot();
  // Deletes the icon and the glow sprite.
  ~cNannySlot();
  cNannySlot(const cNannySlot&) = delete;
  cNannySlot& operator=(const cNannySlot&) = delete;

  // The two sprites on layer 4 at the slot, with the given origin and animation; glow alpha 0.
  void MakeSprites(const cPoint& position, const cPoint& origin, cResourceRef* animation);
  // The icon shows `animation` at `from` and flies to the slot at `speed` px/s.
  void StartFlight(const cPoint& from, cResourceRef* animation, float speed);
  bool IsIconAtSlot() const;
  // Flight or glow fade by t seconds, and the icon's animation by ms.
  void Update(float t, int32_t ms);
  // The icon shows `animation` on the slot at once.
  void ShowOnSlot(cResourceRef* animation);
  void SetGlowAlpha(float alpha);
  void Draw(bool withIcon);
  // Nothing held: state, kind, ready and child cleared; the kept fields stay.
  void Clear();

  int32_t state = kSlotEmpty;
  cSlotItem item;
  bool ready = false;
  cChild* child = nullptr;
  cPoint position;
  cPoint iconVelocity;
  float glowSpeed = 0.0f;
  float glowAlpha = 0.0f;
  cSprite* icon = nullptr;
  cSprite* glow = nullptr;
  int32_t keptState = 0;  // put aside by BackupSlots; 0 nothing kept
  cResourceRef* keptAnimation = nullptr;  // a handle the nanny owns
};
