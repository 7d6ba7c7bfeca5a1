#pragma once
// A baby bird: its file, its queue of wishes, its states with its parent and in a nest, its
// mood with hearts and the pulse of its mood icon, and its drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/moodheart.h"
#include "characters/wish.h"
#include "engine/geometry.h"
#include "graphics/resource.h"

class TiXmlDocument;
class cParent;
class cSoundEffect;
class cSprite;

enum eChildState : int32_t {
  kChildDrinking = 0,
  kChildEating = 1,
  kChildSleeping = 2,
  kChildWithParent = 3,
  kChildWalking = 4,
  kChildIdle = 5,
  kChildWish = 7,
  kChildCarried = 8,
};

// The pulse of a mood icon that changed: a swell, four swings and a settle, over 1.3 s.
// Shared with the parent; false once the pulse is over (icon back to scale 1, angle 0).
bool PulseMoodIcon(cSprite* icon, float& pulse, float seconds);
// The icon frame of a mood: 4 at 100 and above, else (mood / 20) mod 5.
int32_t MoodFrame(int32_t mood);
// Shared with the parent: opens the mood file into `document` (its other nodes stay readable)
// and makes the centred mood icon on `layer` from its MOOD node's Sprite, held in `anim`.
// Null, with the log line, when the file, the node or the Sprite is missing.
cSprite* LoadMoodIcon(TiXmlDocument& document, cResourceRef& anim, uint32_t layer);
// A mood moved by `delta`: at most 100, and at least 1 (a mood at 0 or below comes back at 1).
int16_t MovedMood(int16_t mood, int16_t delta);
// The hearts a mood rise of `delta` sends up from (x, y): one per 10 points, at least one.
void AddMoodHearts(std::vector<cMoodHeart>& hearts, cResourceRef* mood, int16_t delta, float x, float y);

class cChild {
 public:
  static constexpr float kPulseLength = 1.3f;  // seconds
  static constexpr int32_t kFadeMs = 500;

  cChild();
  ~cChild();
  cChild(const cChild&) = delete;
  cChild& operator=(const cChild&) = delete;

  // The KINDER file, then wishes.xml and mood.xml; state 3 on success.
  bool Load(const std::string& file);

  void SetParent(cParent* parent) { parent_ = parent; }
  cParent* GetParent() const { return parent_; }
  void SetMood(int16_t mood);
  int16_t GetMood() const { return mood_; }
  void ChangeMood(int16_t delta);
  void SetIndex(int16_t index);
  int16_t GetIndex() const { return index_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state);
  void Update();
  void Draw();
  void SetPosition(float x, float y, bool bubbleRight);
  void SetDepth(uint16_t orderKey);
  cPoint GetPosition() const { return position_; }
  cPoint GetSize() const { return size_; }
  bool IsBoy() const { return boy_; }
  // A caller that serves it sets its type to 0 and its shown flag to false.
  cWish* GetCurrentWish() { return &current_; }
  const std::vector<cWish>& GetWishQueue() const { return queue_; }
  void CapNextWishDelay();
  // Factors of 0 or below, or not finite, count as 1.0.
  void SetFactors(float decayDivisor, float sleepFactor);
  void SetBeingSungTo() { sungTo_ = true; }
  bool IsBeingSungTo() const { return sungTo_; }
  void SetHighlight(bool on);
  bool IsHighlighted() const { return highlight_; }
  void ShowSexIcon(bool show) { showSexIcon_ = show; }
  void ShowParentWish();
  void FadeWishBubble();
  void UpdateWishFade();
  void DrawWishFade();
  void SetColor(uint32_t argb);
  int16_t TakeEvent(uint16_t kind);

  // Read-outs for the nest, the nanny and tests.
  int32_t GetStateTime() const { return stateTime_; }
  int32_t GetServeTime() const { return serveTime_; }
  int32_t GetServeLength() const { return serveLength_; }
  float GetPulse() const { return pulse_; }
  const std::vector<cMoodHeart>& GetHearts() const { return hearts_; }
  const cSprite* GetFadingBubble() const { return fadingBubble_; }
  int32_t GetFadeInTime() const { return fadeInTime_; }
  int32_t GetFadeOutTime() const { return fadeOutTime_; }
  int32_t GetEatTime() const { return eatTime_; }
  int32_t GetDrinkTime() const { return drinkTime_; }
  int32_t GetSleepTime() const { return sleepTime_; }
  cSprite* GetSprite() const { return sprite_; }
  const cSprite* GetHighlightSprite() const { return highlightSprite_; }
  const cSprite* GetMoodIcon() const { return moodIcon_; }
  const cSprite* GetSexIcon() const { return sexIcon_; }
  const cSprite* GetFoodSprite() const { return foodSprite_; }
  const cSprite* GetWaterSprite() const { return waterSprite_; }
  const cSprite* GetWaitBubble() const { return waitBubble_; }

 private:
  enum eAnim : int32_t { kNormal, kEvil, kCry, kEat, kDrink, kSleep, kMove, kMoveL, kAnimCount };

  bool LoadKinderFile(const std::string& file);
  bool LoadWishes();
  bool LoadMood();
  void ReleaseAll();

  void ShowAnim(int32_t anim, bool withHighlight);
  // Above 25 normal, 1 to 25 unhappy, 0 crying.
  int32_t AnimByMood() const;
  void PlaceSprite();
  // The old bubble goes (ending its fade); the front of the queue becomes current, state 7.
  void TakeFrontWish();
  void DeleteCurrentBubble();
  void StartNextWish();
  void RunOutPlayWish();
  void UpdateWish(int32_t ms, int32_t frameBefore);
  void FinishService(int32_t ms, int32_t length, cSprite* picture, int16_t event);
  void AdvanceFade(int32_t ms);
  void DecayMood(int32_t ms, int32_t frameBefore);
  void DropQueueForParent();
  void StartPulse();
  void StopPulse();
  void PlaceBubble(cSprite* bubble);
  void Play(cSoundEffect* sound);

  int32_t stateTime_ = 0;
  int32_t moodTime_ = 0;
  int32_t state_ = kChildWithParent;
  int16_t mood_ = 100;
  int32_t moodStep_ = 10000;
  cPoint heartOffset_;
  float pulse_ = 0.0f;
  int32_t serveTime_ = 0;
  int32_t serveLength_ = 10000;
  std::vector<cMoodHeart> hearts_;
  int32_t eatTime_ = 5000;
  int32_t drinkTime_ = 4000;
  int32_t sleepTime_ = 10000;
  float decayDivisor_ = 1.0f;
  float sleepFactor_ = 1.0f;
  cParent* parent_ = nullptr;
  bool boy_ = true;
  int16_t index_ = 0;
  cWish current_;
  std::vector<cWish> queue_;
  int32_t fadeInTime_ = 0;
  int32_t fadeOutTime_ = 0;
  // The current wish's own bubble while it fades; cleared when that bubble is deleted.
  cSprite* fadingBubble_ = nullptr;
  int16_t pendingEvent_ = 0;
  cPoint size_;
  cPoint position_;
  bool bubbleRight_ = true;
  bool showSexIcon_ = false;
  bool sungTo_ = false;
  bool highlight_ = false;
  cSprite* highlightSprite_ = nullptr;
  cSprite* sprite_ = nullptr;
  cResourceRef anims_[kAnimCount];
  cResourceRef moodAnim_;
  cSprite* moodIcon_ = nullptr;
  cSprite* sexIcon_ = nullptr;
  cSprite* foodSprite_ = nullptr;
  cSprite* waterSprite_ = nullptr;
  cSprite* waitBubble_ = nullptr;
  cPoint foodOffset_;
  cSoundEffect* soundMoodDown_ = nullptr;
  cSoundEffect* soundMoodUp_ = nullptr;
  cSoundEffect* soundWishAppear_ = nullptr;
  cSoundEffect* soundCry_ = nullptr;
  int32_t cryInterval_ = 5000;
  int32_t cryTime_ = 0;
};
