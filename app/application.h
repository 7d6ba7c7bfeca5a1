#pragma once
// The application base: the window, the message loop and the frame sequence, input in
// logical 800x600 coordinates, the engine's singletons, and the video and volume settings.
#include <cstdint>
#include <string>

#include "app/services.h"
#include "engine/geometry.h"
#include "engine/xml.h"
#include "graphics/render.h"
#include "platform/window.h"

struct cCursorPos {
  int32_t x = 0;
  int32_t y = 0;
};

class cApplication {
 public:
  explicit cApplication(const char* name);
  virtual ~cApplication();
  cApplication(const cApplication&) = delete;
  cApplication& operator=(const cApplication&) = delete;

  virtual void GetVideoSettings(cVideoSettings& out);
  virtual void ApplyVideoMode();
  virtual bool CreateMainWindow();
  virtual void PositionWindow();
  virtual void UpdateWindowStyle();
  virtual bool Init(void* instance);
  virtual bool OnInit();
  virtual void OnShutdown();
  virtual void Shutdown();
  virtual void Run();
  virtual void Render();
  virtual void Update();
  virtual void OnActivate(bool active);
  virtual void Resume();
  virtual void Pause();
  virtual void OnMouseMove(uint16_t x, uint16_t y);
  virtual void OnMouseLeave();
  virtual void OnMouseEnter();
  virtual void OnMouseDown(uint8_t button, int16_t x, int16_t y);
  virtual void OnMouseUp(uint8_t button, int16_t x, int16_t y);
  virtual void OnKeyDown(uint32_t key);
  virtual void OnChar(uint32_t character);
  virtual void LoadConfig();
  virtual void SaveConfig();

  void PollCursor();
  // Client pixels in; scaled to whole logical pixels for OnMouseDown / OnMouseUp.
  void OnButtonDown(uint8_t button, int16_t x, int16_t y);
  void OnButtonUp(uint8_t button, int16_t x, int16_t y);
  void Quit();

  // The window procedure; it reaches the application through GetApp.
  static intptr_t WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wparam,
                             intptr_t lparam);

  uint32_t iconId = 32512;
  bool running = true;
  bool active = true;
  const char* logFileName = "LogFile.txt";
  void* instance = nullptr;
  platform::WindowHandle window = nullptr;
  uint32_t windowStyle = 0;
  cXmlSettings settings;
  std::string name;
  uint32_t fullScreenFormat = 23;
  uint32_t refreshRate = 0;
  int16_t windowWidth = 800;
  int16_t windowHeight = 600;
  uint32_t logicalWidth = 800;
  uint32_t logicalHeight = 600;
  bool fullScreen = false;
  bool vsync = false;
  cCursorPos cursor;
  cCursorPos previousCursor;
  cPoint logicalMouse;
  float mouseScaleX = 1.0f;
  float mouseScaleY = 1.0f;
  float sampleVolume = 0.0f;
  float musicVolume = 0.0f;
  bool videoModeChanged = false;
  bool mouseOverGui = false;

 protected:
  // What the application starts its services with: its name, log, window, video mode and volumes.
  cServiceOptions ServiceOptions();

 private:
  // The window's outer rectangle for the current mode.
  platform::WindowRect WindowRectForMode(uint32_t style);
};

cApplication* GetApp();

// The entry point's work: parental query, Init, Run, Shutdown. Returns the exit code.
uint32_t RunApplication(cApplication* app, void* instance);

constexpr uint32_t kExitParentalRefused = 0xDEADBABEu;
constexpr uint32_t kExitInitFailed = 0xDEADu;
