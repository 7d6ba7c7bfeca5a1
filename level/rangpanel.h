#pragma once
// The score panel: a marker on a three-section scroller (goal, expert, master), the combo
// icon with its "*n" text, and the rank emblem that flies in with stars and a jingle.
#include <cstdint>
#include <string>

#include "engine/geometry.h"

class cParticleEmitter;
class cSoundEffect;
class cSprite;
class cText;

class cRangPanel {
 public:
  static constexpr const char* kFile = "Data/Objects/Panel.xml";

  cRangPanel();
  ~cRangPanel();
  cRangPanel(const cRangPanel&) = delete;
  cRangPanel& operator=(const cRangPanel&) = delete;

  // Reads kFile; false on a missing file, root or required attribute.
  bool Load();
  // New thresholds; combo, rank and animations back to rest, stars stopped and gone.
  void Reset(int32_t goal, int32_t expert, int32_t master);
  // Every frame, with the nanny's score, award kind and combo.
  void Update(int32_t score, int32_t awardKind, int16_t combo, bool tutorial);
  // Outside the tutorial: marker, combo, stars and rank.
  void Draw();
  // During the tutorial: only the combo icon and text.
  void DrawCombo();

  int16_t GetRank() const { return rank_; }
  bool IsRising() const { return rising_; }
  bool IsFalling() const { return falling_; }
  int32_t GetComboKind() const { return comboKind_; }
  int16_t GetComboCount() const { return comboCount_; }
  const std::string& GetComboString() const { return comboString_; }
  const cSprite* GetMarker() const { return marker_; }
  const cSprite* GetComboIcon() const { return comboIcon_; }
  const cText* GetComboText() const { return comboText_; }
  const cSprite* GetRankSprite() const { return rankSprite_; }
  const cParticleEmitter* GetStars() const { return stars_; }
  cPoint GetScrollerOrigin() const { return scrollerOrigin_; }

 private:
  void DrawComboParts();
  void RestRankSprite();
  void FollowRankSprite();

  int32_t lastScore_ = 0;
  int32_t goal_ = 0;
  int32_t expert_ = 0;
  int32_t master_ = 0;
  cSprite* marker_ = nullptr;
  cPoint scrollerOrigin_;
  int16_t goalMark_ = 10;
  int16_t expertMark_ = 10;
  int16_t masterMark_ = 10;
  cSprite* comboIcon_ = nullptr;
  cPoint comboTextPosition_;
  cText* comboText_ = nullptr;
  int32_t comboKind_ = 0;
  int16_t comboCount_ = 0;
  std::string comboString_;
  cSprite* rankSprite_ = nullptr;
  int16_t rank_ = 0;
  cPoint rankRest_;
  cPoint restScale_;
  cPoint startScale_;
  cPoint centreOffset_;
  float moveTime_ = 0.0f;
  float flashTime_ = 0.0f;
  float flashLength_ = 0.0f;
  int16_t rotations_ = 0;
  bool rising_ = false;
  bool falling_ = false;
  float animationTime_ = 0.0f;
  cParticleEmitter* stars_ = nullptr;
  cSoundEffect* goalSound_ = nullptr;
  cSoundEffect* expertSound_ = nullptr;
  cSoundEffect* masterSound_ = nullptr;
};
