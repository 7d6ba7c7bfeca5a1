#pragma once
// The kitchen-well: its well part turns every leaf the nanny hands in into a water order, its
// kitchen part takes one food order per visit without leaves; each finished order becomes a
// dish on one of the part's serving tables. Tables with a shop id wait hidden until bought.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "level/objects/cell.h"

class cParticleEmitter;
class cSoundEffect;
class cSprite;
class cTable;
class TiXmlElement;

class cKitchWell : public cCell {
 public:
  cKitchWell();
  ~cKitchWell() override;

  // Takes every leaf she holds, or without leaves one food order while the tables have room.
  bool Interact(cNanny* nanny) override;
  // A table under the point first (it is what the nanny walks to), then the pick area.
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  void SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y, uint16_t aura) override;
  void OnNannyMoved(float x, float y, uint16_t aura) override;
  // A new area cell of the pick area with this object's node (the caller deletes it), then
  // every table, those for sale too.
  void CollectObjects(std::vector<cCell*>& list) override;
  bool Hover(float x, float y, cNanny* nanny) override;
  void OnNannyChanged(cNanny* nanny) override;
  bool SetActiveFor(uint16_t action) override;
  int16_t TakeEvent(uint16_t kind) override;
  void SetAlpha(float alpha) override;
  // The table for sale with that id, with *part 1.
  cCell* FindById(int32_t id, uint16_t* part) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;
  // The KITCHWELL file at the level's position for it.
  bool Load(const std::string& file, int16_t x, int16_t y) override;

  // Purchases.
  bool BuyTable(int32_t id);
  // Fills free kitchen places with n new food dishes; false when the places ran out first.
  bool AddFood(int16_t n);
  bool AddWaterOrders(int16_t n);

  int16_t GetWellOrders() const { return wellOrders_; }
  int16_t GetKitchenOrders() const { return kitchenOrders_; }
  bool IsWellBusy() const { return wellBusy_; }
  bool IsCooking() const { return cooking_; }
  bool IsDropPlaying() const { return dropPlaying_; }
  bool IsHintShown() const { return hintShown_; }
  bool IsHighlighted() const { return highlight_; }
  float GetSpeedFactor() const { return speedFactor_; }
  int32_t GetCookTimer() const { return cookTimer_; }
  int32_t GetDropTimer() const { return dropTimer_; }
  const cRect& GetPickArea() const { return pickArea_; }
  const std::vector<cTable*>& GetWellTables() const { return wellTables_; }
  const std::vector<cTable*>& GetKitchenTables() const { return kitchenTables_; }
  const std::vector<cTable*>& GetWellTablesForSale() const { return wellTablesForSale_; }
  const std::vector<cTable*>& GetKitchenTablesForSale() const { return kitchenTablesForSale_; }
  const cSprite* GetMainSprite() const { return main_; }
  const cSprite* GetGhost() const { return ghost_; }
  const cSprite* GetHint() const { return hint_; }
  const cSprite* GetDropSprite() const { return dropSprite_; }
  const cSprite* GetCookSprite() const { return cookSprite_; }
  const cSprite* GetLeafSprite() const { return leafSprite_; }
  const cSprite* GetWellOrdersSprite() const { return wellOrdersSprite_; }
  const cSprite* GetKitchenOrdersSprite() const { return kitchenOrdersSprite_; }
  const cParticleEmitter* GetStars() const { return stars_; }

 private:
  struct cPartTables {
    std::vector<cTable*>* inUse;
    std::vector<cTable*>* forSale;
  };

  void DeleteAll();
  bool LoadWellPart(const TiXmlElement* part, const std::string& file, int16_t x, int16_t y);
  bool LoadKitchenPart(const TiXmlElement* part, const std::string& file, int16_t x, int16_t y);
  bool LoadTables(const TiXmlElement* part, cPartTables tables, int16_t x, int16_t y);
  void StartWork();
  void UpdateWell(int32_t step);
  void UpdateKitchen(int32_t step);
  // The first table of the list with a free place gets a new dish of `item`; false without one.
  bool Deliver(std::vector<cTable*>& tables, const std::string& item, int32_t kind);
  int32_t CountFreePlaces(const std::vector<cTable*>& tables) const;
  void SetCookSpeed(bool boosted);

  cRect pickArea_;
  std::vector<float> effectFactors_;
  float speedFactor_ = 1.0f;
  bool hintShown_ = false;
  cSprite* hint_ = nullptr;
  bool highlight_ = false;
  cSprite* ghost_ = nullptr;
  cSprite* main_ = nullptr;
  cSoundEffect* foodReadySound_ = nullptr;
  cSoundEffect* waterReadySound_ = nullptr;
  cSoundEffect* noMoreOrdersSound_ = nullptr;

  bool hasWell_ = false;
  bool wellBusy_ = false;
  bool dropPlaying_ = false;
  int16_t wellOrders_ = 0;
  cSprite* wellOrdersSprite_ = nullptr;
  cPoint wellOrdersPoint_;
  cSprite* dropSprite_ = nullptr;
  int32_t dropTimer_ = 0;
  int32_t dropTime_ = 0;
  cSprite* leafSprite_ = nullptr;
  cPoint listPoint_;
  std::vector<cTable*> wellTables_;
  std::vector<cTable*> wellTablesForSale_;
  std::string waterItem_;

  bool hasKitchen_ = false;
  int16_t kitchenOrders_ = 0;
  cSprite* kitchenOrdersSprite_ = nullptr;
  cPoint kitchenOrdersPoint_;
  cParticleEmitter* stars_ = nullptr;
  bool cooking_ = false;
  int32_t cookTimer_ = 0;
  int32_t cookTime_ = 0;
  int16_t cookFrameTime_ = 0;
  cSprite* cookSprite_ = nullptr;
  std::vector<cTable*> kitchenTables_;
  std::vector<cTable*> kitchenTablesForSale_;
  std::string foodItem_;
  std::string maxOrdersTip_ = "You've already made the maximum\n number of orders.";
};
