/*
 * A bin where the nanny throws away everything she carries, but never a baby bird. Load builds the
 * bin's picture, a highlighted twin, the hint picture and the graph node. Interact empties her
 * hands and opens the bin by switching to frame 1, and Update closes it again when the throw time
 * is over. Hover and OnNannyChanged only record flags, the first of which decides whether Draw
 * adds the highlight.
 */
#include "level/objects/dustbin.h"

#include <tinyxml.h>

#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/objects/rectpick.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kLayer = 12;
constexpr uint32_t kHintLayer = 4;
}  // namespace

cDustbin::cDustbin() = default;

cDustbin::~cDustbin() {
  delete sprite_;
  delete hintSprite_;
  delete highlight_;
}

bool cDustbin::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with dustbin %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("DUSTBIN");
  if (!root) {
    LOG_INFO("Can't find XML DUSTBIN tag in %s", file.c_str());
    return false;
  }
  offsetX_ = x;
  offsetY_ = y;
  // The file's X and Y are relative to the bin's place. Sums are made in 64 bits because an int
  // near its limit plus the place would overflow.
  const int64_t left = static_cast<int64_t>(x) + GetXmlInt(root, "X");
  const int64_t top = static_cast<int64_t>(y) + GetXmlInt(root, "Y");
  int width = 0;
  int height = 0;
  if (!ReadRequiredInt(root, "Width", width) || !ReadRequiredInt(root, "Height", height))
    return false;
  SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + width),
          static_cast<float>(top + height));

  const char* spriteFile = root->Attribute("Sprite");
  if (!spriteFile) {
    LOG_ERROR("The dustbin file %s has no Sprite", file.c_str());
    return false;
  }
  int xHint = 0;
  int yHint = 0;
  if (!ReadRequiredInt(root, "XHint", xHint) || !ReadRequiredInt(root, "YHint", yHint))
    return false;
  const char* hintFile = root->Attribute("SpriteHint");
  if (!hintFile) {
    LOG_ERROR("The dustbin file %s has no SpriteHint", file.c_str());
    return false;
  }

  // Old sprites go only after all required attributes have been read, so a second load that fails
  // keeps the previous pictures, though the rectangle may already be the new one.
  delete sprite_;
  delete highlight_;
  delete hintSprite_;
  sprite_ = new cSprite;
  highlight_ = new cSprite;
  // Both sprites share file, place and order key, so the highlight covers the bin exactly.
  for (cSprite* s : {sprite_, highlight_}) {
    s->Load(spriteFile);
    s->SetPositionXY(x, y);
    s->layerId = kLayer;
    s->item.orderKey = OrderKeyForY(static_cast<float>(y));
    s->animator.frame = 0;
  }
  MakeHighlight(*highlight_);

  hintSprite_ = new cSprite;
  hintSprite_->Load(hintFile);
  hintSprite_->CenterOrigin();
  const int64_t hintY = static_cast<int64_t>(y) + yHint;
  hintSprite_->SetPositionXY(static_cast<float>(static_cast<int64_t>(x) + xHint), static_cast<float>(hintY));
  hintSprite_->layerId = kHintLayer;
  hintSprite_->item.orderKey = OrderKeyForY(static_cast<float>(hintY));

  // The level owns the node from here on, whether or not its load succeeds; a second load
  // turns the same node.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(ReadWaypointDir(root, file.c_str()));

  ReadTips({{"TOPARENT3", &tipToParent_}, {"NOTHROW", &tipNoThrow_}});
  return true;
}

// The bird is checked before the items: a nanny with a bird is refused with the parent tip even if
// she also holds things. Empty hands get the other tip. Both refusals return false, and she is
// idle in every case.
bool cDustbin::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  if (nanny->TakeChild(false)) {
    ShowRefusalTip(tipToParent_);
    return false;
  }
  if (nanny->CountUsedSlots() > 0) {
    nanny->DropAllItems(false);
    if (sprite_) sprite_->animator.frame = 1;
    throwing_ = 1;
    // Restarting the timer gives a second throw its full time, even if the bin is still open from
    // the first.
    throwTimer_ = 0;
    nanny->SetUsedDustbin(true);
    return true;
  }
  ShowRefusalTip(tipNoThrow_);
  return false;
}

cCell* cDustbin::Pick(float x, float y, uint16_t* code) { return PickRect(this, rect_, x, y, code); }

bool cDustbin::IsActive(cNanny*) { return active_; }

void cDustbin::Draw() {
  if (!sprite_) return;
  sprite_->Draw();
  if (hovered_ && highlight_) {
    // Copying the frame keeps the highlight in step while the bin is open; its own animator is not
    // advanced anywhere here.
    highlight_->animator.frame = sprite_->animator.frame;
    highlight_->Draw();
  }
}

void cDustbin::Update() {
  if (!throwing_) return;
  throwTimer_ += FrameTimer.FrameMs();
  if (throwTimer_ < kThrowMs) return;
  if (sprite_) sprite_->animator.frame = 0;
  throwing_ = 0;
}

void cDustbin::CollectObjects(std::vector<cCell*>& list) { list.push_back(this); }

// Looks at the rectangle alone, unlike the base class, so an inactive bin still lights up under
// the pointer.
bool cDustbin::Hover(float x, float y, cNanny*) {
  hovered_ = rect_.Contains(x, y) ? 1 : 0;
  return hovered_ != 0;
}

// The hint flag follows the same conditions under which Interact would succeed: something in her
// hands and no bird.
void cDustbin::OnNannyChanged(cNanny* nanny) {
  hint_ = nanny && nanny->CountUsedSlots() > 0 && !nanny->TakeChild(false) ? 1 : 0;
}

// No single tutorial action belongs to the bin, so any code but kAnyAction switches it off.
bool cDustbin::SetActiveFor(uint16_t action) {
  active_ = action == kAnyAction;
  return active_;
}

// Has no effect until SetFadeable has allowed it, and it leaves the highlight's alpha alone.
void cDustbin::SetAlpha(float alpha) {
  if (fadeable_ && sprite_) sprite_->SetAlpha(alpha);
}

void cDustbin::SetFadeable(bool fadeable) { fadeable_ = fadeable ? 1 : 0; }

void cDustbin::SetColor(uint32_t argb) {
  if (sprite_) sprite_->SetColor(argb);
}
