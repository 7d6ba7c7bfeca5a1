#pragma once
// A serving table of the kitchen-well: places that hold one dish each until the nanny takes it.
// The kitchen-well owns its tables and passes the level's calls on; the level calls Interact
// itself once the nanny has walked to a table.
#include <cstdint>
#include <string>
#include <vector>

#include "level/objects/cell.h"

class cResourceRef;
class cSoundEffect;
class cSprite;

enum eDishKind : int32_t { kDishFood = 0, kDishWater = 1 };

struct cTablePlace {
  cSprite* dish = nullptr;        // null: the place is free
  cSprite* silhouette = nullptr;  // pulsing white copy of the dish
  cResourceRef* handle = nullptr;  // the dish's animation, the table's to release
  int32_t kind = kDishFood;
  float x = 0.0f;  // centre
  float y = 0.0f;
};

class cTable : public cCell {
 public:
  cTable();
  ~cTable() override;

  // The nanny takes the first dish in place order that she has a hand for.
  bool Interact(cNanny* nanny) override;
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  bool Hover(float x, float y, cNanny* nanny) override;
  // Active for 7, 19, 100..199 and any action (0xFFFF).
  bool SetActiveFor(uint16_t action) override;
  int16_t TakeEvent(uint16_t kind) override;
  void SetAlpha(float alpha) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;
  // The TABLE file at the kitchen-well's position plus the table's offset.
  bool Load(const std::string& file, int16_t x, int16_t y) override;

  uint16_t CountFree() const;
  uint16_t CountOccupied() const;
  // Takes over the dish's animation handle; a full table releases and deletes it at once.
  void PutItem(cResourceRef* dish, int32_t kind);

  const std::vector<cTablePlace>& GetPlaces() const { return places_; }
  const cSprite* GetSprite() const { return main_; }
  const cSprite* GetGhost() const { return ghost_; }
  bool IsHighlighted() const { return highlight_; }
  float GetPulsePhase() const { return pulsePhase_; }

 private:
  void FreePlace(cTablePlace& place);
  void DeleteAll();

  std::vector<cTablePlace> places_;
  cSprite* main_ = nullptr;
  cPoint loadPosition_;
  bool highlight_ = false;
  cSprite* ghost_ = nullptr;
  float pulsePhase_ = 0.0f;
  cSoundEffect* getSound_ = nullptr;
  cSoundEffect* noGetSound_ = nullptr;
  cSoundEffect* appearSound_ = nullptr;
  bool fadeable_ = false;
  uint32_t tint_ = 0xFFFFFFFFu;
  std::string emptyTip_ = "The table is empty.";
  std::string childTip_ = "Take this baby bird to the parent.";
  std::string handsFullTip_ = "All Nanny slots are occupied.";
};
