/*
 * Runs a shelf that hands toys to the nanny and refills itself on a frame timer. Load reads the
 * object's XML, builds the sprites, sounds and waypoint, and fills the shelf; after that Update
 * advances the timer while Interact takes toys away. Both work on toys_, which also picks the
 * frame of the toys' sprite and decides whether Draw shows it. The shelf and toy sprites are null
 * before the first successful Load, so the code that draws, fades or tints them checks first.
 */
#include "level/objects/toyplace.h"

#include <tinyxml.h>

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
#include "level/objects/rectpick.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kShelfLayer = 10;
constexpr uint32_t kToysLayer = 8;
constexpr uint32_t kDecorationLayer = 12;

// Widened to 64 bits before adding, since a file offset near the int limit plus the 16-bit base
// would overflow an int.
float Sum(int16_t base, int offset) { return static_cast<float>(static_cast<int64_t>(base) + offset); }
}  // namespace

cToyPlace::cToyPlace() = default;

cToyPlace::~cToyPlace() {
  DeleteSprites();
  delete soundGet_;
  delete soundNoGet_;
}

// Nulls the pointers as well as deleting, so it serves both a reload and the destructor and leaves
// nothing stale for Draw.
void cToyPlace::DeleteSprites() {
  for (cSprite** sprite : {&sprite_, &toysSprite_, &highlight_}) {
    delete *sprite;
    *sprite = nullptr;
  }
  for (cDecoration& decoration : decorations_) delete decoration.sprite;
  decorations_.clear();
}

bool cToyPlace::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "TOYPLACE", "toyplace");
  if (!root) return false;
  offsetX_ = x;
  offsetY_ = y;
  cRect rect;
  int xToy = 0;
  int yToy = 0;
  int regeneration = 0;
  const char* spriteFile = root->Attribute("Sprite");
  const char* toyFile = root->Attribute("ToySprite");
  if (!ReadObjectRect(root, x, y, rect) ||
      !ReadRequiredInt(root, "XToy", xToy) || !ReadRequiredInt(root, "YToy", yToy) ||
      !ReadRequiredInt(root, "Regeneration", regeneration) || !spriteFile || !toyFile)
    return false;
  eDirection facing = eDirection::Down;
  if (!ReadRequiredWaypointDir(root, file.c_str(), nullptr, facing)) return false;
  rect_ = rect;

  // The root's required attributes have been checked by now, so a file that fails those keeps the
  // old sprites. A GRAPH that fails below still makes Load answer false, with the shelf and toy
  // sprites null.
  DeleteSprites();
  if (!LoadDecorations(root, x, y)) return false;
  sprite_ = new cSprite;
  highlight_ = new cSprite;
  for (cSprite* s : {sprite_, highlight_}) {
    s->Load(spriteFile);
    s->SetPositionXY(x, y);
    s->layerId = kShelfLayer;
  }
  sprite_->item.orderKey = OrderKeyForY(y);
  // One below the shelf's key, so the two sprites share a layer without tying.
  highlight_->item.orderKey = static_cast<uint16_t>(OrderKeyForY(y) - 1);
  MakeHighlight(*highlight_);

  toysSprite_ = new cSprite;
  toysSprite_->Load(toyFile);
  const float toyY = Sum(y, yToy);
  toysSprite_->SetPositionXY(Sum(x, xToy), toyY);
  toysSprite_->layerId = kToysLayer;
  toysSprite_->item.orderKey = OrderKeyForY(toyY);
  // Frame 0 is the full shelf: the frame number counts the missing toys.
  toysSprite_->animator.frame = 0;
  toys_ = kMaxToys;
  timer_ = 0;

  // Wider values wrapped in the 16-bit field, and a negative interval grows a toy every frame.
  if (regeneration < 0 || regeneration > kMaxRegeneration) {
    // For example, 40000 becomes 32767 and -5 becomes 0.
    const int held = regeneration < 0 ? 0 : kMaxRegeneration;
    LOG_WARNING("Regeneration %d in %s is outside 0..%d; %d is used", regeneration, file.c_str(),
                kMaxRegeneration, held);
    regeneration = held;
  }
  regeneration_ = regeneration;

  delete soundGet_;
  delete soundNoGet_;
  soundGet_ = LoadSoundOrWarn(root, "SoundGet", "Sound Get from ToyPlace Not Loaded %s", file);
  soundNoGet_ = LoadSoundOrWarn(root, "SoundNoGet", "Sound NoGet from ToyPlace Not Loaded %s", file);

  // The level owns the node from here on; a second load turns the same node.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(facing);

  ReadTips({{"TOPARENT", &tipToParent_}, {"OCCUPIED", &tipOccupied_}, {"WAITTOY", &tipWaitToy_}});
  return true;
}

// Decorations built before a faulty GRAPH stay in decorations_, which owns them until the next
// DeleteSprites.
bool cToyPlace::LoadDecorations(const TiXmlElement* root, int16_t x, int16_t y) {
  for (const TiXmlElement* graph = root->FirstChildElement("GRAPH"); graph;
       graph = graph->NextSiblingElement("GRAPH")) {
    int xDim = 0;
    int yDim = 0;
    const char* name = graph->Attribute("Sprite");
    if (!name || !ReadRequiredInt(graph, "XDim", xDim) || !ReadRequiredInt(graph, "YDim", yDim)) return false;
    cDecoration decoration;
    decoration.x = Sum(x, xDim);
    decoration.y = Sum(y, yDim);
    decoration.sprite = new cSprite;
    decoration.sprite->Load(name);
    decoration.sprite->SetPositionXY(decoration.x, decoration.y);
    decoration.sprite->layerId = kDecorationLayer;
    decoration.sprite->item.orderKey = OrderKeyForY(decoration.y);
    decorations_.push_back(decoration);
  }
  return true;
}

// The timer also runs while the shelf is full, so a toy taken late in a cycle is replaced sooner:
// with 20000 ms and the timer at 15000, the next one grows after about 5 s. Time beyond the
// interval is dropped, and one update adds at most one toy.
void cToyPlace::Update() {
  timer_ += FrameTimer.FrameMs();
  if (timer_ > regeneration_) {
    if (toys_ < kMaxToys) ++toys_;
    if (toysSprite_) toysSprite_->animator.frame = kMaxToys - toys_;
    timer_ = 0;
  }
  AnimateIfAnimated(sprite_);
  for (cDecoration& decoration : decorations_) AnimateIfAnimated(decoration.sprite);
}

// A toy leaves the shelf only after TakeToy has accepted it, so the count and the nanny's hands
// stay in step. Her free slots are checked before the stock, so with none free she gets a tip
// about her hands even at an empty shelf.
bool cToyPlace::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  if (nanny->CountFreeSlots() > 0) {
    if (toys_ < 1) {
      ShowRefusalTip(tipWaitToy_, soundNoGet_);
      return false;
    }
    if (!nanny->TakeToy()) return false;
    --toys_;
    // The last toy needs no frame change: Draw skips the sprite at zero, and Update sets frame 2
    // when a toy grows back.
    if (toys_ > 0 && toysSprite_) toysSprite_->animator.frame = kMaxToys - toys_;
    PlaySound(soundGet_);
    return true;
  }
  ShowRefusalTip(nanny->TakeChild(false) ? tipToParent_ : tipOccupied_, soundNoGet_);
  return false;
}

cCell* cToyPlace::Pick(float x, float y, uint16_t* code) { return PickRect(this, rect_, x, y, code); }

bool cToyPlace::IsActive(cNanny*) { return true; }

void cToyPlace::Draw() {
  if (sprite_) sprite_->Draw();
  if (toys_ > 0 && toysSprite_) toysSprite_->Draw();
  if (hovered_ && highlight_) highlight_->Draw();
  for (cDecoration& decoration : decorations_) decoration.sprite->Draw();
}

void cToyPlace::CollectObjects(std::vector<cCell*>& list) { list.push_back(this); }

bool cToyPlace::Hover(float x, float y, cNanny*) {
  hovered_ = rect_.Contains(x, y) ? 1 : 0;
  return hovered_ != 0;
}

// Ignored unless SetFadeable(true) came first; the highlight is left out.
void cToyPlace::SetAlpha(float alpha) {
  if (!fadeable_) return;
  for (cDecoration& decoration : decorations_) decoration.sprite->SetAlpha(alpha);
  if (sprite_) sprite_->SetAlpha(alpha);
  if (toysSprite_) toysSprite_->SetAlpha(alpha);
}

void cToyPlace::SetFadeable(bool fadeable) { fadeable_ = fadeable ? 1 : 0; }

// Unlike SetAlpha, this applies whether or not the shelf is fadeable.
void cToyPlace::SetColor(uint32_t argb) {
  if (sprite_) sprite_->SetColor(argb);
  if (toysSprite_) toysSprite_->SetColor(argb);
  for (cDecoration& decoration : decorations_) decoration.sprite->SetColor(argb);
}
