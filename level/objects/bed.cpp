/*
 * Builds pictures and nests from an XML file, then fans the level's calls out to the nests.
 * Questions that change state in the nests, such as hovering, go to the whole list, while a
 * dropped bird or a waiting event stops at the first nest that answers. The nanny's effects arrive
 * in two steps: SetNannyEffects rebuilds the icon list, and OnNannyMoved tests the distance and
 * pushes the resulting factors down. The flag set by that test also decides whether the icons are
 * drawn and animated.
 */
#include "level/objects/bed.h"

#include <tinyxml.h>

#include <cstring>

#include "characters/bonuseffect.h"
#include "characters/loadhelpers.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "graphics/sprite.h"
#include "level/objects/bedcell.h"
#include "level/objects/objectfile.h"
#include "level/objects/rectpick.h"

namespace {
constexpr uint32_t kGraphicLayer = 12;
constexpr uint32_t kIconLayer = 12;
constexpr float kIconSpacing = 16.0f;

// Widens before adding, so a large sum stays exact: 30000 + 5000 gives 35000 here, while
// NestOffset turns the same sum into -30536.
float Sum(int16_t base, int offset) { return static_cast<float>(static_cast<int64_t>(base) + offset); }

// The nest's load takes the level's 16-bit position; wider sums wrap as they always did.
int16_t NestOffset(int16_t base, int offset) { return static_cast<int16_t>(static_cast<int64_t>(base) + offset); }

// Accepts null because an effect without an icon file still has an entry in icons_.
void AnimateIfAnimated(cSprite* sprite) {
  if (sprite && sprite->GetAnimation()) sprite->animator.Update();
}
}  // namespace

cBed::cBed() = default;

cBed::~cBed() { DeleteLoaded(); }

// Serves both the destructor and a repeated Load, so the lists are emptied as well as their
// objects deleted; otherwise the next pass would delete the same pointers again.
void cBed::DeleteLoaded() {
  for (cGraphic& graphic : graphics_) delete graphic.sprite;
  graphics_.clear();
  for (cBedCell* nest : nests_) delete nest;
  nests_.clear();
  ClearIcons();
}

void cBed::ClearIcons() {
  for (cEffectIcon& entry : icons_) delete entry.icon;
  icons_.clear();
}

// ---- loading ----

bool cBed::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "BED", "bed");
  if (!root) return false;
  offsetX_ = x;
  offsetY_ = y;
  cRect rect;
  if (!ReadObjectRect(root, x, y, rect)) return false;
  rect_ = rect;
  // The old contents go only once the new file has opened and its rectangle was read. A failure
  // after this point leaves a partly filled bed, whose objects are still in the lists and get
  // freed with it.
  DeleteLoaded();
  return LoadGraphics(root, file, x, y) && LoadNests(root, file, x, y);
}

bool cBed::LoadGraphics(const TiXmlElement* root, const std::string& file, int16_t x, int16_t y) {
  for (const TiXmlElement* graph = root->FirstChildElement("GRAPH"); graph;
       graph = graph->NextSiblingElement("GRAPH")) {
    int xDim = 0;
    int yDim = 0;
    if (!ReadRequiredInt(graph, "XDim", xDim) || !ReadRequiredInt(graph, "YDim", yDim)) return false;
    const char* name = graph->Attribute("Sprite");
    if (!name) {
      LOG_ERROR("The bed file %s has a GRAPH without Sprite", file.c_str());
      return false;
    }
    cGraphic graphic;
    graphic.x = Sum(x, xDim);
    graphic.y = Sum(y, yDim);
    graphic.sprite = new cSprite;
    graphic.sprite->Load(name);
    graphic.sprite->SetPositionXY(graphic.x, graphic.y);
    graphic.sprite->layerId = kGraphicLayer;
    graphic.sprite->item.orderKey = OrderKeyForY(graphic.y);
    graphics_.push_back(graphic);
  }
  return true;
}

bool cBed::LoadNests(const TiXmlElement* root, const std::string& file, int16_t x, int16_t y) {
  for (const TiXmlElement* element = root->FirstChildElement("CELL"); element;
       element = element->NextSiblingElement("CELL")) {
    int xDim = 0;
    int yDim = 0;
    if (!ReadRequiredInt(element, "XDim", xDim) || !ReadRequiredInt(element, "YDim", yDim)) return false;
    const char* cellFile = element->Attribute("File");
    if (!cellFile) {
      LOG_ERROR("The bed file %s has a CELL without File", file.c_str());
      return false;
    }
    // Nests sit relative to the level's offset, not to the bed's X and Y.
    auto* nest = new cBedCell;
    const bool loaded =
        nest->Load(cellFile, NestOffset(x, xDim), NestOffset(y, yDim));
    // The nest joins the list before its load result is checked, so a nest that failed to load is
    // still owned and freed by DeleteLoaded.
    nests_.push_back(nest);
    const char* hint = element->Attribute("Hint");
    nest->SetHintRight(hint && std::strcmp(hint, "right") == 0 ? 1 : 0);
    if (!loaded) {
      LOG_INFO("Can't load cell from %s file", file.c_str());
      return false;
    }
  }
  return true;
}

// ---- the level's calls, passed to the nests ----

bool cBed::Interact(cNanny*) { return true; }

cCell* cBed::Pick(float x, float y, uint16_t* code) {
  cCell* picked = nullptr;
  if (PickAmong(nests_, x, y, code, &picked)) return picked;
  // A miss reports code 0, so the caller never reads a leftover value.
  if (code) *code = 0;
  return nullptr;
}

void cBed::Draw() {
  for (cGraphic& graphic : graphics_) graphic.sprite->Draw();
  for (cBedCell* nest : nests_) nest->Draw();
  if (!effectsInReach_) return;
  for (cEffectIcon& entry : icons_)
    if (entry.icon) entry.icon->Draw();
}

void cBed::Update() {
  for (cGraphic& graphic : graphics_) AnimateIfAnimated(graphic.sprite);
  for (cBedCell* nest : nests_) nest->Update();
  if (!effectsInReach_) return;
  for (cEffectIcon& entry : icons_) AnimateIfAnimated(entry.icon);
}

void cBed::CollectObjects(std::vector<cCell*>& list) { list.insert(list.end(), nests_.begin(), nests_.end()); }

bool cBed::Hover(float x, float y, cNanny* nanny) {
  bool any = false;
  // The nest's call stands before the "|| any"; the other way round, the first hit would stop the
  // later nests from being asked.
  for (cBedCell* nest : nests_) any = nest->Hover(x, y, nanny) || any;
  return any;
}

void cBed::OnNannyChanged(cNanny* nanny) {
  for (cBedCell* nest : nests_) nest->OnNannyChanged(nanny);
}

// A nest refuses when it is occupied or the point lies outside it, so the bird goes to the first
// free nest under the pointer and false means that none took it.
bool cBed::DropChild(cChild* child, float x, float y, cNanny* nanny, uint16_t difficulty) {
  for (cBedCell* nest : nests_)
    if (nest->DropChild(child, x, y, nanny, difficulty)) return true;
  return false;
}

bool cBed::SetActiveFor(uint16_t action) {
  bool any = false;
  // The call comes first here too, since each nest has to update its own active flag even after
  // another has said yes.
  for (cBedCell* nest : nests_) any = nest->SetActiveFor(action) || any;
  return any;
}

int16_t cBed::TakeEvent(uint16_t kind) {
  // One event is handed out per call. Nests after the one that answered are not asked, so their
  // events wait for a later call.
  for (cBedCell* nest : nests_) {
    const int16_t code = nest->TakeEvent(kind);
    if (code > 0) return code;
  }
  return 0;
}

void cBed::SetAlpha(float alpha) {
  if (!fadeable_) return;
  for (cGraphic& graphic : graphics_) graphic.sprite->SetAlpha(alpha);
}

void cBed::SetFadeable(bool fadeable) { fadeable_ = fadeable ? 1 : 0; }

void cBed::SetColor(uint32_t argb) {
  for (cGraphic& graphic : graphics_) graphic.sprite->SetColor(argb);
  for (cBedCell* nest : nests_) nest->SetColor(argb);
}

// ---- the nanny's bonus effects ----

void cBed::SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y, uint16_t aura) {
  ClearIcons();
  int32_t made = 0;
  for (const cBonusEffect& effect : effects) {
    // An effect with both factors at exactly 1 changes nothing for the birds, so it gets neither
    // an entry nor an icon.
    if (effect.charm == 1.0f && effect.music == 1.0f) continue;
    cEffectIcon entry;
    entry.charm = effect.charm;
    entry.music = effect.music;
    if (!effect.iconFile.empty()) {
      entry.icon = new cSprite;
      entry.icon->Load(effect.iconFile);
      entry.icon->CenterOrigin();
      entry.icon->layerId = kIconLayer;
      entry.icon->item.orderKey = OrderKeyForY(offsetY_);
      // Only effects with an icon advance the row, so one without a picture leaves no gap: with
      // the top at 100, the first icon sits at 100 and the next at 116.
      entry.icon->SetPositionXY(rect_.right, rect_.top + kIconSpacing * static_cast<float>(made));
      ++made;
    }
    icons_.push_back(entry);
  }
  // The new list has no effect on the nests until the reach test runs again, so this call must
  // come after the loop.
  OnNannyMoved(x, y, aura);
}

// Recomputes the factors from scratch on each call. Inside the aura they multiply, so charms of
// 1.5 and 2 give 3. Outside it the nests still receive 1 and 1, which is what removes the bonus
// when she walks away.
void cBed::OnNannyMoved(float x, float y, uint16_t aura) {
  effectsInReach_ = 0;
  float charm = 1.0f;
  float music = 1.0f;
  const cPoint centre = rect_.Centre();
  // The box is given by its centre and half sizes, not by its corners.
  const cBox box{centre.x, centre.y, (rect_.right - rect_.left) * 0.5f, (rect_.bottom - rect_.top) * 0.5f};
  if (CircleIntersectsRect(box, cCircle{x, y, static_cast<float>(aura)})) {
    // A broken factor counts as none, so it cannot cancel the others.
    for (const cEffectIcon& entry : icons_) {
      charm *= SaneEffectFactor(entry.charm);
      music *= SaneEffectFactor(entry.music);
    }
    effectsInReach_ = 1;
  }
  for (cBedCell* nest : nests_) nest->SetNannyFactors(charm, music);
}
