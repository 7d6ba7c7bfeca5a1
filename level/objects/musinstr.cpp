/*
 * Runs a song on the level: the nanny starts it, it plays for her lullaby time, and then the
 * instrument refuses her until a rest has passed. Two numbers hold the whole cycle. While
 * playTime_ is above zero timer_ counts up towards it; afterwards timer_ counts down from
 * timeout_. Interact starts the cycle, Update moves it on and swaps the animations, and TakeEvent
 * hands out the song's event. Load has to succeed first, since sprites, sounds and waypoint come
 * only from it.
 */
#include "level/objects/musinstr.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>

#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/objects/objectfile.h"
#include "level/objects/rectpick.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kLayer = 8;
constexpr uint16_t kEventKind = 3;
}  // namespace

cMusInstr::cMusInstr() = default;

cMusInstr::~cMusInstr() {
  // The sprites show the handles; they go first.
  delete sprite_;
  delete highlight_;
  idle_.ReleaseAnimation();
  playing_.ReleaseAnimation();
  delete soundPlay_;
  delete soundNoPlay_;
}

bool cMusInstr::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "MUSINSTR", "music instrument");
  if (!root) return false;
  offsetX_ = x;
  offsetY_ = y;
  // The rect, both file names and the direction are read before anything is freed, so a file that
  // fails here leaves the earlier sprites, sounds and rect_ standing.
  cRect rect;
  const char* idleFile = root->Attribute("Sprite");
  const char* playFile = root->Attribute("SpritePlay");
  if (!ReadObjectRect(root, x, y, rect) || !idleFile ||
      !playFile)
    return false;
  eDirection facing = eDirection::Down;
  if (!ReadRequiredWaypointDir(root, file.c_str(), nullptr, facing)) return false;
  rect_ = rect;

  delete sprite_;
  delete highlight_;
  idle_.ReleaseAnimation();
  playing_.ReleaseAnimation();
  idle_.AcquireAnimation(idleFile);
  playing_.AcquireAnimation(playFile);
  sprite_ = new cSprite;
  highlight_ = new cSprite;
  for (cSprite* s : {sprite_, highlight_}) {
    s->SetAnimation(&idle_);
    s->SetPositionXY(x, y);
    s->layerId = kLayer;
  }
  sprite_->item.orderKey = OrderKeyForY(y);
  // One less than the sprite's key, so the two never tie.
  highlight_->item.orderKey = static_cast<uint16_t>(OrderKeyForY(y) - 1);
  MakeHighlight(*highlight_);
  timeout_ = GetXmlInt(root, "Timeout", kDefaultTimeout);
  timer_ = 0;
  playTime_ = 0;

  delete soundPlay_;
  delete soundNoPlay_;
  soundPlay_ = LoadSoundOrWarn(root, "SoundPlay", "Sound Play from MusInstr Not Loaded %s", file);
  soundNoPlay_ = LoadSoundOrWarn(root, "SoundNoPlay", "Sound NoPlay from MusInstr Not Loaded %s", file);

  // The level owns the node from here on; a second load turns the same node.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(facing);

  ReadTips({{"TOPARENT", &tipToParent_}, {"OFTENUSE", &tipOftenUse_}});
  return true;
}

// Rewinds before switching, so the new animation starts at its first frame and not where the old
// one stood. The highlight is left on idle_.
void cMusInstr::Show(cResourceRef* animation) {
  if (!sprite_) return;
  sprite_->animator.frame = 0;
  sprite_->animator.accumulatedMs = 0;
  sprite_->SetAnimation(animation);
}

bool cMusInstr::Interact(cNanny* nanny) {
  if (!nanny) return false;
  // A song that has not yet seen a frame counts as playing too.
  const char* refusal = nanny->TakeChild(false) ? tipToParent_.c_str()
                        : playTime_ > 0 || timer_ > 0 ? tipOftenUse_.c_str()
                                                      : nullptr;
  if (refusal) {
    ShowRefusalTip(refusal, soundNoPlay_);
    nanny->SetState(kNannyIdle);
    return false;
  }
  const bool facesRight = waypoint_ && waypoint_->GetDirection() == eDirection::Right;
  // Only a Right waypoint passes false; the other directions, and no waypoint at all, pass true.
  nanny->SetActionAnim(!facesRight);
  nanny->SetLullabyChild(nullptr);
  nanny->SetState(kNannyAction);
  // A nanny without a lullaby time still gets one frame of song, so the instrument rests.
  playTime_ = std::max(1, nanny->GetLullabyTime());
  Show(&playing_);
  // The rest can leave timer_ a little below zero; the song must count from 0.
  timer_ = 0;
  PlaySound(soundPlay_);
  pendingEvent_ = kEventPlayed;
  return true;
}

void cMusInstr::Update() {
  const int32_t ms = FrameTimer.FrameMs();
  if (playTime_ > 0) {
    // Summed in 64 bits and clamped, because a huge frame would otherwise overflow the int.
    const int64_t sum = static_cast<int64_t>(timer_) + ms;
    timer_ = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    // With a play time of 3000 and frames of 16 ms the song ends on frame 188, at 3008. From there
    // timer_ changes its role and holds the rest still to go.
    if (timer_ > playTime_) {
      Show(&idle_);
      playTime_ = 0;
      timer_ = timeout_;
    }
  } else if (timer_ >= 0) {
    // This may end below zero, and the next frame brings it back to 0. Interact refuses only above
    // zero, so both values mean ready.
    timer_ -= ms;
  } else {
    timer_ = 0;
  }
  if (sprite_) sprite_->animator.Update();
}

cCell* cMusInstr::Pick(float x, float y, uint16_t* code) { return PickRect(this, rect_, x, y, code); }

bool cMusInstr::IsActive(cNanny*) { return active_; }

void cMusInstr::Draw() {
  if (sprite_) sprite_->Draw();
  if (hovered_ && highlight_) highlight_->Draw();
}

void cMusInstr::CollectObjects(std::vector<cCell*>& list) { list.push_back(this); }

bool cMusInstr::Hover(float x, float y, cNanny*) {
  hovered_ = rect_.Contains(x, y) ? 1 : 0;
  return hovered_ != 0;
}

bool cMusInstr::SetActiveFor(uint16_t action) {
  // Set afresh on each call, so any other action turns the instrument off again.
  active_ = action == kAction || action == kAnyAction;
  return active_;
}

int16_t cMusInstr::TakeEvent(uint16_t kind) {
  // A different kind leaves the event pending for a later call with the right one.
  if (kind != kEventKind) return 0;
  const int16_t code = pendingEvent_;
  pendingEvent_ = 0;
  return code;
}

void cMusInstr::SetAlpha(float alpha) {
  // Ignored until SetFadeable(true); SetColor has no such gate.
  if (fadeable_ && sprite_) sprite_->SetAlpha(alpha);
}

void cMusInstr::SetFadeable(bool fadeable) { fadeable_ = fadeable ? 1 : 0; }

void cMusInstr::SetColor(uint32_t argb) {
  if (sprite_) sprite_->SetColor(argb);
}
