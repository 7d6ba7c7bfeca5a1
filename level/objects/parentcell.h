#pragma once
// Where a parent stands: a give point (kind 0), where its baby birds are dragged out into
// nests, or a take point (kind 1), where the nanny hands them back. The cell draws, updates
// and highlights its parent and passes the nanny's aura on to it.
#include <cstdint>
#include <string>
#include <vector>

#include "level/objects/cell.h"

class cParent;
class cSprite;

enum eParentCellKind : int32_t { kGivePoint = 0, kTakePoint = 1 };

class cParentCell : public cCell {
 public:
  cParentCell() = default;
  ~cParentCell() override;

  bool Interact(cNanny* nanny) override;
  // Only an occupied take point can be queued; a give point answers 0.
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  void SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y,
                       uint16_t aura) override;
  void OnNannyMoved(float x, float y, uint16_t aura) override;
  // Parentcell.xml: the hint and its place; (x, y) is the cell's corner.
  bool Load(const std::string& file, int16_t x, int16_t y) override;
  bool Hover(float x, float y, cNanny* nanny) override;
  void OnNannyChanged(cNanny* nanny) override;
  bool SetActiveFor(uint16_t action) override;
  int16_t TakeEvent(uint16_t kind) override;

  void SetKind(int32_t kind) { kind_ = kind; }
  int32_t GetKind() const { return kind_; }
  // A free cell of that kind becomes reserved.
  bool TryReserve(int32_t kind);
  void SetParent(cParent* parent);
  cParent* GetParent() const { return parent_; }
  bool IsReserved() const { return reserved_; }
  // A child standing beside a parent at its give point.
  cChild* ChildAt(float x, float y) const;
  // Frees the cell when it holds exactly this parent.
  bool RemoveParent(cParent* parent);

  bool IsHintShown() const { return hintShown_; }
  bool IsAuraOn() const { return auraOn_; }
  size_t GetEffectIconCount() const { return icons_.size(); }
  // Null for an entry without an icon.
  cSprite* GetEffectIcon(size_t index) const { return icons_[index].icon; }
  cSprite* GetHint() const { return hint_; }

 private:
  struct cEffectIcon {
    float factor = 1.0f;
    cSprite* icon = nullptr;  // owned
  };

  void ClearIcons();
  bool HoverTakePoint(bool inside);
  bool HoverGivePoint(float x, float y, bool inside);
  void HandBack(cNanny* nanny, cChild* child);

  cParent* parent_ = nullptr;
  int32_t kind_ = kGivePoint;
  bool reserved_ = false;
  std::vector<cEffectIcon> icons_;
  bool auraOn_ = false;
  bool hintShown_ = false;
  cSprite* hint_ = nullptr;
  bool takeHighlight_ = false;
  cChild* highlightedChild_ = nullptr;
  std::string wrongChildTip_ = "Take the baby bird to his parent.";
  std::string noChildTip_ = "The parent is waiting for his baby bird.";
};
