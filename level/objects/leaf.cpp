/*
 * Runs a leaf through a repeating cycle: waiting out of the list, falling, lying on the ground,
 * taken. IsPush counts the wait and starts the fall, Update moves the sprite down until it lands,
 * Interact gives the leaf to the nanny, and IsReturn then sends it back to waiting. The stage is
 * held in InList, landed_ and respawnDue_ together, so a change to one of them has to fit the
 * other two.
 */
#include "level/objects/leaf.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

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
#include "level/objects/objectparts.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kGroundLayer = 12;
constexpr uint32_t kFallLayer = 8;
constexpr uint32_t kShadowColor = 0xFF000000u;
constexpr float kShadowAlpha = 0.3f;
constexpr int16_t kEventTaken = 303;
}  // namespace

cLeaf::cLeaf() = default;

cLeaf::~cLeaf() {
  DeleteSprites();
  delete soundGet_;
  delete soundNoGet_;
}

// Goes through the addresses of the members so that each is nulled as well; Load depends on this
// when it runs a second time.
void cLeaf::DeleteSprites() {
  for (cSprite** sprite : {&ground_, &falling_, &shadow_, &hint_, &highlight_}) {
    delete *sprite;
    *sprite = nullptr;
  }
}

bool cLeaf::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "LIST", "leaf");
  if (!root) return false;
  offsetX_ = x;
  groundY_ = y;
  cRect rect;
  int xHint = 0;
  int yHint = 0;
  const char* spriteFile = root->Attribute("Sprite");
  const char* fallFile = root->Attribute("SpriteFall");
  if (!ReadObjectRect(root, x, y, rect) ||
      !ReadRequiredInt(root, "XHint", xHint) || !ReadRequiredInt(root, "YHint", yHint) || !spriteFile ||
      !fallFile)
    return false;
  eDirection facing = eDirection::Down;
  if (!ReadRequiredWaypointDir(root, file.c_str(), nullptr, facing)) return false;
  rect_ = rect;
  interval_ = GetXmlInt(root, "Interval", kDefaultInterval);

  // Comes after all required attributes have been read, so a rejected file does not cost a loaded
  // leaf its sprites.
  DeleteSprites();
  // Each sprite is centred here by putting its origin at half its own width. For a rect from 100
  // to 160 the middle is 130, and a sprite 40 wide covers 110 to 150. The size is known only after
  // the sprite's Load.
  const float middle = rect_.left + (rect_.right - rect_.left) * 0.5f;
  auto place = [&](cSprite*& sprite, const char* name, uint32_t layer, uint16_t order) {
    sprite = new cSprite;
    sprite->Load(name);
    sprite->SetOriginXY(sprite->GetSize().x * 0.5f, 0.0f);
    sprite->SetPositionXY(middle, groundY_);
    sprite->layerId = layer;
    sprite->item.orderKey = order;
  };
  const uint16_t order = OrderKeyForY(groundY_);
  place(ground_, spriteFile, kGroundLayer, order);
  place(highlight_, spriteFile, kGroundLayer, static_cast<uint16_t>(order - 1));
  MakeHighlight(*highlight_);
  place(falling_, fallFile, kFallLayer, 0);
  // The shadow is the falling picture tinted black, standing at the ground position while the
  // other one comes down.
  place(shadow_, fallFile, kGroundLayer, order);
  shadow_->SetColor(kShadowColor);

  hintShown_ = 0;
  hint_ = MakeHintSprite(root->Attribute("SpriteHint"), static_cast<float>(static_cast<int64_t>(x) + xHint),
                         static_cast<float>(static_cast<int64_t>(y) + yHint));
  if (!hint_) {
    LOG_WARNING("The leaf file %s has no SpriteHint: the leaf shows no hint", file.c_str());
  }

  delete soundGet_;
  delete soundNoGet_;
  soundGet_ = LoadSoundOrWarn(root, "SoundGet", "Sound Get from Leaf Not Loaded %s", file);
  soundNoGet_ = LoadSoundOrWarn(root, "SoundNoGet", "Sound NoGet from Leaf Not Loaded %s", file);

  // The level owns the node from here on; a second load turns the same node.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(facing);

  ReadTips({{"TOPARENT", &tipToParent_}, {"OCCUPIED", &tipOccupied_}});
  return true;
}

// ---- the spawn and fall cycle ----

bool cLeaf::IsPush() {
  if (InList) {
    LOG_INFO("Wrong function call IsPush in cLeaf");
    return false;
  }
  elapsed_ += FrameTimer.FrameMs();
  if (respawnDue_ == -1) respawnDue_ = interval_;
  if (respawnDue_ > elapsed_) return false;
  landed_ = 0;
  InList = 1;
  if (falling_) falling_->SetPositionXY(falling_->GetPosition().x, groundY_ - kFallHeight);
  if (shadow_) shadow_->SetAlpha(0.0f);
  return true;
}

bool cLeaf::IsReturn() {
  if (!InList) {
    LOG_INFO("Wrong function call IsReturn in cLeaf");
    return false;
  }
  // Only a taken leaf passes: Interact clears landed_ and sets the due time to -1. A falling leaf
  // still has its due time, and a lying one has landed_ set.
  if (landed_ || respawnDue_ != -1) return false;
  elapsed_ = 0;
  landed_ = 0;
  InList = 0;
  respawnDue_ = interval_;
  return true;
}

// Reports a landing once: reading clears the mark, so a second call returns false until the leaf
// lands again.
bool cLeaf::TakeLanded() {
  const bool landed = justLanded_ != 0;
  justLanded_ = 0;
  return landed;
}

// Puts the leaf on the ground without a fall, marked as landed just as Update does it.
void cLeaf::Appear() {
  landed_ = 1;
  respawnDue_ = -1;
  InList = 1;
  justLanded_ = 1;
}

void cLeaf::Update() {
  if (hintShown_) AnimateIfAnimated(hint_);
  if (!InList) {
    LOG_INFO("Leaf cell error. InList member is False.");
    return;
  }
  if (!IsFalling() || !falling_) return;
  AnimateIfAnimated(falling_);
  // Only the falling sprite is animated; the shadow copies its frame so that both show the same
  // shape.
  if (shadow_) shadow_->animator.frame = falling_->animator.frame;
  const float y = falling_->GetPosition().y;
  // Held to 0..1 so that a leaf moved below its ground by hand still gets a defined shadow.
  const float height = std::clamp((groundY_ - y) / kFallHeight, 0.0f, 1.0f);
  // The shadow darkens as the leaf nears the ground: alpha is 0 at full height, 0.15 at a quarter
  // of it (the root of 0.25 is 0.5) and 0.3 on landing.
  if (shadow_) shadow_->SetAlpha(kShadowAlpha * (1.0f - std::sqrt(height)));
  const float next = static_cast<float>(y + fallSpeed_ * FrameTimer.FrameSeconds());
  // The falling sprite is not moved past the ground; from now on Draw shows the ground sprite in
  // its place.
  if (next >= groundY_) {
    landed_ = 1;
    justLanded_ = 1;
    return;
  }
  falling_->SetPositionXY(falling_->GetPosition().x, next);
}

// ---- the nanny ----

bool cLeaf::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  if (!landed_) return false;
  if (nanny->CountFreeSlots() < 1) {
    // With full hands the tip depends on what she carries: the one about the parent if TakeChild
    // answers with a child, the general one otherwise. The leaf stays where it is.
    ShowRefusalTip(nanny->TakeChild(false) ? tipToParent_ : tipOccupied_, soundNoGet_);
    return false;
  }
  // These two values together are what IsReturn waits for before the next round can begin.
  landed_ = 0;
  respawnDue_ = -1;
  nanny->TakeLeaf();
  nanny->SetEvent(kEventTaken);
  PlaySound(soundGet_);
  return true;
}

cCell* cLeaf::Pick(float x, float y, uint16_t* code) {
  uint16_t answer = 0;
  cCell* picked = nullptr;
  if (rect_.Contains(x, y)) {
    if (landed_) {
      answer = 1;
      picked = this;
    } else if (IsFalling()) {
      // A leaf in the air reports 0xFFFF but no cell, so the caller can tell it from an empty
      // spot, which gives 0.
      answer = 0xFFFF;
    }
  }
  if (code) *code = answer;
  return picked;
}

bool cLeaf::IsActive(cNanny*) { return landed_ && active_; }

bool cLeaf::Hover(float x, float y, cNanny* nanny) {
  hovered_ = IsActive(nanny) && rect_.Contains(x, y) ? 1 : 0;
  return hovered_ != 0;
}

void cLeaf::OnNannyChanged(cNanny* nanny) {
  // The hint needs both a lying leaf and a nanny for whom the water check succeeds; a null nanny
  // hides it.
  hintShown_ = landed_ && nanny && nanny->TakeUnflaggedWater(false) ? 1 : 0;
}

// ---- drawing ----

void cLeaf::Draw() {
  if (landed_) {
    if (hovered_ && highlight_) highlight_->Draw();
    if (ground_) ground_->Draw();
  } else if (IsFalling()) {
    if (falling_) falling_->Draw();
    if (shadow_) shadow_->Draw();
  }
  if (hintShown_ && hint_) hint_->Draw();
}

void cLeaf::SetAlpha(float alpha) {
  // Fading touches the ground sprite alone and only after landing; during the fall Update sets the
  // shadow's alpha itself.
  if (landed_ && fadeable_ && ground_) ground_->SetAlpha(alpha);
}

void cLeaf::SetFadeable(bool fadeable) { fadeable_ = fadeable ? 1 : 0; }

// The shadow and the highlight are left out, since a tint would replace the black and the
// highlight's own look.
void cLeaf::SetColor(uint32_t argb) {
  if (ground_) ground_->SetColor(argb);
  if (falling_) falling_->SetColor(argb);
}
