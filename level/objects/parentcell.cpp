/*
 * Seats one parent at a place on the level. TryReserve claims the free cell, SetParent fills it,
 * and RemoveParent empties it and resets the hint, highlights and icons. At a take point Interact
 * passes the nanny's child back to the parent; at a give point ChildAt finds a child beside it.
 * The aura factor and the highlights go through to the seated parent, as do Update and Draw. One
 * pendingEvent_ slot carries news to TakeEvent, and a newer event replaces an unread one.
 */
#include "level/objects/parentcell.h"

#include <tinyxml.h>


#include "characters/bonuseffect.h"
#include "characters/child.h"
#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "graphics/sprite.h"
#include "level/objects/objectparts.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kIconLayer = 12;
constexpr uint16_t kIconOrder = 600;
constexpr float kIconSpacing = 16.0f;
constexpr uint16_t kTakeBackAction = 14;
constexpr int16_t kEventReserved = 1;
constexpr int16_t kEventHandedBack = 15;

}  // namespace

// The parent is not deleted here: the cell points at it without owning it.
cParentCell::~cParentCell() {
  delete hint_;
  ClearIcons();
}

void cParentCell::ClearIcons() {
  for (cEffectIcon& entry : icons_) delete entry.icon;
  icons_.clear();
}

bool cParentCell::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with parentcell %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("PARENTCELL");
  if (!root) {
    LOG_INFO("Can't find XML PARENTCELL tag in %s", file.c_str());
    return false;
  }
  int xHint = 0;
  int yHint = 0;
  // Both offsets are read before the old hint goes, so a failed load keeps it.
  if (!ReadRequiredInt(root, "XHint", xHint) || !ReadRequiredInt(root, "YHint", yHint)) return false;

  delete hint_;
  hint_ = nullptr;
  hintShown_ = false;
  // The sum is made in 64 bits because XHint and YHint may be near the limits of an int.
  hint_ = MakeHintSprite(root->Attribute("SpriteHint"), static_cast<float>(static_cast<int64_t>(x) + xHint),
                         static_cast<float>(static_cast<int64_t>(y) + yHint));
  if (!hint_) {
    LOG_WARNING("The parentcell file %s has no SpriteHint: the cell shows no hint", file.c_str());
  }

  ReadTips({{"TOPARENT2", &wrongChildTip_}, {"PARENTWAIT", &noChildTip_}});
  return true;
}

// ---- seating ----

bool cParentCell::TryReserve(int32_t kind) {
  if (kind != kind_ || reserved_ || parent_) return false;
  reserved_ = true;
  pendingEvent_ = kEventReserved;
  return true;
}

// Leaves reserved_ alone, so TryReserve has to come first: RemoveParent refuses a cell that is not
// reserved.
void cParentCell::SetParent(cParent* parent) {
  if (parent_) LOG_INFO("Warning! Wrong parent inclusion in parent cell");
  parent_ = parent;
}

bool cParentCell::RemoveParent(cParent* parent) {
  if (!reserved_ || !parent_ || parent_ != parent) return false;
  parent_ = nullptr;
  reserved_ = false;
  hintShown_ = false;
  // The next parent starts without the last one's highlights.
  takeHighlight_ = false;
  highlightedChild_ = nullptr;
  ClearIcons();
  return true;
}

cChild* cParentCell::ChildAt(float x, float y) const {
  if (!parent_ || parent_->GetState() != kParentAtGive) return nullptr;
  return parent_->ChildAt(x, y);
}

// ---- the nanny ----

cCell* cParentCell::Pick(float x, float y, uint16_t* code) {
  uint16_t answer = 0;
  cCell* picked = nullptr;
  if (kind_ == kTakePoint && rect_.Contains(x, y)) {
    // An empty take point answers 0xFFFF with no cell, which PickAmong reads as "stop searching";
    // 0 lets the search go on.
    answer = parent_ ? 1 : 0xFFFF;
    picked = parent_ ? this : nullptr;
  }
  if (code) *code = answer;
  return picked;
}

bool cParentCell::IsActive(cNanny*) { return parent_ != nullptr; }

bool cParentCell::Interact(cNanny* nanny) {
  if (!nanny) return false;
  // Set before the tests, so every early return below leaves her idle.
  nanny->SetState(kNannyIdle);
  if (!parent_ || parent_->GetState() != kParentAtTake) return false;
  cChild* child = nanny->TakeChild(false);
  if (!child) {
    ShowRefusalTip(noChildTip_);
    return false;
  }
  if (child->GetParent() != parent_) {
    ShowRefusalTip(wrongChildTip_);
    return false;
  }
  // The child is taken only now, after both checks; a refused child stays with the nanny.
  HandBack(nanny, nanny->TakeChild(true));
  // Asked after HandBack has changed the child's state, since the answer decides whether the
  // parent leaves and its score is awarded.
  const bool allBack = parent_->LayoutChildren();
  if (allBack) {
    nanny->AwardParentScore(parent_->GetMood(), parent_->GetTextPoint());
    parent_->SetState(kParentGoneWithChildren);
  }
  parent_->PlayReactionSound(allBack);
  nanny->SetState(kNannyIdle);
  pendingEvent_ = kEventHandedBack;
  return true;
}

void cParentCell::HandBack(cNanny* nanny, cChild* child) {
  if (!child) return;
  child->SetState(kChildWithParent);
  child->SetHighlight(false);
  child->GetCurrentWish()->type = kWishNone;
  // Clearing the flag along with the highlight lets HoverTakePoint see a change, so a mouse still
  // inside lights the parent again.
  if (takeHighlight_) {
    takeHighlight_ = false;
    parent_->SetHighlight(false);
  }
  nanny->AwardChildScore(child->GetMood(), cPoint{rect_.right, rect_.top});
}

void cParentCell::OnNannyChanged(cNanny* nanny) {
  if (!reserved_) {
    hintShown_ = false;
    return;
  }
  // Reserved but not yet filled: the hint stays as it was.
  if (!parent_) return;
  const cChild* carried = nanny ? nanny->TakeChild(false) : nullptr;
  hintShown_ = kind_ == kTakePoint && carried && carried->GetParent() == parent_;
}

bool cParentCell::SetActiveFor(uint16_t action) {
  // A take point follows each action on and off. A give point is only ever switched on here, by
  // any action, and otherwise keeps its state.
  if (kind_ == kTakePoint) active_ = action == kTakeBackAction || action == kAnyAction;
  else if (action == kAnyAction) active_ = true;
  return active_;
}

// ---- the nanny's aura ----

void cParentCell::SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y,
                                  uint16_t aura) {
  ClearIcons();
  int32_t made = 0;
  for (const cBonusEffect& effect : effects) {
    const float factor = SaneEffectFactor(effect.attractive);
    // A factor of 1 would change nothing in the product, so it gets neither entry nor icon.
    if (factor == 1.0f) continue;
    cEffectIcon entry;
    entry.factor = factor;
    if (!effect.iconFile.empty()) {
      entry.icon = new cSprite;
      entry.icon->Load(effect.iconFile);
      entry.icon->CenterOrigin();
      entry.icon->layerId = kIconLayer;
      entry.icon->item.orderKey = kIconOrder;
      // `made` counts icons and not entries, so the column has no gaps: offsets 0, 16, 32 from the
      // top of the rect.
      entry.icon->SetPositionXY(rect_.right, rect_.top + kIconSpacing * static_cast<float>(made));
      ++made;
    }
    // cEffectIcon has no destructor, so the copy simply takes over the pointer; ClearIcons deletes
    // it later.
    icons_.push_back(entry);
  }
  // The icons are new, so the factor and auraOn_ must be worked out again even if the nanny stands
  // still.
  OnNannyMoved(x, y, aura);
}

void cParentCell::OnNannyMoved(float x, float y, uint16_t aura) {
  // Stays 1 when the circle misses the cell, which takes an earlier bonus off the parent.
  float factor = 1.0f;
  auraOn_ = false;
  const cPoint centre = rect_.Centre();
  // The box is a centre with half sizes: a rect 60 wide gives 30.
  const cBox box{centre.x, centre.y, (rect_.right - rect_.left) * 0.5f, (rect_.bottom - rect_.top) * 0.5f};
  if (CircleIntersectsRect(box, cCircle{x, y, static_cast<float>(aura)})) {
    // Factors multiply: 1.5 and 0.8 together give 1.2.
    for (const cEffectIcon& entry : icons_) factor *= entry.factor;
    auraOn_ = true;
  }
  if (parent_) parent_->SetAuraFactor(factor);
  else LOG_WARNING("Parent cell withiut Parent. Can't Place Aura bonus");
}

// ---- mouse ----

bool cParentCell::Hover(float x, float y, cNanny*) {
  if (!parent_) return false;
  const bool inside = rect_.Contains(x, y);
  if (kind_ == kTakePoint) return HoverTakePoint(inside);
  return HoverGivePoint(x, y, inside);
}

bool cParentCell::HoverTakePoint(bool inside) {
  // The parent is told only when the mouse crosses the edge, not on each call.
  if (inside == takeHighlight_) return inside;
  takeHighlight_ = inside;
  parent_->SetHighlight(inside);
  parent_->SetNurseryChildrenHighlight(inside);
  return inside;
}

bool cParentCell::HoverGivePoint(float x, float y, bool inside) {
  if (!inside) {
    parent_->SetWaitingChildrenHighlight(false);
    return false;
  }
  cChild* child = parent_->ChildAt(x, y);
  if (child) {
    if (child != highlightedChild_) {
      if (highlightedChild_) highlightedChild_->SetHighlight(false);
      highlightedChild_ = child;
    }
    // Needed for the remembered child too: leaving the rect turns the highlights off through the
    // parent but keeps highlightedChild_, so coming back to the same child must light it again.
    child->SetHighlight(true);
    return true;
  }
  if (highlightedChild_) {
    highlightedChild_->SetHighlight(false);
    highlightedChild_ = nullptr;
  }
  return false;
}

// ---- per frame ----

void cParentCell::Update() {
  if (parent_) parent_->Update();
  else LOG_INFO("Warning! Parent pointer is NULL during parentcell update.");
  if (hintShown_) AnimateIfAnimated(hint_);
  if (!auraOn_) return;
  for (cEffectIcon& entry : icons_) AnimateIfAnimated(entry.icon);
}

void cParentCell::Draw() {
  if (parent_) parent_->Draw();
  if (auraOn_) {
    for (cEffectIcon& entry : icons_)
      if (entry.icon) entry.icon->Draw();
  }
  if (hintShown_ && hint_) hint_->Draw();
}

int16_t cParentCell::TakeEvent(uint16_t kind) {
  if (pendingEvent_ == 0) return 0;
  const int16_t pending = pendingEvent_;
  switch (kind) {
    case 1:
      // A reservation waits here until the parent has reached its point; a hand-back is reported
      // at once.
      if ((parent_ && parent_->IsAtPoint()) || pending == kEventHandedBack) {
        pendingEvent_ = 0;
        return pending;
      }
      return 0;
    case 2:
      // Kinds 2 and 3 use up the event even when they answer 0: a hand-back read with kind 3 is
      // gone.
      pendingEvent_ = 0;
      return pending == kEventHandedBack ? 23 : 0;
    case 3:
      pendingEvent_ = 0;
      return pending == kEventReserved ? 101 : 0;
    default:
      return 0;
  }
}
