/*
 * Keeps dishes on fixed places and lets the nanny take one at a time. PutItem fills the first
 * empty place, Interact empties the first whose dish she accepts, and both leave an event for
 * TakeEvent. A place is occupied exactly when its dish sprite is set; dish, silhouette and handle
 * come and go together. Update pulses the silhouettes until Hover lights the table, and then Draw
 * shows the ghost in their stead. Load must come first, since the places come only from it.
 */
#include "level/objects/table.h"

#include <tinyxml.h>

#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "graphics/resource.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/objects/objectfile.h"
#include "level/objects/objectparts.h"
#include "level/objects/rectpick.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kLayer = 8;
constexpr float kPulseTop = 0.6f;
constexpr float kPulsePeriod = 2.0f;

constexpr int16_t kEventFoodPut = 7;
constexpr int16_t kEventFoodTaken = 8;
constexpr int16_t kEventWaterPut = 305;
constexpr int16_t kEventWaterTaken = 306;
constexpr int16_t kTutorialFoodTaken = 20;
}  // namespace

cTable::cTable() = default;

cTable::~cTable() { DeleteAll(); }

// The sprites show the handle's animation, so they go before it is released. The coordinates stay,
// and the place can be filled again.
void cTable::FreePlace(cTablePlace& place) {
  delete place.dish;
  delete place.silhouette;
  if (place.handle) {
    place.handle->ReleaseAnimation();
    delete place.handle;
  }
  place.dish = nullptr;
  place.silhouette = nullptr;
  place.handle = nullptr;
}

void cTable::DeleteAll() {
  for (cTablePlace& place : places_) FreePlace(place);
  places_.clear();
  delete main_;
  delete ghost_;
  delete getSound_;
  delete noGetSound_;
  delete appearSound_;
  // Load and the destructor both come through here; null pointers keep a later call from deleting
  // twice.
  main_ = ghost_ = nullptr;
  getSound_ = noGetSound_ = appearSound_ = nullptr;
}

bool cTable::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "TABLE", "table");
  if (!root) return false;
  cRect rect;
  int xHint = 0, yHint = 0;
  const char* spriteFile = root->Attribute("Sprite");
  if (!ReadObjectRect(root, x, y, rect) || !ReadRequiredInt(root, "XHint", xHint) ||
      !ReadRequiredInt(root, "YHint", yHint) || !spriteFile)
    return false;
  struct cPlaceAt {
    int x, y;
  };
  // Places are gathered in a local list first, so a bad PLACE or direction returns before
  // DeleteAll and the old table stays whole.
  std::vector<cPlaceAt> placesAt;
  for (const TiXmlElement* e = root->FirstChildElement("PLACE"); e; e = e->NextSiblingElement("PLACE")) {
    cPlaceAt at{};
    if (!ReadRequiredInt(e, "XDim", at.x) || !ReadRequiredInt(e, "YDim", at.y)) return false;
    placesAt.push_back(at);
  }
  eDirection direction = eDirection::Down;
  if (!ReadRequiredWaypointDir(root, file.c_str(), nullptr, direction)) return false;

  DeleteAll();
  loadPosition_ = cPoint{static_cast<float>(x), static_cast<float>(y)};
  rect_ = rect;

  main_ = new cSprite;
  ghost_ = new cSprite;
  for (cSprite* s : {main_, ghost_}) {
    s->Load(spriteFile);
    s->SetPositionXY(x, y);
    s->layerId = kLayer;
  }
  // Tall tables stand a little in front of what shares their top line.
  const int64_t spriteHeight = static_cast<int64_t>(main_->GetSize().y);
  // Needs the loaded sprite for its height. With y 200 and height 100 the key is 600 - 200 - 20 =
  // 380, and the ghost gets 379; a dish at y 200 gets 400.
  main_->item.orderKey = static_cast<uint16_t>(600 - static_cast<int64_t>(y) - spriteHeight / 5);
  ghost_->item.orderKey = static_cast<uint16_t>(main_->item.orderKey - 1);
  MakeHighlight(*ghost_);

  getSound_ = LoadSoundOrWarn(root, "SoundGet", "Sound Get from Table Not Loaded %s", file);
  noGetSound_ = LoadSoundOrWarn(root, "SoundNoGet", "Sound NoGet from Table Not Loaded %s", file);
  appearSound_ = LoadSoundOrWarn(root, "SoundAppear", "Sound Appear from Table Not Loaded %s", file);

  for (const cPlaceAt& at : placesAt) {
    cTablePlace place;
    place.x = static_cast<float>(static_cast<int64_t>(x) + at.x);
    place.y = static_cast<float>(static_cast<int64_t>(y) + at.y);
    places_.push_back(place);
  }

  // The level owns the node once the kitchen-well has listed it; a second load turns it.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(direction);

  ReadTips({{"TOPARENT", &childTip_}, {"OCCUPIED", &handsFullTip_}, {"TABLEEMPTY", &emptyTip_}});
  return true;
}

uint16_t cTable::CountFree() const {
  uint16_t free = 0;
  for (const cTablePlace& place : places_) free += place.dish ? 0 : 1;
  return free;
}

uint16_t cTable::CountOccupied() const { return static_cast<uint16_t>(places_.size() - CountFree()); }

// Takes over the handle: a filled place keeps it until FreePlace, and a full table releases it at
// once. The caller must not use it afterwards.
void cTable::PutItem(cResourceRef* dish, int32_t kind) {
  if (!dish) return;
  cTablePlace* free = nullptr;
  for (cTablePlace& place : places_) {
    if (!place.dish) {
      free = &place;
      break;
    }
  }
  if (!free) {
    // Nobody else holds the handle: keeping it would leak the dish.
    dish->ReleaseAnimation();
    delete dish;
    return;
  }
  free->handle = dish;
  free->dish = new cSprite;
  free->silhouette = new cSprite;
  for (cSprite* s : {free->dish, free->silhouette}) {
    s->SetAnimation(dish);
    s->CenterOrigin();
    s->SetPositionXY(free->x, free->y);
    s->layerId = kLayer;
    s->item.orderKey = static_cast<uint16_t>(600 - static_cast<int64_t>(free->y));
  }
  // A dish that arrives after SetColor still gets the table's current tint.
  free->dish->SetColor(tint_);
  MakeHighlight(*free->silhouette);
  // Invisible until the next Update, which gives it the same phase as the other silhouettes.
  free->silhouette->SetAlpha(0.0f);
  free->kind = kind;
  PlaySound(appearSound_);
  // Any kind other than kDishFood counts as water, here and in Interact.
  pendingEvent_ = kind == kDishFood ? kEventFoodPut : kEventWaterPut;
}

bool cTable::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  // Tested before the hands, so an empty table says so even to a nanny who could carry nothing.
  if (CountOccupied() == 0) {
    ShowRefusalTip(emptyTip_, noGetSound_);
    return false;
  }
  if (nanny->CountFreeSlots() == 0) {
    // With no free slot the tip depends on the load: a child has its own, anything else gets the
    // general one.
    ShowRefusalTip(nanny->TakeChild(false) ? childTip_ : handsFullTip_, noGetSound_);
    return false;
  }
  for (cTablePlace& place : places_) {
    if (!place.dish) continue;
    const bool taken = place.kind == kDishFood ? nanny->TakeFood() : nanny->TakeWater();
    // She may refuse one kind and accept another, so the search goes on. If she refuses every
    // dish, the result is false without tip or sound.
    if (!taken) continue;
    pendingEvent_ = place.kind == kDishFood ? kEventFoodTaken : kEventWaterTaken;
    FreePlace(place);
    PlaySound(getSound_);
    return true;
  }
  return false;
}

cCell* cTable::Pick(float x, float y, uint16_t* code) { return PickRect(this, rect_, x, y, code); }

bool cTable::IsActive(cNanny*) { return active_; }

void cTable::Draw() {
  if (main_) main_->Draw();
  for (cTablePlace& place : places_) {
    if (!place.dish) continue;
    place.dish->Draw();
    // The silhouettes give way while the whole table is highlighted.
    if (!highlight_) place.silhouette->Draw();
  }
  if (highlight_ && ghost_) ghost_->Draw();
}

void cTable::Update() {
  AnimateIfAnimated(main_);
  for (cTablePlace& place : places_) {
    AnimateIfAnimated(place.dish);
    AnimateIfAnimated(place.silhouette);
  }
  // Hovering stops the pulse but not the animations above.
  if (highlight_) return;
  // A triangle wave: phases 0.5 and 1.5 both give 0.5 and so alpha 0.3, and phase 1 gives the peak
  // of 0.6.
  const float rising = pulsePhase_ <= 1.0f ? pulsePhase_ : kPulsePeriod - pulsePhase_;
  for (cTablePlace& place : places_) {
    if (place.silhouette) place.silhouette->SetAlpha(kPulseTop * rising);
  }
  pulsePhase_ += static_cast<float>(FrameTimer.FrameSeconds());
  // A long frame (or a broken clock) starts the pulse again rather than leaving the range.
  if (!(pulsePhase_ <= kPulsePeriod)) pulsePhase_ = 0.0f;
}

bool cTable::Hover(float x, float y, cNanny*) {
  if (rect_.Contains(x, y)) {
    highlight_ = true;
    return true;
  }
  if (highlight_) {
    highlight_ = false;
    // The pulse starts from invisible after the mouse leaves, not from where it stopped.
    pulsePhase_ = 0.0f;
  }
  return false;
}

bool cTable::SetActiveFor(uint16_t action) {
  // An action outside this list turns the table off.
  active_ = action == kAnyAction || action == 7 || action == 19 || InActionRange(action);
  return active_;
}

int16_t cTable::TakeEvent(uint16_t kind) {
  if (pendingEvent_ <= 0) return 0;
  const int16_t code = pendingEvent_;
  // These two kinds take any event as it is.
  if (kind == 1 || kind == 5) {
    pendingEvent_ = 0;
    return code;
  }
  // Kind 2 swallows a food put and turns a food taken from 8 into 20. Water events read with kind
  // 2 answer 0 and stay pending for kind 1 or 5.
  if (kind == 2 && code == kEventFoodPut) {
    pendingEvent_ = 0;
    return 0;
  }
  if (kind == 2 && code == kEventFoodTaken) {
    pendingEvent_ = 0;
    return kTutorialFoodTaken;
  }
  return 0;
}

void cTable::SetAlpha(float alpha) {
  // Only the table's own sprite fades; the dishes keep their alpha.
  if (fadeable_ && main_) main_->SetAlpha(alpha);
}

void cTable::SetFadeable(bool fadeable) { fadeable_ = fadeable; }

void cTable::SetColor(uint32_t argb) {
  if (main_) main_->SetColor(argb);
  for (cTablePlace& place : places_) {
    if (place.dish) place.dish->SetColor(argb);
  }
  // Kept for dishes that PutItem adds later.
  tint_ = argb;
}
