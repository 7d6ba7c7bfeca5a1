#pragma once
// The dustbin: a visit empties the nanny's hands of every item, never of a baby bird.
#include <cstdint>
#include <string>
#include <vector>

#include "level/objects/cell.h"

class cSprite;

class cDustbin : public cCell {
 public:
  // A throw shows the flapped lid this long.
  static constexpr int32_t kThrowMs = 2000;

  cDustbin();
  ~cDustbin() override;

  bool Interact(cNanny* nanny) override;
  // Inside the rect, edges included: code 1 and the dustbin; else code 0 and null.
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  void CollectObjects(std::vector<cCell*>& list) override;
  // Inside the rect whatever the nanny: hovered and true.
  bool Hover(float x, float y, cNanny* nanny) override;
  void OnNannyChanged(cNanny* nanny) override;
  // Active only for any action (0xFFFF).
  bool SetActiveFor(uint16_t action) override;
  void SetAlpha(float alpha) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;
  // The DUSTBIN file; x and y are the level's position for the dustbin.
  bool Load(const std::string& file, int16_t x, int16_t y) override;

  const cSprite* GetSprite() const { return sprite_; }
  const cSprite* GetHintSprite() const { return hintSprite_; }
  const cSprite* GetHighlight() const { return highlight_; }
  bool HasHint() const { return hint_ != 0; }
  bool IsHovered() const { return hovered_ != 0; }
  bool IsThrowing() const { return throwing_ != 0; }
  int32_t GetThrowTimer() const { return throwTimer_; }

 private:
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  cSprite* sprite_ = nullptr;
  cSprite* hintSprite_ = nullptr;
  uint8_t hint_ = 0;
  uint8_t hovered_ = 0;
  cSprite* highlight_ = nullptr;
  int32_t throwTimer_ = 0;
  uint8_t throwing_ = 0;
  uint8_t fadeable_ = 0;
  std::string tipToParent_ = "Take the baby bird to the parent.";
  std::string tipNoThrow_ = "Nanny has nothing to throw out.";
};
