/*
 * Runs a two-part workplace where orders wait in a counter, move to one worker flag per part and
 * end as a dish on a table. Interact adds orders, StartWork hands one to an idle worker when a
 * table has room, and UpdateWell or UpdateKitchen calls Deliver once the drop animation or the
 * cooking time ends. Load builds the sprites, sounds and tables that the frame methods walk. Each
 * part keeps tables in use apart from tables for sale, and only those in use are updated, drawn
 * and filled. The speed factor computed in OnNannyMoved scales the time step of both parts.
 */
#include "level/objects/kitchwell.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>
#include <limits>

#include "characters/bonuseffect.h"
#include "characters/child.h"
#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "graphics/particles.h"
#include "graphics/resource.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/objects/areacell.h"
#include "level/objects/objectfile.h"
#include "level/objects/objectparts.h"
#include "level/objects/rectpick.h"
#include "level/objects/table.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kMainLayer = 12;
constexpr uint32_t kPartLayer = 10;
constexpr uint32_t kKitchenOrdersLayer = 8;
constexpr const char* kStarFile = "Data/Gfx/Animations/Effects/star.ani";

constexpr int16_t kEventLeafGiven = 304;
constexpr int16_t kEventFoodOrdered = 6;
// TakeEvent hands this out in place of 6 when it is asked with kind 2.
constexpr int16_t kTutorialFoodOrdered = 17;

// The key falls as y grows: y 100 gives 500 and y 450 gives 150.
uint16_t KeyAt(int64_t y) { return static_cast<uint16_t>(600 - y); }

// A sprite of `file` with its top-left corner at (x, y); null when the file names nothing.
cSprite* MakeSprite(const char* file, int64_t x, int64_t y, uint32_t layer, uint16_t key) {
  if (!file) return nullptr;
  auto* sprite = new cSprite;
  sprite->Load(file);
  sprite->SetPositionXY(static_cast<float>(x), static_cast<float>(y));
  sprite->layerId = layer;
  sprite->item.orderKey = key;
  return sprite;
}

// The sum is formed in 64 bits and held to 0..32767, so a full counter stays at 32767 and 3 orders
// with n = -5 become 0 instead of a negative count.
int16_t AddOrders(int16_t orders, int64_t n) {
  return static_cast<int16_t>(std::clamp<int64_t>(orders + n, 0, std::numeric_limits<int16_t>::max()));
}

// A factor that would stop the kitchen or run it backwards is no bonus at all.
float CookFactorOf(const cBonusEffect& effect) {
  return SaneEffectFactor(effect.cook);
}

// Clearing the list after the deletes leaves no dangling pointers behind, so DeleteAll can run
// again on a reload and then in the destructor.
void DeleteTables(std::vector<cTable*>& tables) {
  for (cTable* table : tables) delete table;
  tables.clear();
}
}  // namespace

// The emitter is made once and lives as long as the object, unlike the sprites that each Load
// replaces. It starts stopped, and OnNannyMoved switches it on when the speed factor rises above
// 1.
cKitchWell::cKitchWell() : stars_(new cParticleEmitter(kStarFile, 500)) {
  stars_->layer = 1;
  stars_->item.vertexFormat = &AdditiveFormat;
  stars_->item.orderKey = 30;
  stars_->lifetime = 3.0f;
  stars_->rate = 10;
  stars_->endless = true;
  stars_->fixedVelocity = cPoint{0.0f, 0.0f};
  stars_->spawnMode = cParticleEmitter::kInRectangle;
  SetSparkleColors(stars_->colorTrack);
  stars_->state = cParticleEmitter::kStopped;
}

cKitchWell::~cKitchWell() {
  DeleteAll();
  delete stars_;
}

// Frees what Load creates, except the waypoint, and nulls each pointer so that a second call
// deletes nothing twice. The order counters and the timers are left as they are; only the work in
// progress is dropped. The tables for sale belong to this object as well and go with the rest.
void cKitchWell::DeleteAll() {
  for (cSprite* sprite : {hint_, ghost_, main_, wellOrdersSprite_, dropSprite_, leafSprite_, kitchenOrdersSprite_,
                          cookSprite_})
    delete sprite;
  hint_ = ghost_ = main_ = wellOrdersSprite_ = dropSprite_ = leafSprite_ = kitchenOrdersSprite_ = cookSprite_ = nullptr;
  for (cSoundEffect* sound : {foodReadySound_, waterReadySound_, noMoreOrdersSound_}) delete sound;
  foodReadySound_ = waterReadySound_ = noMoreOrdersSound_ = nullptr;
  for (std::vector<cTable*>* tables : {&wellTables_, &wellTablesForSale_, &kitchenTables_, &kitchenTablesForSale_})
    DeleteTables(*tables);
  hasWell_ = hasKitchen_ = false;
  wellBusy_ = dropPlaying_ = cooking_ = false;
}

// ---- loading ----

bool cKitchWell::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "KITCHWELL", "well");
  if (!root) return false;
  cRect bounds;
  int xHint = 0, yHint = 0;
  if (!ReadObjectRect(root, x, y, bounds) || !ReadRequiredInt(root, "XHint", xHint) ||
      !ReadRequiredInt(root, "YHint", yHint))
    return false;

  // The old contents go only after the bounds and hint offsets have been read, so a file rejected
  // before this point leaves a loaded object as it was. A failure further down returns false with
  // the object partly built; what was made so far hangs on members, and the next DeleteAll frees
  // it.
  DeleteAll();
  rect_ = bounds;

  // Offsets from the file are full ints, so they are added in 64 bits: x plus a value near the int
  // limit would otherwise overflow.
  const int64_t hintY = static_cast<int64_t>(y) + yHint;
  hint_ = MakeHintSprite(root->Attribute("SpriteHint"), static_cast<float>(static_cast<int64_t>(x) + xHint),
                         static_cast<float>(hintY));
  const char* mainFile = root->Attribute("MainSprite");
  main_ = MakeSprite(mainFile, x, y, kMainLayer, KeyAt(y));
  // The ghost comes from the same file at the same place and layer as the main sprite, with a key
  // one lower so that the two never share one. MakeHighlight then turns it into the highlight that
  // Draw shows under the pointer.
  ghost_ = MakeSprite(mainFile, x, y, kMainLayer, static_cast<uint16_t>(KeyAt(y) - 1));
  if (ghost_) MakeHighlight(*ghost_);

  foodReadySound_ = LoadSoundOrWarn(root, "SoundFoodReady", "Sound FoodReady from KitchWell Not Loaded %s", file);
  waterReadySound_ = LoadSoundOrWarn(root, "SoundWaterReady", "Sound WaterReady from KitchWell Not Loaded %s", file);
  noMoreOrdersSound_ =
      LoadSoundOrWarn(root, "SoundNoMoreOrders", "Sound NoMoreOrders from KitchWell Not Loaded %s", file);

  const TiXmlElement* rect = root->FirstChildElement("RECT");
  int rx = 0, ry = 0, cx = 0, cy = 0;
  if (!ReadRequiredInt(rect, "X", rx) || !ReadRequiredInt(rect, "Y", ry) || !ReadRequiredInt(rect, "CX", cx) ||
      !ReadRequiredInt(rect, "CY", cy))
    return false;
  // RECT is relative to the object: x 200 with X 15 and CX 60 gives a pick area from 215 to 275.
  // This area is separate from rect_, which comes from ReadObjectRect.
  const int64_t pickLeft = static_cast<int64_t>(x) + rx;
  const int64_t pickTop = static_cast<int64_t>(y) + ry;
  pickArea_ = cRect{static_cast<float>(pickLeft), static_cast<float>(pickTop), static_cast<float>(pickLeft + cx),
                    static_cast<float>(pickTop + cy)};
  // The sparkles cover the pick area: its top-left corner is the emitter's position, and its width
  // and height are the spawn rectangle.
  stars_->position = cPoint{pickArea_.left, pickArea_.top};
  stars_->spawnC = static_cast<float>(cx);
  stars_->spawnD = static_cast<float>(cy);

  // Either part may be absent: that only logs a warning and leaves its has flag false, so Update
  // skips it. A part that is present but malformed fails the whole load.
  const TiXmlElement* well = root->FirstChildElement("WELLPART");
  if (!well) LOG_WARNING("Well part isn't found in kitchwell");
  else if (!LoadWellPart(well, file, x, y)) return false;
  const TiXmlElement* kitchen = root->FirstChildElement("KITCHENPART");
  if (!kitchen) LOG_WARNING("Kitchen part isn't found in kitchwell");
  else if (!LoadKitchenPart(kitchen, file, x, y)) return false;

  eDirection direction = eDirection::Down;
  if (!ReadRequiredWaypointDir(root, file.c_str(), "WP direction in well is unknown. Set to WD_DOWN", direction))
    return false;
  // The level owns the node from here on; a second load turns the same one.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(direction);

  ReadTips({{"MAXORDERS", &maxOrdersTip_}});
  return true;
}

bool cKitchWell::LoadWellPart(const TiXmlElement* part, const std::string&, int16_t x, int16_t y) {
  int xOrders = 0, yOrders = 0, xList = 0, yList = 0, xDrop = 0, yDrop = 0;
  const char* water = part->Attribute("Water");
  if (!ReadRequiredInt(part, "DropTime", dropTime_) || !ReadRequiredInt(part, "XOrders", xOrders) ||
      !ReadRequiredInt(part, "YOrders", yOrders) || !ReadRequiredInt(part, "XList", xList) ||
      !ReadRequiredInt(part, "YList", yList) || !ReadRequiredInt(part, "XDrop", xDrop) ||
      !ReadRequiredInt(part, "YDrop", yDrop) || !water)
    return false;
  // Set only once all the required attributes are there, because this flag lets Update run the
  // well.
  hasWell_ = true;
  const int64_t ordersX = static_cast<int64_t>(x) + xOrders;
  const int64_t ordersY = static_cast<int64_t>(y) + yOrders;
  const int64_t listX = static_cast<int64_t>(x) + xList;
  const int64_t listY = static_cast<int64_t>(y) + yList;
  wellOrdersPoint_ = cPoint{static_cast<float>(ordersX), static_cast<float>(ordersY)};
  wellOrdersSprite_ = MakeSprite(part->Attribute("SpriteOrders"), ordersX, ordersY, kPartLayer, KeyAt(ordersY));
  // The drop stands at its own offset but takes its key from the leaf's y, one lower than the
  // leaf's key, so the order between the two does not depend on where the drop is placed.
  dropSprite_ = MakeSprite(part->Attribute("SpriteDrop"), static_cast<int64_t>(x) + xDrop,
                           static_cast<int64_t>(y) + yDrop, kPartLayer, static_cast<uint16_t>(KeyAt(listY) - 1));
  waterItem_ = water;
  listPoint_ = cPoint{static_cast<float>(listX), static_cast<float>(listY)};
  leafSprite_ = MakeSprite(part->Attribute("SpriteLeaf"), listX, listY, kPartLayer, KeyAt(listY));
  return LoadTables(part, {&wellTables_, &wellTablesForSale_}, x, y);
}

bool cKitchWell::LoadKitchenPart(const TiXmlElement* part, const std::string&, int16_t x, int16_t y) {
  int xCook = 0, yCook = 0, xOrders = 0, yOrders = 0;
  const char* food = part->Attribute("Food");
  if (!ReadRequiredInt(part, "CookTime", cookTime_) || !ReadRequiredInt(part, "XCook", xCook) ||
      !ReadRequiredInt(part, "YCook", yCook) || !ReadRequiredInt(part, "XOrders", xOrders) ||
      !ReadRequiredInt(part, "YOrders", yOrders) || !food)
    return false;
  hasKitchen_ = true;
  const int64_t cookY = static_cast<int64_t>(y) + yCook;
  cookSprite_ = MakeSprite(part->Attribute("SpriteCook"), static_cast<int64_t>(x) + xCook, cookY, kPartLayer,
                           KeyAt(cookY));
  // Remembers the animation's normal pace, which SetCookSpeed divides during a bonus and puts back
  // afterwards. It is clamped first because the field has 16 bits and a larger value would wrap.
  cookFrameTime_ = cookSprite_ ? static_cast<int16_t>(std::clamp<int32_t>(cookSprite_->animator.msPerFrame, -32768,
                                                                           32767))
                               : 0;
  const int64_t ordersX = static_cast<int64_t>(x) + xOrders;
  const int64_t ordersY = static_cast<int64_t>(y) + yOrders;
  kitchenOrdersPoint_ = cPoint{static_cast<float>(ordersX), static_cast<float>(ordersY)};
  kitchenOrdersSprite_ =
      MakeSprite(part->Attribute("SpriteOrders"), ordersX, ordersY, kKitchenOrdersLayer, KeyAt(ordersY));
  foodItem_ = food;
  return LoadTables(part, {&kitchenTables_, &kitchenTablesForSale_}, x, y);
}

// A TABLE with an Id goes on the for-sale list and one without goes straight into use. The table
// joins its list before its own file is loaded, so when that load fails the list still owns it and
// DeleteAll frees it.
bool cKitchWell::LoadTables(const TiXmlElement* part, cPartTables tables, int16_t x, int16_t y) {
  for (const TiXmlElement* e = part->FirstChildElement("TABLE"); e; e = e->NextSiblingElement("TABLE")) {
    const char* file = e->Attribute("File");
    int xDim = 0, yDim = 0;
    if (!file || !ReadRequiredInt(e, "XDim", xDim) || !ReadRequiredInt(e, "YDim", yDim)) return false;
    auto* table = new cTable;
    int id = 0;
    if (ReadRequiredInt(e, "Id", id)) {
      table->SetId(id);
      tables.forSale->push_back(table);
    } else {
      tables.inUse->push_back(table);
    }
    // The table's loader takes 16-bit positions, as the level's own objects do.
    const auto tx = static_cast<int16_t>(static_cast<int64_t>(x) + xDim);
    // Example: the object at y 300 with YDim -40 puts the table at y 260.
    const auto ty = static_cast<int16_t>(static_cast<int64_t>(y) + yDim);
    if (!table->Load(file, tx, ty)) {
      LOG_INFO("Can't load table from %s file", file);
      return false;
    }
  }
  return true;
}

// ---- the nanny's visit ----

int32_t cKitchWell::CountFreePlaces(const std::vector<cTable*>& tables) const {
  int32_t free = 0;
  for (const cTable* table : tables) free += table->CountFree();
  return free;
}

// Leaves take precedence: if she hands in at least one, no food is ordered on this visit. However
// many leaves she gives, a single event is left pending, since each one overwrites the same field.
bool cKitchWell::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  bool result = false;
  cSlotItem leaf;
  while (nanny->GiveLeaf(leaf, true)) {
    wellOrders_ = AddOrders(wellOrders_, 1);
    pendingEvent_ = kEventLeafGiven;
    result = true;
  }
  if (!result) {
    // Places already promised count as taken: the queued orders and the dish in the pot. With 4
    // free places, 2 orders queued and the pot busy, room is 1, so one more order is accepted and
    // the next one is refused.
    const int32_t room = CountFreePlaces(kitchenTables_) - kitchenOrders_ - (cooking_ ? 1 : 0);
    if (room > 0) {
      kitchenOrders_ = AddOrders(kitchenOrders_, 1);
      pendingEvent_ = kEventFoodOrdered;
      result = true;
    } else {
      ShowRefusalTip(maxOrdersTip_, noMoreOrdersSound_);
    }
  }
  // Starts an idle worker at once instead of waiting for the next Update.
  StartWork();
  return result;
}

// Moves at most one order per part from its counter to its worker flag. A part takes an order only
// while it is idle and one of its tables has a free place; otherwise the order stays in the
// counter and Update tries again every frame.
void cKitchWell::StartWork() {
  if (wellOrders_ > 0 && !wellBusy_ && CountFreePlaces(wellTables_) > 0) {
    --wellOrders_;
    wellBusy_ = true;
  }
  if (kitchenOrders_ > 0 && !cooking_ && CountFreePlaces(kitchenTables_) > 0) {
    --kitchenOrders_;
    cooking_ = true;
  }
}

// Tables fill in list order: those from the file first, then bought ones in the order of purchase.
// The sound plays only once a free place is found, so a failed attempt is silent and the caller
// keeps its worker flag for a later try.
bool cKitchWell::Deliver(std::vector<cTable*>& tables, const std::string& item, int32_t kind) {
  for (cTable* table : tables) {
    if (table->CountFree() == 0) continue;
    PlaySound(kind == kDishFood ? foodReadySound_ : waterReadySound_);
    auto* dish = new cResourceRef;
    dish->AcquireAnimation(item);
    table->PutItem(dish, kind);
    return true;
  }
  return false;
}

// ---- the frame ----

void cKitchWell::UpdateWell(int32_t step) {
  // The drop falls at its own rhythm whether or not water is ordered. An order is finished by the
  // end of a drop, not by the timer itself.
  if (dropPlaying_) AnimateIfAnimated(dropSprite_);
  dropTimer_ = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(dropTimer_) + step,
                                                      std::numeric_limits<int32_t>::max()));
  // The timer restarts from 0 and the overshoot is not carried over: with a drop time of 1000, a
  // timer at 990 and a step of 30, it goes to 0 and not to 20. If the previous drop is still
  // playing, this changes nothing else.
  if (dropTimer_ >= dropTime_) {
    dropTimer_ = 0;
    dropPlaying_ = true;
  }
  if (!dropPlaying_) return;
  // A drop without frames has ended as soon as it began.
  const int32_t last = dropSprite_ ? std::max(dropSprite_->animator.frameCount - 1, 0) : 0;
  // With 8 frames the drop ends on reaching frame 7. Frame and accumulated time are then reset
  // below, so the next drop plays from its beginning.
  if (dropSprite_ && dropSprite_->animator.frame < last) return;
  dropPlaying_ = false;
  if (dropSprite_) {
    dropSprite_->animator.frame = 0;
    dropSprite_->animator.accumulatedMs = 0;
  }
  // When no table has room the flag stays set, and the same order is tried again at the end of the
  // next drop.
  if (wellBusy_ && Deliver(wellTables_, waterItem_, kDishWater)) wellBusy_ = false;
}

// The timer advances only while the pot is cooking and otherwise keeps its value. With a cook time
// of 5000, a timer at 4990 and a step of 16 reach 5006: the timer goes back to 0 and the dish is
// delivered.
void cKitchWell::UpdateKitchen(int32_t step) {
  if (cooking_) {
    cookTimer_ = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(cookTimer_) + step,
                                                        std::numeric_limits<int32_t>::max()));
    AnimateIfAnimated(cookSprite_);
  }
  if (cookTimer_ < cookTime_) return;
  cookTimer_ = 0;
  // With every place taken the pot cooks another round and nothing is lost.
  if (cooking_ && Deliver(kitchenTables_, foodItem_, kDishFood)) cooking_ = false;
}

void cKitchWell::Update() {
  // The speed factor stretches the frame time, so timers run faster rather than their limits
  // shrinking: 20 ms at factor 1.5 counts as 30.
  const double scaled = static_cast<double>(static_cast<uint32_t>(FrameTimer.FrameMs())) * speedFactor_;
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined. The fraction is cut off each frame, so 19.2 counts as 19.
  const int32_t step = static_cast<int32_t>(
      std::clamp(scaled, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
  AnimateIfAnimated(main_);
  // A missing part has nothing to drip or cook.
  if (hasWell_) UpdateWell(step);
  if (hasKitchen_) UpdateKitchen(step);
  // Runs after both parts so that a worker who has just delivered takes the next order in the same
  // frame; that order starts counting time in the next one.
  StartWork();
  for (cTable* table : wellTables_) table->Update();
  for (cTable* table : kitchenTables_) table->Update();
  if (hintShown_) AnimateIfAnimated(hint_);
  stars_->Update();
}

void cKitchWell::Draw() {
  if (main_) main_->Draw();
  for (cTable* table : wellTables_) table->Draw();
  for (cTable* table : kitchenTables_) table->Draw();
  for (auto [orders, sprite] : {std::pair{wellOrders_, wellOrdersSprite_}, std::pair{kitchenOrders_, kitchenOrdersSprite_}}) {
    if (orders <= 0 || !sprite) continue;
    // Up to four tickets; a shorter strip shows its last.
    const int32_t wanted = std::min<int32_t>(orders, 4) - 1;
    // Six orders ask for frame 3, the fourth ticket; a strip of three frames shows frame 2
    // instead. The frame is set anew at each draw, so the counters need not touch the sprites when
    // they change.
    sprite->animator.frame = std::min(wanted, std::max(sprite->animator.frameCount - 1, 0));
    sprite->Draw();
  }
  if (wellBusy_ && leafSprite_) leafSprite_->Draw();
  if (dropPlaying_ && dropSprite_) dropSprite_->Draw();
  if (cooking_ && cookSprite_) cookSprite_->Draw();
  if (hintShown_ && hint_) hint_->Draw();
  if (highlight_ && ghost_) {
    // Only the main sprite is animated in Update, so the ghost copies its frame here; otherwise
    // the highlight would drift away from the picture.
    if (main_) ghost_->animator.frame = main_->animator.frame;
    ghost_->Draw();
  }
  stars_->Draw();
}

// ---- the Cook bonus ----

void cKitchWell::SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y, uint16_t aura) {
  effectFactors_.clear();
  for (const cBonusEffect& effect : effects) {
    const float factor = CookFactorOf(effect);
    if (factor != 1.0f) effectFactors_.push_back(factor);
  }
  OnNannyMoved(x, y, aura);
}

// Reads speedFactor_, so the new factor must be stored before the call. A frame time of 100 at
// factor 1.5 becomes 66, and the normal pace comes back from cookFrameTime_.
void cKitchWell::SetCookSpeed(bool boosted) {
  if (!cookSprite_) return;
  if (!boosted) {
    cookSprite_->animator.msPerFrame = cookFrameTime_;
    return;
  }
  const auto ms = static_cast<int32_t>(cookFrameTime_ / speedFactor_);
  // Truncating to 0 would freeze the pot instead of speeding it up.
  cookSprite_->animator.msPerFrame = ms != 0 ? ms : (cookFrameTime_ > 0 ? 1 : (cookFrameTime_ < 0 ? -1 : 0));
}

// Multiplies all kept factors, so 1.5 and 2 together give 3, while an empty list gives exactly 1
// and thereby ends the bonus. The position and aura are not used. Comparing with the old factor
// keeps a repeated call with unchanged effects from starting the stars again.
void cKitchWell::OnNannyMoved(float, float, uint16_t) {
  const float old = speedFactor_;
  double product = 1.0;
  for (float factor : effectFactors_) product *= factor;
  // Many large or small factors must neither overflow nor reach 0.
  speedFactor_ = static_cast<float>(std::clamp(product, static_cast<double>(FLT_MIN), static_cast<double>(FLT_MAX)));
  if (old > 1.0f && speedFactor_ == 1.0f) {
    SetCookSpeed(false);
    stars_->state = cParticleEmitter::kStopped;
  } else if (old == 1.0f && speedFactor_ > 1.0f) {
    SetCookSpeed(true);
    stars_->remaining = 0.0f;
    stars_->state = 1;
    stars_->endless = true;
  }
}

// ---- the level's other calls ----

cCell* cKitchWell::Pick(float x, float y, uint16_t* code) {
  cCell* picked = nullptr;
  for (const std::vector<cTable*>* tables : {&wellTables_, &kitchenTables_})
    if (PickAmong(*tables, x, y, code, &picked)) return picked;
  return PickRect(this, pickArea_, x, y, code);
}

bool cKitchWell::IsActive(cNanny*) { return active_; }

// The tables in the list stay owned by this object. A second Load deletes them, so a list
// collected earlier must not be used after it. The area cell carries the same waypoint pointer,
// not a copy of the node.
void cKitchWell::CollectObjects(std::vector<cCell*>& list) {
  auto* area = new cAreaCell;
  area->SetRect(pickArea_.left, pickArea_.top, pickArea_.right, pickArea_.bottom);
  area->SetWaypoint(waypoint_);
  list.push_back(area);
  for (std::vector<cTable*>* tables : {&wellTables_, &wellTablesForSale_, &kitchenTables_, &kitchenTablesForSale_})
    list.insert(list.end(), tables->begin(), tables->end());
}

// Tables come before the object's own area, so at most one of the two kinds is highlighted. The
// loops go on after a hit because each table's call also updates its own highlight.
bool cKitchWell::Hover(float x, float y, cNanny* nanny) {
  bool any = false;
  for (cTable* table : wellTables_) {
    if (!table->Hover(x, y, nanny)) continue;
    any = true;
    highlight_ = false;
    // The rest let go of their highlight.
    x = y = -10.0f;
  }
  for (cTable* table : kitchenTables_) {
    if (!table->Hover(x, y, nanny)) continue;
    any = true;
    highlight_ = false;
  }
  if (any) return true;
  highlight_ = pickArea_.Contains(x, y);
  return highlight_;
}

// Without a nanny the hint is hidden and neither question is asked; the tables in use are told in
// either case, even with null.
void cKitchWell::OnNannyChanged(cNanny* nanny) {
  hintShown_ = nanny && (nanny->HasLeaf(false) || nanny->TakeUnflaggedFood(false));
  for (cTable* table : wellTables_) table->OnNannyChanged(nanny);
  for (cTable* table : kitchenTables_) table->OnNannyChanged(nanny);
}

bool cKitchWell::SetActiveFor(uint16_t action) {
  active_ = action == 5 || action == 16 || action == 303 || InActionRange(action);
  bool any = active_;
  // The call stands to the left of the || so that every table receives the action; the other way
  // round, the first true would keep the rest from being updated.
  for (cTable* table : kitchenTables_) any = table->SetActiveFor(action) || any;
  for (cTable* table : wellTables_) any = table->SetActiveFor(action) || any;
  // Comes after the loops, so it switches the object on without changing the answer already
  // gathered in any.
  if (action == kAnyAction) active_ = true;
  return any;
}

// Each event is handed out once. Kind 1 takes whatever is pending, kind 2 takes only a food order
// and gets 17 for its 6, and kind 5 takes only a given leaf. With 304 pending, a call of kind 2
// leaves it in place and goes on to ask the tables, where the first nonzero code wins.
int16_t cKitchWell::TakeEvent(uint16_t kind) {
  if (pendingEvent_ > 0) {
    const int16_t code = pendingEvent_;
    if (kind == 1) {
      pendingEvent_ = 0;
      return code;
    }
    if (kind == 2 && code == kEventFoodOrdered) {
      pendingEvent_ = 0;
      return kTutorialFoodOrdered;
    }
    if (kind == 5 && code == kEventLeafGiven) {
      pendingEvent_ = 0;
      return kEventLeafGiven;
    }
  }
  for (std::vector<cTable*>* tables : {&kitchenTables_, &wellTables_}) {
    for (cTable* table : *tables) {
      if (const int16_t code = table->TakeEvent(kind)) return code;
    }
  }
  return 0;
}

// Only the tables in use fade; the object's own sprites keep their alpha.
void cKitchWell::SetAlpha(float alpha) {
  for (cTable* table : wellTables_) table->SetAlpha(alpha);
  for (cTable* table : kitchenTables_) table->SetAlpha(alpha);
}

void cKitchWell::SetFadeable(bool fadeable) {
  for (cTable* table : wellTables_) table->SetFadeable(fadeable);
  for (cTable* table : kitchenTables_) table->SetFadeable(fadeable);
}

// The ghost and the hint are left out, so the highlight keeps the look MakeHighlight gave it.
void cKitchWell::SetColor(uint32_t argb) {
  for (cSprite* sprite : {main_, wellOrdersSprite_, kitchenOrdersSprite_, dropSprite_, cookSprite_, leafSprite_}) {
    if (sprite) sprite->SetColor(argb);
  }
  for (cTable* table : wellTables_) table->SetColor(argb);
  for (cTable* table : kitchenTables_) table->SetColor(argb);
}

// Searches only what is still for sale, so a table is no longer found here once BuyTable has moved
// it. The part pointer may be null and is left untouched when nothing matches.
cCell* cKitchWell::FindById(int32_t id, uint16_t* part) {
  for (std::vector<cTable*>* tables : {&wellTablesForSale_, &kitchenTablesForSale_}) {
    for (cTable* table : *tables) {
      if (table->GetId() != id) continue;
      if (part) *part = 1;
      return table;
    }
  }
  return nullptr;
}

// ---- purchases ----

bool cKitchWell::BuyTable(int32_t id) {
  // The pointer moves from one list to the other, so the table keeps exactly one owner. From then
  // on Update and Draw include it and its places count as room for orders. Buying the same id
  // again finds nothing and returns false, unless another table for sale shares it.
  for (cPartTables tables : {cPartTables{&wellTables_, &wellTablesForSale_},
                             cPartTables{&kitchenTables_, &kitchenTablesForSale_}}) {
    auto it = std::find_if(tables.forSale->begin(), tables.forSale->end(),
                           [id](const cTable* table) { return table->GetId() == id; });
    if (it == tables.forSale->end()) continue;
    cTable* table = *it;
    tables.forSale->erase(it);
    tables.inUse->push_back(table);
    table->SetFadeable(true);
    return true;
  }
  return false;
}

bool cKitchWell::AddFood(int16_t n) {
  // Checked before the pot is stopped, so a call with 0 or less changes nothing.
  if (n < 1) return false;
  // The pot's dish is dropped; its timer runs on when cooking starts again.
  cooking_ = false;
  int16_t placed = 0;
  for (cTable* table : kitchenTables_) {
    while (placed < n && table->CountFree() > 0) {
      auto* dish = new cResourceRef;
      dish->AcquireAnimation(foodItem_);
      table->PutItem(dish, kDishFood);
      ++placed;
    }
  }
  // Dishes already placed stay when the places run out: 5 asked with 3 free puts down 3 and
  // returns false. Queued food orders are not reduced.
  return placed == n;
}

// Only raises the counter; the next Update starts the work. The answer is true even when the
// counter was already full.
bool cKitchWell::AddWaterOrders(int16_t n) {
  wellOrders_ = AddOrders(wellOrders_, n);
  return true;
}
