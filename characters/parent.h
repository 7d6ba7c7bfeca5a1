#pragma once
// A bird parent: brings its baby birds to a give point, waits there while its mood falls,
// walks off, and comes back to a take point to fetch them. The parent owns its children; the
// parent cell that seats it updates and draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/moodheart.h"
#include "engine/geometry.h"
#include "graphics/resource.h"

class cChild;
class cSoundEffect;
class cSprite;

enum eParentState : int32_t {
  kParentNotArrived = 0,
  kParentArrived = 1,
  kParentAtGive = 2,
  kParentGone = 3,
  kParentAway = 4,
  kParentComing = 5,
  kParentAtTake = 6,
  kParentGoneWithChildren = 7,
  kParentDone = 8,
};

class cParent {
 public:
  cParent();
  ~cParent();
  cParent(const cParent&) = delete;
  cParent& operator=(const cParent&) = delete;

  // The parent file, then (when asked) its KINDER children, mood.xml and Parentcell.xml.
  bool Load(const std::string& file, bool readChildren);
  // Owned from now on.
  void AddChild(cChild* child);
  // Child j gets index i * 10 + j.
  void SetIndex(int16_t index);
  void SetMood(int16_t mood);
  int16_t GetMood() const { return mood_; }
  void SetArrivalTime(int32_t ms) { arrivalTime_ = ms; }
  // Only while not arrived: counts towards the arrival time, then state 1.
  void TickArrival();
  int32_t GetState() const { return state_; }
  void SetState(int32_t state);
  void Update();
  void Draw();
  // (x, y) is the point's corner; the sprite offset is added. True when all children are back.
  bool SetPosition(float x, float y);
  bool LayoutChildren();
  // Width of the parent plus every child, and the parent's height.
  cPoint GetGroupWidth() const;
  // Where the parent's score texts start.
  cPoint GetTextPoint() const;
  bool IsFacingRight() const { return facingRight_; }
  bool IsAtPoint() const { return atPoint_; }
  // The children still beside it when it left the give point; cleared by the call.
  int16_t TakeGivenCount();
  int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
  cChild* GetChild(int32_t index) const { return children_[static_cast<size_t>(index)]; }
  // Children standing beside it (state 3).
  int16_t CountChildrenWaiting() const;
  // The first child standing beside it whose box holds the point, edges included.
  cChild* ChildAt(float x, float y) const;
  // Only while it stands at its point.
  void SetHighlight(bool on);
  bool IsHighlighted() const { return highlight_; }
  // Children in the nursery: not beside it, not walking, not carried.
  void SetNurseryChildrenHighlight(bool on);
  void SetWaitingChildrenHighlight(bool on);
  void PlayReactionSound(bool leaving);
  // Its mood ran out, or a child wishes to go home.
  bool WantsChildrenBack() const;
  void ShowChildrenParentWish();
  bool HasChildMoodBelow(int16_t mood) const;
  // Children waiting with a sleep wish fall asleep; their positions go to `points` when given.
  int16_t PutWishingChildrenToSleep(std::vector<cPoint>* points);
  // Kept within 1..100; a gain sends hearts and plays its sound.
  void ChangeMood(int16_t delta);
  // The mood decay runs this many times slower; 0 or less, or not finite, counts as 1.
  void SetAuraFactor(float factor);
  void SetColor(uint32_t argb);

  cPoint GetPosition() const { return position_; }
  cPoint GetSize() const { return cPoint{width_, height_}; }
  cPoint GetWalkTarget() const { return target_; }
  int16_t GetSpeed() const { return speed_; }
  float GetAuraFactor() const { return decayDivisor_; }
  size_t GetHeartCount() const { return hearts_.size(); }
  cSprite* GetSprite() const { return sprite_; }
  cSprite* GetMoodIcon() const { return moodIcon_; }

 private:
  enum eAnim : int32_t { kStand, kEvil, kWalkRight, kWalkLeft, kAnimCount };
  enum eSound : int32_t { kIn, kNormalOut, kBadOut, kGetChild, kMoodUp, kMoodDown, kSoundCount };

  bool LoadParentFile(const std::string& file, bool readChildren);
  bool LoadMood();
  bool LoadSpeed();
  void ReleaseAll();

  void ShowAnim(int32_t anim, bool withHighlight);
  void ShowAnimByMood();
  // Places the group with the offset taken off the position.
  void Replace();
  void StartWalkIn(float groupWidth);
  void StartWalkOut(float targetX);
  // True on the frame the walk ends.
  bool Walk(float seconds);
  void DecayMood(int32_t ms, int32_t step, bool atGive);
  void SetIconFrame(int32_t frame);
  // The pulse of the mood icon, with the mood-down sound.
  void StartPulse();
  // Children walking beside it stand still.
  void StandChildrenUp();
  void UpdateChildrenWithIt();
  float FirstChildWidth() const;
  float SpriteFrameHeight() const;
  void PlaySound(int32_t sound);

  int16_t mood_ = 100;
  int32_t giveStep_ = 0;
  int32_t takeStep_ = 0;
  cPoint heartOffset_;
  float pulse_ = 0.0f;
  std::vector<cMoodHeart> hearts_;
  std::vector<cChild*> children_;
  int16_t leftCount_ = 0;
  int32_t state_ = kParentNotArrived;
  int32_t arrivalTime_ = 0;
  int32_t clock_ = 0;
  float width_ = 0.0f;
  float height_ = 0.0f;
  cPoint position_;
  cPoint offset_;
  cPoint target_;
  bool facingRight_ = false;
  bool atPoint_ = false;
  float decayDivisor_ = 1.0f;
  bool highlight_ = false;
  cSprite* highlightSprite_ = nullptr;
  int16_t speed_ = 50;
  cSprite* sprite_ = nullptr;
  cResourceRef anims_[kAnimCount];
  cSprite* moodIcon_ = nullptr;
  cResourceRef moodAnim_;
  cSoundEffect* sounds_[kSoundCount] = {};
};
