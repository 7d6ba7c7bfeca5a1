#pragma once
// The one GUI manager: which forms are shown in which render layer, the cross-fade between
// screens, mouse and key routing, the widget templates of the sources file and the GUI sounds.
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "engine/audio.h"
#include "engine/geometry.h"

class cForm;
class cWidget;

// Render layers of the GUI; the renderer draws higher ids first.
enum : uint32_t {
  kGuiLayerFront = 1,   // current form and overlay
  kGuiLayerFading = 2,  // the form fading out
  kGuiLayerBack = 3,    // background form
};

class cGuiManager {
 public:
  cGuiManager();
  ~cGuiManager();
  cGuiManager(const cGuiManager&) = delete;
  cGuiManager& operator=(const cGuiManager&) = delete;

  // Parses the template file and loads the GUI sounds its "Sounds" element names.
  void LoadSources(const std::string& fileName);

  void SetOverlay(cForm* form) { overlay_ = form; }
  cForm* GetOverlay() const { return overlay_; }
  void SetBackground(cForm* form) { background_ = form; }
  cForm* GetBackground() const { return background_; }
  cForm* GetCurrent() const { return current_; }
  cForm* GetPrevious() const { return previous_; }
  void SetFocus(cWidget* widget) { focus_ = widget; }
  cWidget* GetFocus() const { return focus_; }

  // Switches the current form; a cross-fade when seconds > 0, at once otherwise.
  void SetForm(cForm* form, float seconds);
  bool IsFading() const { return fading_ != 0; }

  void Update();
  void Draw();

  bool OnMouseMove(const cPoint& point);
  void OnMouseDown(const cPoint& point, int button);
  void OnMouseUp(const cPoint& point, int button);
  void OnKeyDown(int key);
  void OnChar(int character);
  // The window lost the activation: a button release may never arrive, so forget held buttons.
  void ReleaseButtons();

  const TiXmlElement* GetSourcesRoot() const { return sourcesRoot_; }

  const cPoint& GetLastMouse() const { return lastMouse_; }
  bool IsRightButtonHeld() const { return rightButtonHeld_ != 0; }

  void PlayClickSound();
  void PlayHoverSound();
  void PlayCheckSound();
  const cSoundEffect& GetClickSound() const { return clickSound_; }
  const cSoundEffect& GetHoverSound() const { return hoverSound_; }
  const cSoundEffect& GetCheckSound() const { return checkSound_; }

 private:
  cForm* overlay_ = nullptr;
  cForm* current_ = nullptr;
  cForm* previous_ = nullptr;
  cForm* background_ = nullptr;
  cWidget* focus_ = nullptr;
  float fadeRest_ = 0.0f;
  float fadeTotal_ = 0.0f;
  uint8_t fading_ = 0;
  const TiXmlElement* sourcesRoot_ = nullptr;
  TiXmlDocument sources_;
  cPoint lastMouse_;
  cSoundEffect clickSound_;
  cSoundEffect hoverSound_;
  cSoundEffect checkSound_;
  uint8_t rightButtonHeld_ = 0;
};

extern cGuiManager* g_GuiManager;

// The first child element of the manager's sources root with that tag, or null.
const TiXmlElement* FindTemplate(const std::string& name);
