#pragma once
// The animated picture behind the menus: the layout's scene with a turning, pulsing sun glow,
// a pair of eyes that blink now and then, and clouds in three bands drifting to the right.
// A form, not a screen: the game sets it as the GUI manager's background.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/resource.h"
#include "gui/form.h"

class cImage;

class cBackground : public cForm {
 public:
  // Order keys of the bands: the far band is drawn behind.
  static constexpr uint8_t kNearBand = 3;
  static constexpr uint8_t kMiddleBand = 4;
  static constexpr uint8_t kFarBand = 5;

  struct cCloud {
    cImage* image = nullptr;  // owned, no parent
    uint8_t band = kFarBand;
    float x = 0.0f;
    float speed = 0.0f;  // pixels per second to the right
  };

  explicit cBackground(const std::string& fileName);
  ~cBackground() override;

  void Draw(uint32_t layer) override;
  void Update() override;

  // The fade-in level, 0..1; the game sets 0 when the logos end, which starts the fade again.
  float fade = 0.0f;

  const std::vector<cCloud*>& GetClouds() const { return clouds_; }
  cImage* GetSun() const { return sun_; }
  cImage* GetEyes() const { return eyes_; }
  float GetBlinkWait() const { return blinkWait_; }
  bool IsBlinking() const { return blinkWait_ <= 0.0f; }
  const cResourceRef& GetIdleAnimation() const { return idle_; }
  static float GetSunAngle() { return sunAngle_; }
  static float GetSunPhase() { return sunPhase_; }
  static void ResetSun() { sunAngle_ = sunPhase_ = 0.0f; }

 private:
  void AddCloud(uint8_t band);
  void UpdateSun(float seconds);
  void UpdateFade(float seconds);
  void UpdateClouds(float seconds);
  void UpdateEyes(float seconds);

  std::vector<cCloud*> clouds_;
  cImage* sun_ = nullptr;
  cImage* eyes_ = nullptr;
  cResourceRef idle_;
  cResourceRef blinks_[3];
  float blinkWait_ = 0.0f;

  // One background at a time: the glow turns on where it was.
  static float sunAngle_;
  static float sunPhase_;
};
