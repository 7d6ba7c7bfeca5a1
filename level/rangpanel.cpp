/*
 * Shows the player's progress towards three score goals: a marker sliding along a scale, a combo
 * icon and counter, and a rank sprite that is animated when the rank changes. Load reads the
 * layout, Reset sets the thresholds, and Update compares the score, award and combo with the
 * stored ones and reacts to differences. A rank change starts either the rising or the falling
 * animation, never both, and the two share animationTime_. The star emitter runs alongside them
 * and follows the rank sprite.
 */
#include "level/rangpanel.h"

#include <cmath>

#include <tinyxml.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "graphics/font.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "platform/runtime.h"

namespace {
constexpr uint32_t kLayer = 1;
constexpr uint16_t kOrder = 30;
constexpr uint32_t kComboColor = 0xFFFFFF00u;
constexpr uint8_t kEmitting = 1;

// Every integer of the file is required; false leaves `out` as it was.
bool ReadInts(const TiXmlElement* element, std::initializer_list<std::pair<const char*, int*>> fields) {
  if (!element) return false;
  // Reading stops at the first bad field; those before it are already written, which is why Load
  // reads into locals.
  for (const auto& field : fields) {
    if (!platform::ParseInt(element->Attribute(field.first), *field.second)) return false;
  }
  return true;
}

cSprite* MakeSprite(const TiXmlElement* element, float x, float y) {
  auto* sprite = new cSprite;
  const char* file = element->Attribute("Sprite");
  sprite->Load(file ? file : "");
  sprite->CenterOrigin();
  sprite->SetPositionXY(x, y);
  sprite->layerId = kLayer;
  sprite->item.orderKey = kOrder;
  return sprite;
}

// `missing` is a log format with one %s for the file name. A panel without a jingle is still
// valid: null is stored and Update skips the playing.
cSoundEffect* LoadJingle(const TiXmlElement* element, const char* attribute, const char* missing) {
  const char* file = element->Attribute(attribute);
  if (!file) {
    LOG_WARNING(missing, cRangPanel::kFile);
    return nullptr;
  }
  return new cSoundEffect(file, 32);
}

// A pixel size over the sprite's own; a sprite of no size keeps its scale.
float ScaleFor(int pixels, float size) { return size > 0.0f ? static_cast<float>(pixels) / size : 1.0f; }

// From `from` pixels, `part` of the way to `to`. A section with no length leaves the marker
// at its start instead of dividing by it.
int32_t Along(int32_t from, int32_t to, int64_t done, int64_t length) {
  // For example, from 100 to 180 with 500 of 1000 points done gives 140. The product is taken in
  // 64 bits, so large scores do not overflow it.
  if (length <= 0) return from;
  return from + static_cast<int32_t>(static_cast<int64_t>(to - from) * done / length);
}

// Rises from 0 to 1 and falls back again every two half-blinks.
float Blink(float t, float halfBlink) {
  // With a half-blink of 0.2 s, t = 0.1 gives 0.5, 0.2 gives 1, 0.3 gives 0.5 and 0.4 gives 0. A
  // zero, negative or NaN length means no blinking, so the sprite stays opaque.
  if (!(halfBlink > 0.0f)) return 1.0f;
  const float u = t / halfBlink;
  const float k = std::trunc(u);
  return static_cast<int64_t>(k) % 2 == 0 ? u - k : k + 1.0f - u;
}
}  // namespace

cRangPanel::cRangPanel() {
  stars_ = new cParticleEmitter("Data/Gfx/Animations/Effects/star.ani", 500);
  stars_->layer = kLayer;
  stars_->item.vertexFormat = &AdditiveFormat;
  stars_->item.orderKey = kOrder;
  stars_->lifetime = 3.0f;
  stars_->rate = 25;
  stars_->endless = true;
  stars_->fixedVelocity = cPoint{0.0f, 0.0f};
  SetSparkleColors(stars_->colorTrack);
  stars_->state = cParticleEmitter::kStopped;
}

cRangPanel::~cRangPanel() {
  delete marker_;
  delete comboIcon_;
  delete comboText_;
  delete rankSprite_;
  delete stars_;
  delete goalSound_;
  delete expertSound_;
  delete masterSound_;
}

bool cRangPanel::Load() {
  TiXmlDocument document;
  if (!LoadXml(&document, kFile)) {
    LOG_INFO("Can't open XML file with panel %s", kFile);
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("PANEL");
  if (!root) {
    LOG_INFO("Can't find XML PANEL tag in %s", kFile);
    return false;
  }
  const TiXmlElement* scroller = root->FirstChildElement("SCROLLER");
  const TiXmlElement* combo = root->FirstChildElement("COMBO");
  const TiXmlElement* rang = root->FirstChildElement("RANG");
  int sx = 0, sy = 0, goalWidth = 0, expertWidth = 0, masterWidth = 0;
  int multX = 0, multY = 0, cx = 0, cy = 0;
  int rx = 0, ry = 0, widthTo = 0, heightTo = 0, widthFrom = 0, heightFrom = 0;
  int moveTime = 0, rotations = 0, flashTime = 0;
  // Everything is checked before anything changes, so a bad file leaves the panel as it was.
  if (!ReadInts(scroller, {{"X", &sx}, {"Y", &sy}, {"GoalWidth", &goalWidth}, {"ExpertWidth", &expertWidth},
                           {"MasterWidth", &masterWidth}}) ||
      !ReadInts(combo, {{"MultX", &multX}, {"MultY", &multY}, {"X", &cx}, {"Y", &cy}}) ||
      !ReadInts(rang, {{"X", &rx}, {"Y", &ry}, {"WidthTo", &widthTo}, {"HeightTo", &heightTo},
                       {"WidthFrom", &widthFrom}, {"HeightFrom", &heightFrom}, {"MoveTime", &moveTime},
                       {"Rotations", &rotations}, {"FlashTime", &flashTime}}))
    return false;

  scrollerOrigin_ = cPoint{static_cast<float>(sx), static_cast<float>(sy)};
  // Each sum is kept in 16 bits.
  goalMark_ = static_cast<int16_t>(goalWidth);
  // The marks are running sums: widths 100, 80 and 60 give 100, 180 and 240 pixels from the
  // scroller's origin.
  expertMark_ = static_cast<int16_t>(static_cast<int64_t>(goalWidth) + expertWidth);
  masterMark_ = static_cast<int16_t>(static_cast<int64_t>(goalWidth) + expertWidth + masterWidth);
  delete marker_;
  marker_ = MakeSprite(scroller, scrollerOrigin_.x, scrollerOrigin_.y);

  comboTextPosition_ = cPoint{static_cast<float>(multX), static_cast<float>(multY)};
  delete comboIcon_;
  comboIcon_ = MakeSprite(combo, static_cast<float>(cx), static_cast<float>(cy));
  if (!comboText_) {
    comboText_ = new cText;
    comboText_->Init("def14", 10, kOrder, kLayer);
    comboText_->shadow = true;
    comboText_->SetCapacity(10);
  }

  rankRest_ = cPoint{static_cast<float>(rx), static_cast<float>(ry)};
  delete rankSprite_;
  rankSprite_ = MakeSprite(rang, rankRest_.x, rankRest_.y);
  const cPoint size = rankSprite_->GetSize();
  restScale_ = cPoint{ScaleFor(widthTo, size.x), ScaleFor(heightTo, size.y)};
  startScale_ = cPoint{ScaleFor(widthFrom, size.x), ScaleFor(heightFrom, size.y)};
  rankSprite_->SetScale(restScale_);
  moveTime_ = static_cast<float>(moveTime) / 1000.0f;
  rotations_ = static_cast<int16_t>(rotations);
  flashTime_ = static_cast<float>(flashTime) / 1000.0f;
  // Five half-blinks: the odd number ends the blink curve at full opacity instead of at zero.
  flashLength_ = 5.0f * flashTime_;
  // Vector from the resting place to the point (400, 300): a rest at (700, 100) gives (-300, 200).
  centreOffset_ = cPoint{400.0f - rankRest_.x, 300.0f - rankRest_.y};

  delete goalSound_;
  delete expertSound_;
  delete masterSound_;
  goalSound_ = LoadJingle(rang, "SoundGoal", "Sound Goal from RangPanel Not Loaded %s");
  expertSound_ = LoadJingle(rang, "SoundExpert", "Sound Expert from RangPanel Not Loaded %s");
  masterSound_ = LoadJingle(rang, "SoundMaster", "Sound Master from RangPanel Not Loaded %s");
  return true;
}

// Restores the resting size, place and angle. Besides ending an animation, it cuts short a rise in
// progress when Reset or a drop in rank interrupts it.
void cRangPanel::RestRankSprite() {
  if (!rankSprite_) return;
  rankSprite_->SetScale(restScale_);
  rankSprite_->CenterOrigin();
  rankSprite_->SetPosition(rankRest_);
  rankSprite_->SetAngle(0.0f);
}

// Update tests these thresholds from the top down, so they are expected in ascending order. Both
// animations are cancelled, and the rank returns to 0 without a falling animation.
void cRangPanel::Reset(int32_t goal, int32_t expert, int32_t master) {
  goal_ = goal;
  expert_ = expert;
  master_ = master;
  comboKind_ = 0;
  comboCount_ = 0;
  rank_ = 0;
  rising_ = false;
  falling_ = false;
  animationTime_ = 0.0f;
  if (rankSprite_) rankSprite_->animator.frame = 0;
  RestRankSprite();
  // Stopped too: an emission a rank change started would sparkle on over the next level.
  stars_->Clear();
  stars_->state = cParticleEmitter::kStopped;
}

void cRangPanel::Update(int32_t score, int32_t awardKind, int16_t combo, bool tutorial) {
  int16_t rank = rank_;
  if (score != lastScore_) {
    lastScore_ = score;
    int32_t offset = 0;
    // Highest threshold first, so a score that jumps past several goes straight to the top rank it
    // reaches, with one animation and at most one jingle. At or above master the marker stops at
    // the last mark.
    if (score >= master_) {
      offset = masterMark_;
      rank = 3;
    } else if (score >= expert_) {
      offset = Along(expertMark_, masterMark_, int64_t{score} - expert_, int64_t{master_} - expert_);
      rank = 2;
    } else if (score >= goal_) {
      offset = Along(goalMark_, expertMark_, int64_t{score} - goal_, int64_t{expert_} - goal_);
      rank = 1;
    } else {
      offset = Along(0, goalMark_, score, goal_);
      rank = 0;
    }
    if (marker_) marker_->SetPositionXY(scrollerOrigin_.x + static_cast<float>(offset), scrollerOrigin_.y);
  }

  if (awardKind != comboKind_) {
    comboKind_ = awardKind;
    // Kinds 1 to 6 use frames 0 to 5; kind 0 hides the icon in DrawComboParts.
    if (comboIcon_ && awardKind >= 1 && awardKind <= 6) comboIcon_->animator.frame = awardKind - 1;
  }

  if (combo != comboCount_) {
    comboCount_ = combo;
    // A count of 3 prints "*3". For 1 or less the old text is left in place, as DrawComboParts
    // does not draw it.
    if (combo > 1) {
      comboString_ = "*" + std::to_string(combo);
      if (comboText_) {
        comboText_->Clear();
        comboText_->Print(comboTextPosition_, kComboColor, comboString_);
      }
    }
  }

  if (rank != rank_) {
    if (rank > rank_) {
      rising_ = true;
      falling_ = false;
      if (rankSprite_) {
        rankSprite_->SetScale(startScale_);
        rankSprite_->CenterOrigin();
        rankSprite_->SetPosition(cPoint{rankRest_.x + centreOffset_.x, rankRest_.y + centreOffset_.y});
        rankSprite_->SetAngle(0.0f);
      }
      if (!tutorial) {
        cSoundEffect* jingle = rank == 1 ? goalSound_ : rank == 2 ? expertSound_ : rank == 3 ? masterSound_ : nullptr;
        if (jingle) jingle->Play();
      }
    } else {
      rising_ = false;
      falling_ = true;
      // A fall blinks in place, so a rise caught midway is first put back at rest.
      RestRankSprite();
    }
    animationTime_ = 0.0f;
    rank_ = rank;
    // The rank is also the frame number; frame 0 is not seen, because Draw hides the sprite at
    // rank 0.
    if (rankSprite_) rankSprite_->animator.frame = rank;
    stars_->remaining = 0.0f;
    stars_->state = kEmitting;
  }

  const float frameSeconds = static_cast<float>(FrameTimer.FrameSeconds());
  if (rising_) {
    const float t = animationTime_;
    if (t <= flashLength_) {
      if (rankSprite_) rankSprite_->SetAlpha(Blink(t, flashTime_));
    } else if (rankSprite_) {
      // p is the finished share of the move and stays at or below 1, since the animation ends once
      // the time passes flash plus move. With a 1 s flash, a 2 s move and t = 2, p is 0.5: half
      // the offset is left and, with 2 rotations, the angle is -360.
      const float p = moveTime_ > 0.0f ? (t - flashLength_) / moveTime_ : 1.0f;
      rankSprite_->SetScale(cPoint{startScale_.x - (startScale_.x - restScale_.x) * p,
                                   startScale_.y - (startScale_.y - restScale_.y) * p});
      rankSprite_->CenterOrigin();
      rankSprite_->SetPosition(
          cPoint{rankRest_.x + (1.0f - p) * centreOffset_.x, rankRest_.y + (1.0f - p) * centreOffset_.y});
      rankSprite_->SetAngle(-360.0f * static_cast<float>(rotations_) * p);
    }
    animationTime_ += frameSeconds;
    if (animationTime_ > moveTime_ + flashLength_) {
      rising_ = false;
      RestRankSprite();
      animationTime_ = 0.0f;
      // Stars already emitted live on, as the emitter is still updated and drawn after it stops.
      stars_->state = cParticleEmitter::kStopped;
    }
  }
  if (falling_) {
    if (rankSprite_) rankSprite_->SetAlpha(Blink(animationTime_, flashTime_));
    animationTime_ += frameSeconds;
    if (animationTime_ > flashLength_) {
      falling_ = false;
      RestRankSprite();
      animationTime_ = 0.0f;
      stars_->state = cParticleEmitter::kStopped;
    }
  }
  if ((rising_ || falling_) && rankSprite_) FollowRankSprite();
  stars_->Update();
}

// Spreads the stars over the rank sprite's current area, given relative to its position: a size of
// 100 with origin 50 at scale 0.5 gives a corner at -25 and an extent of 50. The caller must make
// sure rankSprite_ is not null.
void cRangPanel::FollowRankSprite() {
  const cPoint scale = rankSprite_->GetScale();
  const cPoint origin = rankSprite_->GetOrigin();
  const cPoint size = rankSprite_->GetSize();
  stars_->position = rankSprite_->GetPosition();
  stars_->spawnMode = cParticleEmitter::kInRectangle;
  stars_->spawnA = -origin.x * scale.x;
  stars_->spawnB = -origin.y * scale.y;
  stars_->spawnC = size.x * scale.x;
  stars_->spawnD = size.y * scale.y;
}

void cRangPanel::DrawComboParts() {
  if (comboKind_ != 0 && comboIcon_) comboIcon_->Draw();
  if (comboCount_ > 1 && comboText_) comboText_->Draw();
}

void cRangPanel::Draw() {
  if (marker_) marker_->Draw();
  DrawComboParts();
  stars_->Draw();
  if (rank_ >= 1 && rankSprite_) rankSprite_->Draw();
}

void cRangPanel::DrawCombo() { DrawComboParts(); }
