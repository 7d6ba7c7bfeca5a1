/*
 * Carries the program from start to exit around one global application object: the constructor
 * registers it and starts the user folder, log and files, Init adds the window, renderer, fonts,
 * audio and GUI, and Shutdown stops all but the user folder. While active, Run empties the message
 * queue and then makes one frame; while inactive it waits for a message. Buttons, keys and
 * activation arrive through WindowProc, but the cursor position is polled once a frame. Mouse
 * input depends on the scale that GetVideoSettings computes, so that method must run again after a
 * window or logical size changes.
 */
#include "app/application.h"

#include <cmath>
#include <cstring>

#include "app/services.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "graphics/render.h"
#include "gui/guimanager.h"
#include "platform/runtime.h"

namespace {
// Set by the constructor and cleared by the destructor; while it is null, WindowProc gives every
// message its default handling.
cApplication* g_App = nullptr;

// Back-buffer formats a full-screen mode may ask for.
bool IsKnownFormat(int format) { return format >= 20 && format <= 25; }

// Client pixels to whole logical pixels, truncated; kept inside the 16-bit range, since a
// captured release far outside a small window would not fit.
int16_t ToLogical(int16_t client, float scale) {
  // The range is checked while the value is still a float, because converting an out-of-range
  // float to int16_t is undefined. In a 320-pixel-wide window the scale is 800 / 320 = 2.5, so
  // client x 20000 becomes 50000 and is returned as 32767.
  float v = std::trunc(static_cast<float>(client) * scale);
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return static_cast<int16_t>(v);
}
}  // namespace

cApplication* GetApp() { return g_App; }

cApplication::cApplication(const char* appName) {
  g_App = this;
  running = true;
  active = true;
  name = appName ? appName : "";
  // ServiceOptions calls the virtual GetVideoSettings, but during construction that resolves to
  // this class's version, not an override. The window in these options is still null, which the
  // three services started here do not use.
  cServiceOptions options = ServiceOptions();
  options.services = kServiceUserFolder | kServiceLog;
  StartServices(options);
  platform::SeedRand(static_cast<uint32_t>(platform::GetUnixTime()));
  options.services = kServiceFiles;
  StartServices(options);
}

// Stops the user folder alone, so Shutdown must run before the object is deleted for the other
// services to be stopped too.
cApplication::~cApplication() {
  StopServices(kServiceUserFolder);
  if (g_App == this) g_App = nullptr;
}

// Fills the renderer's settings and, as a side effect, refreshes the mouse scale. An override that
// does not call this version has to set mouseScaleX and mouseScaleY itself. Both window sides must
// be nonzero, since they are divisors below.
void cApplication::GetVideoSettings(cVideoSettings& out) {
  out.windowWidth = static_cast<uint32_t>(static_cast<int32_t>(windowWidth));
  out.windowHeight = static_cast<uint32_t>(static_cast<int32_t>(windowHeight));
  out.logicalWidth = logicalWidth;
  out.logicalHeight = logicalHeight;
  out.backBufferCount = 1;
  if (fullScreen) {
    out.fullScreenFormat = fullScreenFormat;
    out.refreshRate = refreshRate;
    out.flags = vsync ? 2 : 0;
  } else {
    out.fullScreenFormat = 0;
    out.refreshRate = 0;
    out.flags = 1;
  }
  // In a 1024x768 window both factors are 0.78125, so client point (512, 384) maps to logical
  // (400, 300).
  mouseScaleX = static_cast<float>(logicalWidth) / static_cast<float>(windowWidth);
  mouseScaleY = static_cast<float>(logicalHeight) / static_cast<float>(windowHeight);
}

platform::WindowRect cApplication::WindowRectForMode(uint32_t style) {
  platform::WindowRect rect;
  if (fullScreen) {
    rect = platform::WindowRect{0, 0, windowWidth, windowHeight};
    return rect;
  }
  platform::WindowSystem& win = platform::Windows();
  // Centres the client area first and adds the frame afterwards, so the drawable part keeps its
  // exact size. On a 1920x1080 screen an 800x600 window starts as 560, 240, 1360, 840 before
  // AdjustWindowRect widens it for the style.
  rect.left = (win.ScreenWidth() - windowWidth) / 2;
  rect.top = (win.ScreenHeight() - windowHeight) / 2;
  rect.right = rect.left + windowWidth;
  rect.bottom = rect.top + windowHeight;
  win.AdjustWindowRect(rect, style);
  return rect;
}

// Needs the size and fullScreen settled beforehand, since style and rectangle are taken from them.
// The window system can call WindowProc during creation, when the window member is not yet
// assigned.
bool cApplication::CreateMainWindow() {
  platform::WindowSystem& win = platform::Windows();
  win.RegisterWindowClass(name, &cApplication::WindowProc, iconId);
  windowStyle = fullScreen ? platform::kStylePopup : platform::kStyleWindowed;
  platform::WindowRect rect = WindowRectForMode(windowStyle);
  window = win.CreateMainWindow(name, name, windowStyle, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top);
  if (!window) {
    LOG_INFO("Error creating win32 window.");
    if (!win.LastError().empty()) LOG_INFO("%s", win.LastError().c_str());
    return false;
  }
  win.ShowWindow(window, platform::kShowNormal);
  win.UpdateWindow(window);
  // previousCursor starts at (0, 0), which counts as inside, so a first move within the window
  // raises no OnMouseEnter; the cursor therefore has to be hidden here.
  win.ShowCursor(false);
  win.SetWindowIcon(window, iconId);
  if (!win.LastError().empty()) LOG_WARNING("%s", win.LastError().c_str());
  return true;
}

void cApplication::PositionWindow() {
  platform::WindowRect rect = WindowRectForMode(windowStyle);
  platform::Windows().SetWindowPos(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void cApplication::UpdateWindowStyle() {
  bool popup = (windowStyle & platform::kStylePopupBit) != 0;
  // The caption style is compared as a whole mask, since a single shared bit would not prove that
  // the window has a caption.
  bool caption = (windowStyle & platform::kStyleCaption) == platform::kStyleCaption;
  // Acts only when style and mode disagree: a popup window after leaving full screen, or a
  // captioned one after entering it. Otherwise the style is left alone.
  if ((popup && !fullScreen) || (caption && fullScreen)) {
    windowStyle = fullScreen ? platform::kStylePopup : platform::kStyleWindowed;
    platform::Windows().SetWindowStyle(window, windowStyle);
  }
}

// Brings window, device and mouse in line with changed settings. The style goes first because
// PositionWindow sizes the outer rectangle from windowStyle, and GetVideoSettings precedes the
// final OnMouseMove because that call needs the new scale.
void cApplication::ApplyVideoMode() {
  UpdateWindowStyle();
  cVideoSettings video;
  GetVideoSettings(video);
  if (g_Render) {
    g_Render->SetDeviceWindow(window);
    g_Render->SetSettings(video);
    g_Render->ApplySettings();
  }
  PositionWindow();
  videoModeChanged = false;
  // The cursor may not have moved, but its logical position has changed with the scale, and
  // PollCursor would not report that.
  OnMouseMove(static_cast<uint16_t>(cursor.x), static_cast<uint16_t>(cursor.y));
}

// The window must exist before ServiceOptions is called, because the renderer starts on the handle
// copied there. Sizes, mode and volumes are read here as well, so LoadConfig has to come earlier
// to affect the start.
bool cApplication::Init(void* inst) {
  instance = inst;
  if (!CreateMainWindow()) return false;
  LOG_INFO("Window. OK.");
  cServiceOptions options = ServiceOptions();
  options.services = kServiceRender;
  if (!StartServices(options)) return false;
  LOG_INFO("Render. OK.");
  options.services = kServiceFonts | kServiceAudio | kServiceGui;
  // The result is not tested because the start functions of these three services return true; only
  // the renderer can end Init here.
  StartServices(options);
  return OnInit();
}

bool cApplication::OnInit() { return true; }
void cApplication::OnShutdown() {}

void cApplication::Shutdown() {
  // Runs while the services still exist, so an override can release what depends on them. It is
  // also reached after a failed Init, possibly without OnInit having run.
  OnShutdown();
  // In reverse: fonts hold page textures, so they go before the renderer. The user folder
  // stays until the application object goes.
  StopServices(kServicesAll & ~kServiceUserFolder);
}

cServiceOptions cApplication::ServiceOptions() {
  cServiceOptions options;
  options.appName = name;
  options.logName = logFileName;
  options.window = window;
  // Also sets the mouse scale, which input needs from the first message on.
  GetVideoSettings(options.video);
  options.sampleVolume = sampleVolume;
  options.musicVolume = musicVolume;
  return options;
}

void cApplication::Run() {
  running = true;
  FrameTimer.Reset();
  platform::WindowSystem& win = platform::Windows();
  while (running) {
    platform::Message msg;
    // PeekMessage returns at once, so frames continue when the queue is empty; GetMessage blocks,
    // so a paused application does not spin. One message is taken per pass, which means a frame
    // starts only after the waiting ones are handled.
    bool taken = active ? win.PeekMessage(msg, window) : win.GetMessage(msg, window) != 0;
    if (taken) {
      if (msg.id == platform::WM_QUIT) {
        running = false;
        break;
      }
      win.TranslateMessage(msg);
      win.DispatchMessage(msg);
    } else if (active) {
      if (g_Audio) g_Audio->Update();
      PollCursor();
      FrameTimer.Tick();
      Update();
      Render();
      // Applied between frames, so Update and Render of one frame see the same mode.
      if (videoModeChanged) ApplyVideoMode();
    }
  }
}

void cApplication::Render() {}
void cApplication::Update() {}

// Handles both directions of a focus change. If the window is activated but CheckDevice returns
// false, active goes back to false and the second branch runs: buttons are released and timer and
// audio stay paused.
void cApplication::OnActivate(bool isActive) {
  active = isActive;
  // A device that is still lost keeps the application paused until the next activation.
  if (active && g_Render) active = g_Render->CheckDevice();
  if (active) {
    platform::Windows().ShowWindow(window, platform::kShowRestore);
    Resume();
  } else {
    // Releases made while the window is inactive may never arrive.
    if (g_GuiManager) g_GuiManager->ReleaseButtons();
    Pause();
  }
}

void cApplication::Resume() {
  FrameTimer.SetPaused(false);
  if (g_Audio) g_Audio->Resume();
}

void cApplication::Pause() {
  FrameTimer.SetPaused(true);
  if (g_Audio) g_Audio->Pause();
}

// Ignores its arguments and reads cursor, which must be updated before the call. Fractions are
// kept in logicalMouse, whereas button positions are truncated to whole pixels.
void cApplication::OnMouseMove(uint16_t, uint16_t) {
  logicalMouse.x = static_cast<float>(cursor.x) * mouseScaleX;
  logicalMouse.y = static_cast<float>(cursor.y) * mouseScaleY;
  auto inside = [this](const cCursorPos& p) {
    // Upper bounds are exclusive: in an 800-pixel-wide window x = 799 is inside and 800 is
    // outside.
    return p.x >= 0 && p.x < windowWidth && p.y >= 0 && p.y < windowHeight;
  };
  bool now = inside(cursor);
  bool before = inside(previousCursor);
  if (!now && before) OnMouseLeave();
  else if (now && !before) OnMouseEnter();
  if (g_GuiManager) mouseOverGui = g_GuiManager->OnMouseMove(logicalMouse);
}

void cApplication::OnMouseLeave() { platform::Windows().ShowCursor(true); }
void cApplication::OnMouseEnter() { platform::Windows().ShowCursor(false); }

void cApplication::OnMouseDown(uint8_t button, int16_t x, int16_t y) {
  if (g_GuiManager) g_GuiManager->OnMouseDown(cPoint{static_cast<float>(x), static_cast<float>(y)}, button);
}

void cApplication::OnMouseUp(uint8_t button, int16_t x, int16_t y) {
  if (g_GuiManager) g_GuiManager->OnMouseUp(cPoint{static_cast<float>(x), static_cast<float>(y)}, button);
}

void cApplication::OnKeyDown(uint32_t key) {
  if (g_GuiManager) g_GuiManager->OnKeyDown(static_cast<int>(key));
}

void cApplication::OnChar(uint32_t character) {
  if (g_GuiManager) g_GuiManager->OnChar(static_cast<int>(character));
}

void cApplication::LoadConfig() {
  if (!settings.Load("config.xml")) {
    LOG_INFO("Loading config file error.");
    return;
  }
  // A key that is missing or makes no sense keeps its default, so a damaged file cannot stop a start.
  const char* kRender = "RENDER";
  const char* kAudio = "AUDIO";
  // The upper limit protects the cast to int16_t: a width of 40000 would otherwise wrap to -25536.
  auto validSize = [](int v) { return v > 0 && v <= 32767; };
  if (settings.Has("width", kRender) && validSize(settings.GetInt("width", kRender)))
    windowWidth = static_cast<int16_t>(settings.GetInt("width", kRender));
  if (settings.Has("height", kRender) && validSize(settings.GetInt("height", kRender)))
    windowHeight = static_cast<int16_t>(settings.GetInt("height", kRender));
  if (settings.Has("fullscreen", kRender)) fullScreen = settings.GetBool("fullscreen", kRender);
  if (settings.Has("format", kRender) && IsKnownFormat(settings.GetInt("format", kRender)))
    fullScreenFormat = static_cast<uint32_t>(settings.GetInt("format", kRender));
  if (settings.Has("vsync", kRender)) vsync = settings.GetBool("vsync", kRender);
  auto volume = [](double v) -> float {
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0. A
    // value of -0.2 gives 0 and 1.5 gives 1.
    if (!(v >= 0.0)) return 0.0f;
    return v > 1.0 ? 1.0f : static_cast<float>(v);
  };
  if (settings.Has("sfx", kAudio)) sampleVolume = volume(settings.GetFloat("sfx", kAudio));
  if (settings.Has("music", kAudio)) musicVolume = volume(settings.GetFloat("music", kAudio));
}

void cApplication::SaveConfig() {
  settings.SetInt(windowWidth, "width", "RENDER");
  settings.SetInt(windowHeight, "height", "RENDER");
  settings.SetBool(fullScreen, "fullscreen", "RENDER");
  settings.SetInt(static_cast<int>(fullScreenFormat), "format", "RENDER");
  settings.SetBool(vsync, "vsync", "RENDER");
  // The volumes come from the running audio object, not from this class's start values. After
  // Shutdown there is none, and the two keys keep whatever settings already holds.
  if (g_Audio) {
    settings.SetFloat(g_Audio->sampleVolume, "sfx", "AUDIO");
    settings.SetFloat(g_Audio->musicVolume, "music", "AUDIO");
  }
  settings.Save("config.xml");
}

// If the position cannot be read, cursor keeps its value, equals previousCursor and causes no
// move.
void cApplication::PollCursor() {
  previousCursor = cursor;
  int x = cursor.x, y = cursor.y;
  if (platform::Windows().GetCursorPos(window, x, y)) {
    cursor.x = x;
    cursor.y = y;
  }
  if (cursor.x != previousCursor.x || cursor.y != previousCursor.y)
    OnMouseMove(static_cast<uint16_t>(cursor.x), static_cast<uint16_t>(cursor.y));
}

void cApplication::OnButtonDown(uint8_t button, int16_t x, int16_t y) {
  // Capture keeps messages coming while the left button is held outside the window, so a drag
  // still gets its release. Coordinates can then be negative or beyond the window size.
  if (button == 0) platform::Windows().SetCapture(window);
  OnMouseDown(button, ToLogical(x, mouseScaleX), ToLogical(y, mouseScaleY));
}

void cApplication::OnButtonUp(uint8_t button, int16_t x, int16_t y) {
  if (button == 0) platform::Windows().ReleaseCapture();
  OnMouseUp(button, ToLogical(x, mouseScaleX), ToLogical(y, mouseScaleY));
}

// Ends the loop but not the current pass: when called from Update, Render still runs once.
// RunApplication calls Shutdown afterwards.
void cApplication::Quit() {
  platform::Windows().DestroyWindow(window);
  running = false;
}

intptr_t cApplication::WindowProc(platform::WindowHandle hwnd, uint32_t message, uintptr_t wparam,
                                  intptr_t lparam) {
  using namespace platform;
  cApplication* app = GetApp();
  if (app) {
    switch (message) {
      case WM_PAINT:
        // While inactive, Run makes no frames, so an uncovered window is redrawn from here. The
        // default handler called afterwards marks the area as painted.
        if (!app->active) app->Render();
        break;
      case WM_CLOSE:
        // The default handler then destroys the window, and Run leaves its loop once this dispatch
        // returns.
        app->running = false;
        break;
      case WM_ACTIVATEAPP:
        app->OnActivate(wparam != 0);
        break;
      case WM_KEYDOWN:
        app->OnKeyDown(static_cast<uint32_t>(wparam));
        return 0;
      case WM_CHAR:
        app->OnChar(static_cast<uint32_t>(wparam));
        return 0;
      case WM_LBUTTONDOWN: app->OnButtonDown(0, PointParamX(lparam), PointParamY(lparam)); break;
      case WM_RBUTTONDOWN: app->OnButtonDown(1, PointParamX(lparam), PointParamY(lparam)); break;
      case WM_MBUTTONDOWN: app->OnButtonDown(2, PointParamX(lparam), PointParamY(lparam)); break;
      case WM_LBUTTONUP: app->OnButtonUp(0, PointParamX(lparam), PointParamY(lparam)); break;
      case WM_RBUTTONUP: app->OnButtonUp(1, PointParamX(lparam), PointParamY(lparam)); break;
      case WM_MBUTTONUP: app->OnButtonUp(2, PointParamX(lparam), PointParamY(lparam)); break;
      default:
        break;
    }
  }
  return Windows().DefWindowProc(hwnd, message, wparam, lparam);
}

// The application stays owned by the caller and is not deleted here. A parental query that fails
// does not block the start; only a successful one that denies access does.
uint32_t RunApplication(cApplication* app, void* instance) {
  bool allowed = true;
  if (platform::QueryParentalAccess(allowed) && !allowed) {
    platform::Windows().MessageBox(
        nullptr,
        "The parental control system doesn\x92t allow you to launch the game. To launch the title you "
        "should change Vista parental control configuration or get the administrator\x92s rights.",
        "Parental guide");
    return kExitParentalRefused;
  }
  if (!app) return kExitParentalRefused;
  if (!app->Init(instance)) {
    // Services started by the constructor or by part of Init are still running; StopServices skips
    // those that never started.
    app->Shutdown();
    return kExitInitFailed;
  }
  app->Run();
  app->Shutdown();
  return 0;
}
