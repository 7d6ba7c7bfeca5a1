#pragma once
// The play field: one object for the whole run, loaded again for every level.
//
// `loaded` is true only after a Load that read the whole file; a failed Load and Clear set it
// false. Update, Draw and the mouse operations do nothing while it is false, so a level that
// did not load is never played.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "characters/floatingtext.h"
#include "engine/geometry.h"
#include "level/detail.h"

class cBed;
class cBonus;
class cCell;
class cChild;
class cKitchWell;
class cLeaf;
class cNanny;
class cParent;
class cParentCell;
class cRain;
class cRangPanel;
class cResourceRef;
class cSprite;
class cText;
class cTimeIndicator;
class cWaypoint;

// A decoration sprite of the level file.
struct cGraphEntry {
  float x = 0.0f;
  float y = 0.0f;
  cSprite* sprite = nullptr;  // owned
  uint8_t isNew = 0;          // the entry's New: it blinks before the level starts
};

// A place where a bonus may be shown.
struct cBonusSpot {
  float x = 0.0f;
  float y = 0.0f;
  uint8_t used = 0;                // a bonus is shown there
  cWaypoint* waypoint = nullptr;   // owned through `waypoints` once the graph is built
};

// A mark over a queued target of the nanny.
struct cQueueMark {
  cSprite* sprite = nullptr;  // owned
  uint8_t shown = 0;
};

// One decoration of a shop category.
struct cUpgradeEntry {
  cSprite* sprite = nullptr;  // owned by the list
  uint8_t shown = 0;
  int32_t id = 0;  // the shop item it belongs to
};

// The level's PRIZE objective; type -1 is none or lost.
struct cPrizeObjective {
  int32_t type = -1;
  int32_t value = 0;
  int32_t typeOpen = 0;
  int32_t typeValue = 0;
};

// The number the nanny shows for a level file: the digits after the name's last '-' up to its
// last '.'; 0 when there are none or the '-' comes after the '.'.
int16_t LevelNumberFromName(const std::string& levelFile);

class TiXmlElement;

class cLevel {
 public:
  static constexpr size_t kQueueMarkCount = 10;

  cLevel();
  ~cLevel();
  cLevel(const cLevel&) = delete;
  cLevel& operator=(const cLevel&) = delete;

  // Builds the level of the file; true when the whole file was read. The previous level's
  // objects are released after the new ones exist, on failure too.
  bool Load(const std::string& levelFile);
  // Releases every object of the current level, the ones made once included.
  void Clear();

  // The per-frame tick.
  void Update();
  // True at level start: the new objects blink first when there are any.
  void SetPaused(bool paused);
  // After a purchase that is to blink: 0 an object, 1 zone, 2 back, 3 label decorations.
  void PauseWithPurchase(int32_t category);
  // Leaves everything as it is while `goals` is empty.
  void SetDifficulty(int16_t n);
  int16_t GetRank() const;
  // 0 while `goals` is empty.
  int32_t GetGoal() const;
  // False, with -1, 0, 0, 0, when there is no objective or it was lost.
  bool GetPrize(int32_t& type, int32_t& value, int32_t& typeOpen, int32_t& typeValue) const;
  int32_t GetScore() const;
  int32_t GetElapsedSeconds() const;

  // Mouse, in play-field pixels; buttons 0 left, 1 right.
  void SetMousePos(float x, float y);
  void OnMouseDown(uint8_t button, int16_t x, int16_t y);
  void OnMouseUp(uint8_t button, int16_t x, int16_t y);
  // Queues the level's drawing into the render layers.
  void Draw();

  // The tutorial: reads the pages of a DETAILS file (false, with no page kept, when one is
  // broken) and runs the step machine once per frame.
  bool LoadDetails(const std::string& file);
  void UpdateTutorial();

  // Steps of the tick and of the input.
  void MakeRankThresholds();
  void UpdateParents();
  bool SeatParent(cParent* parent, int32_t kind);
  bool ReleaseParentCell(cParent* parent);
  void UpdateLeaves();
  void UpdateBonuses();
  void UpdateNannyQueue();
  void NotifyNannyMove();
  void NotifyNannyDone();
  void UpdateTexts();
  void UpdateHover();
  void ApplyColor();
  void OnClick(float x, float y);

  // Purchases and decorations of the shop. Buy kinds: 0 a held-back object, 1 a bonus, 2 a
  // leaf, 3 ready food dishes, 4 water orders.
  bool Buy(int32_t kind, int32_t id);
  // GRAPH elements at the top of `file`, appended to `list` shown and with `id`.
  bool LoadGraph(const std::string& file, std::vector<cUpgradeEntry>& list, int32_t id);
  // The same from the file's LEVEL element for the level being played.
  bool LoadGraphForLevel(const std::string& file, std::vector<cUpgradeEntry>& list, int32_t id);
  bool ShowZoneUpgrade(int32_t id, const std::string& file, bool show);
  bool ShowBackUpgrade(int32_t id, const std::string& file, bool show);
  bool ShowLabelUpgrade(int32_t id, const std::string& file, bool show);
  // True when there is something bought to blink; category 0 objects, 1..3 decorations.
  bool SetPurchaseHighlight(int32_t category, int32_t id);
  // Bonus id -> file from the BONUSLIST of the bonus file, into `bonusFiles`.
  bool LoadBonusList();

  // Shortest walk from `from` to `to`, both nodes of `waypoints`. On success `path` holds
  // the nodes from `from` to `to`, both included; on failure it is empty.
  bool FindPath(cWaypoint* from, cWaypoint* to);
  // Reads a hand-made graph (root WAYPOINTS) for the objects of `mainList`. On false,
  // `waypoints` may hold the nodes made so far, which the caller releases.
  bool LoadWaypoints(const std::string& file);
  // Makes the graph from the rectangles of `mainList`.
  void BuildWaypoints();
  // The graph for the objects now in `mainList`: from `wpFile` when given, built when
  // there is none or it fails. False, with an error line, when no node came out of it.
  bool MakeWaypointGraph(const char* wpFile);
  // Deletes the nodes of `nodes` and empties it; `path` is forgotten with them.
  void ReleaseWaypoints(std::vector<cWaypoint*>& nodes);

  std::vector<cCell*> mainList;
  std::vector<cCell*> toBuy;
  cKitchWell* kitchWell = nullptr;  // not owned: also in mainList
  std::vector<cParentCell*> parentCells;
  std::vector<cWaypoint*> waypoints;
  std::vector<cLeaf*> leaves;
  std::vector<cLeaf*> leavesForSale;
  std::vector<cParent*> parents;  // each owns its children
  std::vector<cGraphEntry> graphs;
  std::vector<cBonusSpot> bonusSpots;
  std::vector<cBonus*> bonuses;
  std::map<int32_t, std::string> bonusFiles;
  std::vector<cWaypoint*> path;  // not owned
  cNanny* nanny = nullptr;
  int16_t clearance = 5;
  cPoint lastNannyPos{0.0f, 0.0f};
  std::vector<cCell*> actionQueue;  // not owned; front first
  std::vector<int32_t> goals;       // easy, medium, hard
  int16_t difficulty = 1;
  uint8_t allParentsGone = 0;
  int32_t endTimer = 0;
  cPoint mousePos{0.0f, 0.0f};
  cText* bigText = nullptr;    // font "def14"
  cText* smallText = nullptr;  // font "LittleText"
  uint8_t queueMarksDirty = 0;
  std::vector<cFloatingText> floatingTexts;
  std::vector<int32_t> rankThresholds;
  int32_t masterPoints = 0;
  cChild* draggedChild = nullptr;  // not owned
  uint8_t tutorialOn = 0;
  int16_t tutorialStep = 0;
  int16_t pendingTutorialCode = -1;
  int16_t tutorialKind = 0;
  int16_t tutorialCounter = 0;
  std::vector<cDetail> details;
  int32_t tutorialTimer = 0;
  cBed* lastBed = nullptr;  // not owned
  std::array<cQueueMark, kQueueMarkCount> queueMarks{};
  cResourceRef* queueMarkAnimation = nullptr;  // owned
  cTimeIndicator* timeIndicator = nullptr;
  cRangPanel* panel = nullptr;
  uint8_t frozen = 0;
  float blinkTime = 0.0f;
  uint8_t hasNewObjects = 0;
  int32_t purchaseKind = -1;
  uint8_t highlightPending = 0;
  cCell* lastBought = nullptr;             // not owned
  std::vector<cSprite*> shownUpgrades;     // not owned
  std::vector<cUpgradeEntry> zoneUpgrades;
  std::vector<cUpgradeEntry> backUpgrades;
  std::vector<cUpgradeEntry> labelUpgrades;
  float elapsed = 0.0f;
  cPrizeObjective prize;
  cRain* rain = nullptr;
  int32_t tint = -1;
  bool loaded = false;

 private:
  // What one level holds, set aside while the next one is built.
  struct cLevelObjects {
    std::vector<cCell*> mainList;
    std::vector<cParentCell*> parentCells;
    std::vector<cWaypoint*> waypoints;
    std::vector<cLeaf*> leaves;
    std::vector<cParent*> parents;
    std::vector<cGraphEntry> graphs;
    std::vector<cBonus*> bonuses;
    cNanny* nanny = nullptr;
  };
  struct cLoadContext;

  // Every node an object or a bonus spot holds joins `waypoints`, so one release frees each once.
  void AdoptObjectNodes();
  // Moves every object, node, graph and the nanny into `set` (empty), leaving the level without them.
  void SetObjectsAside(cLevelObjects& set);
  void ReleaseObjects(cLevelObjects& set);
  void ResetTransientState();

  // The tutorial's steps: the objects active for `action`, the kind of the first page, the
  // event codes of one frame, its timers, and the end (pages gone, the tutorial off).
  void SetObjectsActiveFor(uint16_t action);
  void StartTutorial();
  bool TakeTutorialCode(int16_t code, int16_t before, bool& changed);
  bool RunTutorialTimers(bool& changed);
  void EndTutorial();

  // The steps of Load, in file-table order.
  bool ReadLevelFile(cLoadContext& context);
  bool ReadGraphs(cLoadContext& context);
  bool ReadCondition(cLoadContext& context);
  bool ReadPrize(cLoadContext& context);
  bool ReadBeds(cLoadContext& context);
  bool ReadLeaves(cLoadContext& context);
  bool ReadKitchWell(cLoadContext& context);
  bool ReadBonusCells(cLoadContext& context);
  bool ReadBonuses(cLoadContext& context);
  bool ReadParents(cLoadContext& context);
  // The KINDER children of one PARENT element.
  bool ReadChildren(const TiXmlElement* parentElement, cParent* parent);
  bool ReadParentCells(cLoadContext& context);
  bool ReadNanny(cLoadContext& context);
  bool StartIndicatorAndPanel(cLoadContext& context);
  bool ReadBlocks(cLoadContext& context);
  bool ReadToyPlaces(cLoadContext& context);
  bool ReadDustbin(cLoadContext& context);
  bool ReadMusInstr(cLoadContext& context);
  bool ReadDetails(cLoadContext& context);
  bool ReadRain(cLoadContext& context);
  bool BuildGraph(cLoadContext& context);
  void HoldBackForSale();
  // A stand-in of the graph builders for something that is not in the main list.
  void AddStandIn(const cRect& rect, cWaypoint* node);
  void BringStartLeaves();
  void MakeTexts();
  void MakeQueueMarks();
};
