#pragma once
// The toy place: a shelf of at most three toys; the nanny takes one per visit and a new one
// grows back after the regeneration interval.
#include <cstdint>
#include <string>
#include <vector>

#include "level/objects/cell.h"

class TiXmlElement;
class cSoundEffect;
class cSprite;

class cToyPlace : public cCell {
 public:
  static constexpr int16_t kMaxToys = 3;
  static constexpr int32_t kDefaultRegeneration = 20000;
  // The interval was a 16-bit number in the files.
  static constexpr int32_t kMaxRegeneration = 32767;

  struct cDecoration {
    float x = 0.0f;
    float y = 0.0f;
    cSprite* sprite = nullptr;  // owned
  };

  cToyPlace();
  ~cToyPlace() override;

  bool Interact(cNanny* nanny) override;
  cCell* Pick(float x, float y, uint16_t* code) override;
  // Always: the nanny is sent even to an empty shelf.
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  void CollectObjects(std::vector<cCell*>& list) override;
  // Inside the rect whatever the nanny: hovered and true.
  bool Hover(float x, float y, cNanny* nanny) override;
  void SetAlpha(float alpha) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;
  // The TOYPLACE file; x and y are the level's position for the toy place.
  bool Load(const std::string& file, int16_t x, int16_t y) override;

  int16_t GetToys() const { return toys_; }
  int32_t GetTimer() const { return timer_; }
  int32_t GetRegeneration() const { return regeneration_; }
  bool IsHovered() const { return hovered_ != 0; }
  const cSprite* GetSprite() const { return sprite_; }
  const cSprite* GetToysSprite() const { return toysSprite_; }
  const cSprite* GetHighlight() const { return highlight_; }
  const std::vector<cDecoration>& GetDecorations() const { return decorations_; }

 private:
  void DeleteSprites();
  // Every GRAPH child; false when one lacks a required attribute.
  bool LoadDecorations(const TiXmlElement* root, int16_t x, int16_t y);

  std::vector<cDecoration> decorations_;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  cSprite* sprite_ = nullptr;
  cSprite* toysSprite_ = nullptr;
  int16_t toys_ = kMaxToys;
  int32_t timer_ = 0;
  int32_t regeneration_ = kDefaultRegeneration;
  uint8_t hovered_ = 0;
  cSprite* highlight_ = nullptr;
  cSoundEffect* soundGet_ = nullptr;
  cSoundEffect* soundNoGet_ = nullptr;
  uint8_t fadeable_ = 0;
  std::string tipToParent_ = "Take this baby bird to the parent.";
  std::string tipOccupied_ = "All Nanny slots are occupied.";
  std::string tipWaitToy_ = "The toy hasn't appeared yet.\n Wait for a little longer.";
};
