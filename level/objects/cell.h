#pragma once
// The base of every object on the play field that the level drives alike: a rectangle,
// a node of the walking graph, an active flag, a pending tutorial event and a shop id.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"

class cBonusEffect;
class cChild;
class cLineBatch;
class cNanny;
class cWaypoint;

// The action code that makes every object active: the tutorial's end, or no tutorial.
constexpr uint16_t kAnyAction = 0xFFFF;

class cCell {
 public:
  cCell();
  virtual ~cCell();
  cCell(const cCell&) = delete;
  cCell& operator=(const cCell&) = delete;

  // True: the service is done and the object leaves the front of the nanny's queue.
  virtual bool Interact(cNanny* nanny) = 0;
  // Always writes *code: 1 queue the result, 0xFFFF the click ends here, else not this object.
  virtual cCell* Pick(float x, float y, uint16_t* code) = 0;
  virtual bool IsActive(cNanny* nanny);
  virtual void Draw() = 0;
  virtual void Update() = 0;
  virtual cWaypoint* GetWaypoint() const;
  virtual void SetWaypoint(cWaypoint* waypoint);
  virtual void SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y,
                               uint16_t aura);
  virtual void OnNannyMoved(float x, float y, uint16_t aura);
  virtual bool Load(const std::string& file, int16_t x, int16_t y);
  virtual cRect GetRect() const;
  virtual bool IsAreaCell() const;
  // Appends the objects that get a node of the walking graph.
  virtual void CollectObjects(std::vector<cCell*>& list);
  // Obstacles get no node and do not count as objects for the graph.
  virtual bool IsBlock() const;
  virtual bool Hover(float x, float y, cNanny* nanny);
  virtual void OnNannyChanged(cNanny* nanny);
  virtual bool DropChild(cChild* child, float x, float y, cNanny* nanny, uint16_t difficulty);
  virtual void DrawDebugRect(uint32_t argb);
  // kAnyAction means any action; the answer is the new active state.
  virtual bool SetActiveFor(uint16_t action);
  virtual int16_t TakeEvent(uint16_t kind);
  virtual void SetAlpha(float alpha);
  // *part is written only on a match.
  virtual cCell* FindById(int32_t id, uint16_t* part);
  virtual void SetId(int32_t id);
  virtual int32_t GetId() const;
  virtual void SetFadeable(bool fadeable);
  virtual void SetColor(uint32_t argb);

  void SetRect(float left, float top, float right, float bottom);

 protected:
  // Four-line outline for DrawDebugRect, owned.
  cLineBatch* debugOutline_ = nullptr;
  cRect rect_;
  // The level owns the node; the object only points at it.
  cWaypoint* waypoint_ = nullptr;
  bool active_ = true;
  int16_t pendingEvent_ = 0;
  int32_t id_ = -1;
};
