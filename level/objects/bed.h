#pragma once
// A bed: a thin container of nests and a few pictures. It forwards the level's calls to its
// nests (a click queues the nest under the pointer, never the bed) and, while the nanny's
// aura touches it, shows her Charm and Music effects at its right edge and hands their
// combined factors to every nest.
#include <cstdint>
#include <string>
#include <vector>

#include "level/objects/cell.h"

class TiXmlElement;
class cBedCell;
class cSprite;

class cBed : public cCell {
 public:
  struct cGraphic {
    float x = 0.0f;
    float y = 0.0f;
    cSprite* sprite = nullptr;  // owned
  };
  struct cEffectIcon {
    float charm = 1.0f;
    float music = 1.0f;
    cSprite* icon = nullptr;  // owned; null for an effect without an icon
  };

  cBed();
  ~cBed() override;

  // The nanny is never sent to the bed itself.
  bool Interact(cNanny* nanny) override;
  cCell* Pick(float x, float y, uint16_t* code) override;
  void Draw() override;
  void Update() override;
  void SetNannyEffects(const std::vector<cBonusEffect>& effects, float x, float y, uint16_t aura) override;
  void OnNannyMoved(float x, float y, uint16_t aura) override;
  // The BED file; x and y are the level's position for the bed.
  bool Load(const std::string& file, int16_t x, int16_t y) override;
  // The nests, each with its own waypoint.
  void CollectObjects(std::vector<cCell*>& list) override;
  // Every nest is asked, so one the pointer left loses its highlight in the same frame.
  bool Hover(float x, float y, cNanny* nanny) override;
  void OnNannyChanged(cNanny* nanny) override;
  bool DropChild(cChild* child, float x, float y, cNanny* nanny, uint16_t difficulty) override;
  bool SetActiveFor(uint16_t action) override;
  int16_t TakeEvent(uint16_t kind) override;
  // The bed's pictures only, and only while fadeable.
  void SetAlpha(float alpha) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;

  const std::vector<cBedCell*>& GetNests() const { return nests_; }
  const std::vector<cGraphic>& GetGraphics() const { return graphics_; }
  const std::vector<cEffectIcon>& GetEffectIcons() const { return icons_; }
  bool AreEffectsInReach() const { return effectsInReach_ != 0; }
  cPoint GetOffset() const { return cPoint{offsetX_, offsetY_}; }

 private:
  void DeleteLoaded();
  void ClearIcons();
  bool LoadGraphics(const TiXmlElement* root, const std::string& file, int16_t x, int16_t y);
  bool LoadNests(const TiXmlElement* root, const std::string& file, int16_t x, int16_t y);

  std::vector<cBedCell*> nests_;  // owned
  std::vector<cGraphic> graphics_;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  std::vector<cEffectIcon> icons_;
  uint8_t effectsInReach_ = 0;
  uint8_t fadeable_ = 0;
};
