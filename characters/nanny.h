#pragma once
// The caretaker whom the player sends from object to object: her files, her walk along a
// waypoint path, her states, her three hand slots, her score and her bonus effects.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/bonuseffect.h"
#include "characters/floatingtext.h"
#include "characters/nannyslot.h"
#include "engine/geometry.h"
#include "graphics/resource.h"

class cChild;
class cParent;
class cParticleEmitter;
class cSoundEffect;
class cSprite;
class cWaypoint;

// A removed item's icon fading out on its way to the slot.
struct cDroppedIcon {
  cSprite* clone = nullptr;  // owned
  float life = 0.5f;         // seconds
  cPoint velocity;
  cPoint target;
};

// The picture behind an effect icon in the bonus bar.
struct cBarEntry {
  cSprite* backing = nullptr;  // owned
  cPoint velocity;             // of the icon on its way into the bar
  cParticleEmitter* emitter = nullptr;  // owned until the effect ends
};

// A decoration sprite of the nanny file: loaded and freed, never drawn.
struct cNannyDecoration {
  float x = 0.0f;
  float y = 0.0f;
  cSprite* sprite = nullptr;
};

enum eNannyState : int32_t { kNannyIdle = 0, kNannyWalking = 1, kNannyAction = 2, kNannyArrived = 3 };
enum eNannyDirection : int32_t { kFaceDown = 0, kFaceLeft = 1, kFaceRight = 2, kFaceUp = 3 };

class cNanny {
 public:
  cNanny();
  ~cNanny();
  cNanny(const cNanny&) = delete;
  cNanny& operator=(const cNanny&) = delete;

  // The nanny file, slot.xml, scores.xml, bonuses.xml and the tips, in that order.
  bool Load(const std::string& file);
  void SetWaypoint(cWaypoint* waypoint);
  cWaypoint* GetWaypoint() const { return waypoint_; }
  cPoint GetPosition() const { return position_; }
  int32_t GetState() const { return state_; }
  int32_t GetDirection() const { return direction_; }
  // From the node she stands on to the destination; fewer than two nodes are ignored.
  void WalkPath(std::vector<cWaypoint*>& path);
  void SetState(int32_t state);
  void Update();
  void Draw();
  int16_t GetCollSize() const { return collSize_; }
  int16_t GetAuraSize() const { return auraSize_; }
  void SetParents(std::vector<cParent*>& parents);
  void SetColor(uint32_t argb);
  void SetLullabyChild(cChild* child) { lullabyChild_ = child; }
  int32_t GetLullabyTime() const { return lullabyTime_; }
  void PlaySong();
  void SetActionAnim(bool right) { actionRight_ = right; }
  bool HasUsedDustbin() const { return usedDustbin_; }
  void SetUsedDustbin(bool used) { usedDustbin_ = used; }
  bool AreSlotsChanged() const { return slotsChanged_; }
  void SetSlotsChanged(bool changed) { slotsChanged_ = changed; }
  void SetEvent(int16_t code) { pendingEvent_ = code; }
  // Only kind 5 reports (and clears) a pending code of 1 or more.
  int16_t TakeEvent(uint16_t kind);

  // Hand slots: 0 LEFT, 1 RIGHT, 2 ADD.
  const cNannySlot& GetSlot(int32_t index) const { return slots_[index]; }
  int16_t CountFreeSlots() const;
  int16_t CountUsedSlots() const;
  bool TakeLeaf();
  bool TakeFood();
  bool TakeWater();
  bool TakeToy();
  bool TakeBonusToy(int16_t value);
  bool GiveFood(bool remove);
  bool GiveWater(bool remove);
  bool GiveToy(bool remove);
  int16_t GiveBonusToy(bool remove);
  bool HasLeaf(bool remove);
  // With remove, the leaf's item record is copied to `out` before it goes.
  bool GiveLeaf(cSlotItem& out, bool remove);
  bool TakeUnflaggedFood(bool remove);
  bool TakeUnflaggedWater(bool remove);
  bool PutChild(cChild* child);
  cChild* TakeChild(bool remove);
  bool BackupSlots();
  void DropAllItems(bool keepThird);
  void DropSlotItem(cNannySlot& slot);

  // Score and awards.
  void AwardScore(int32_t kind);
  void AwardChildScore(int16_t mood, const cPoint& at);
  void AwardParentScore(int16_t mood, const cPoint& at);
  void AwardChildUpset(int16_t count, const cPoint& at);
  void AwardBedCellScore(int16_t count, const cPoint& at);
  void AwardPoints(int16_t points);
  void AddFloatingText(const std::string& text);
  void AwardLullaby(std::vector<cPoint>& points);
  // Hands the queued texts (and their emitters) to the level's list.
  void MoveFloatingTexts(std::vector<cFloatingText>& texts);
  int32_t GetScore() const { return score_; }
  int32_t GetAwardKind() const { return awardKind_; }
  int16_t GetCombo() const { return combo_; }
  void SetLevelNumber(int16_t number) { levelNumber_ = number; }

  // Bonus effects.
  void AddBonus(const cBonusEffect& effect, const std::string& iconFile, const cPoint& at);
  void CheerParents(int16_t delta);
  void RecomputeEffects();
  bool HasSlotEffect() const { return slotEffect_; }
  bool HasExtraEffect() const { return extraEffect_; }
  int16_t GetSpeedBonus() const { return speedBonus_; }
  bool AreEffectsChanged() const { return effectsChanged_; }
  void MarkEffectsChanged() { effectsChanged_ = true; }
  // Clears the flag; the list stays the nanny's.
  const std::vector<cBonusEffect>& TakeEffects();

  // The point values of scores.xml.
  struct cPointValues {
    int16_t wish = 0, food = 0, water = 0, toy = 0, sleep = 0, child = 0, parent = 0;
    int16_t childUpset = 0, parentUpset = 0, playUndone = 0;
  };
  const cPointValues& GetPointValues() const { return points_; }
  int16_t GetBedCellScore() const { return bedCellScore_; }
  int16_t GetSpeed() const { return speed_; }
  int16_t GetIconSpeed() const { return iconSpeed_; }
  int16_t GetBarIconSpeed() const { return barIconSpeed_; }
  const std::string& GetAwardText(int32_t kind) const { return awardTexts_[kind - 1]; }
  cSprite* GetSprite() const { return sprite_; }
  size_t GetDroppedIconCount() const { return dropped_.size(); }

 private:
  enum eFigure : int32_t {
    kUp, kDown, kLeft, kRight, kIdle, kAction, kLAction,
    kCUp, kCDown, kCLeft, kCRight, kCIdle, kFigureCount
  };
  enum eSlotAnim : int32_t {
    kBack, kLeaf, kChild, kBlocked, kWater, kFood, kWishWater, kWishFood, kToy, kToyB,
    kSlotAnimCount
  };

  bool LoadNannyFile(const std::string& file);
  bool LoadSlots(const std::string& nannyFile);
  bool LoadScores(const std::string& nannyFile);
  bool LoadBonuses(const std::string& nannyFile);
  void ReleaseAll();

  bool IsCarrying() const;
  cNannySlot* FirstFreeSlot();
  bool TakeInto(int32_t state, uint32_t kind, int32_t anim);
  bool GiveItem(uint32_t kind, bool remove);
  bool TakeUnflagged(uint32_t kind, bool remove);
  cNannySlot* FindSlot(int32_t state);
  // Slot 3 back to empty with the Slot effect, to blocked without it.
  void EmptyThird();
  // Drops the item, blocks slot 3 again where due, plays Free, marks the change.
  void RemoveFrom(cNannySlot& slot);
  // A blocked slot 3 that is the partner of a carried bird.
  bool IsThirdHeldForChild() const;
  void SetSlotState(cNannySlot& slot, int32_t state, int32_t anim);
  void RestoreKept(cNannySlot& slot);
  void AddDroppedClone(const cNannySlot& slot);
  void PlaceSprite();
  void Face(const cPoint& from, const cPoint& to);
  void PlayFree();

  void AdvanceCombo(int32_t kind);
  // Good, Great or Super for the combo on `text` (sound, kind, scale, stars); 0 below 3.
  int16_t AwardFor(int16_t combo, const cPoint& at, cFloatingText& text);
  void QueueText(const cPoint& at, const std::string& text, bool positive);
  cPoint TextPoint() const;

  void UpdateEffects(float seconds, int32_t ms);
  void LayOutBar(bool placeEmitters);
  void UpdateWalk(float seconds);
  void UpdateAction(int32_t ms);
  void UpdateDroppedIcons(float seconds);

  int32_t actionTime_ = 0;
  cNannySlot slots_[3];
  bool slotsChanged_ = false;
  int16_t iconSpeed_ = 50;
  std::vector<cDroppedIcon> dropped_;
  cResourceRef slotAnims_[kSlotAnimCount];
  cPoint position_;
  int16_t speed_ = 50;
  int16_t collSize_ = 0;
  int32_t lullabyTime_ = 0;
  cChild* lullabyChild_ = nullptr;
  bool actionRight_ = true;
  std::vector<cParent*> parents_;
  bool slotEffect_ = false;
  bool extraEffect_ = false;
  int16_t speedBonus_ = 0;
  std::vector<cBonusEffect> effects_;
  cPoint barOrigin_{32.0f, 568.0f};
  bool effectsChanged_ = false;
  cResourceRef barBacking_;
  std::vector<cBarEntry> barEntries_;
  std::vector<cParticleEmitter*> finishedEmitters_;
  int16_t barIconSpeed_ = 0;
  int16_t bonusToyValue_ = 0;
  std::string awardTexts_[3] = {"Good", "Great", "Super"};
  cSoundEffect* soundEndBonus_ = nullptr;
  cSoundEffect* soundFree_ = nullptr;
  cSoundEffect* soundAwardGood_ = nullptr;
  cSoundEffect* soundAwardGreat_ = nullptr;
  cSoundEffect* soundAwardSuper_ = nullptr;
  cSoundEffect* soundSong_ = nullptr;
  int16_t auraSize_ = 0;
  int32_t score_ = 0;
  cPointValues points_;
  int32_t awardKind_ = 0;
  int16_t combo_ = 1;
  int16_t bedCellScore_ = 0;
  std::vector<cFloatingText> texts_;
  cPoint textOffset_{-10.0f, -50.0f};
  int16_t levelNumber_ = 0;
  bool usedDustbin_ = false;
  int16_t pendingEvent_ = 0;
  std::vector<cWaypoint*> path_;
  cWaypoint* waypoint_ = nullptr;
  int32_t state_ = kNannyIdle;
  int32_t direction_ = kFaceDown;
  cSprite* sprite_ = nullptr;
  std::vector<cNannyDecoration> decorations_;
  cResourceRef figures_[kFigureCount];
};
