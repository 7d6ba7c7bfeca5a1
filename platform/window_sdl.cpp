#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <signal.h>
#include <sys/stat.h>

#include "platform/backends.h"
#include "platform/codepage.h"
#include "platform/image.h"
#include "platform/paths.h"
#include "platform/sdl_window.h"
#include "platform/window.h"

namespace platform {

namespace {

uint32_t MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<uint32_t>(key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + static_cast<uint32_t>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    default: return 0;
  }
}

// Decodes UTF-8 text into code points; malformed bytes are skipped.
template <typename F>
void ForEachCodePoint(const char* text, F&& f) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t cp;
    int extra;
    if (*p < 0x80) { cp = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; continue; }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (*p++ & 0x3F);
    }
    if (ok) f(cp);
  }
}

// The pointer relative to the window straight from the X server. SDL's global mouse state
// is only refreshed by XInput2 raw motion, which does not always arrive (synthetic input,
// some servers), and then it stays at an old position, also once the pointer has left.
// `buttons` gets the held buttons as bits: 1 left, 2 right, 4 middle.
bool QueryX11Pointer(SDL_Window* window, int& x, int& y, unsigned* buttons = nullptr) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  using QueryPointerFn = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
  // SDL loads libX11 itself; this finds the same library.
  static QueryPointerFn query = [] {
    void* lib = SDL_LoadObject("libX11.so.6");
    return lib ? reinterpret_cast<QueryPointerFn>(SDL_LoadFunction(lib, "XQueryPointer")) : nullptr;
  }();
  if (!query) return false;
  Window root, child;
  int rootX, rootY, winX, winY;
  unsigned int mask;
  if (!query(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &winX, &winY, &mask))
    return false;
  x = winX;
  y = winY;
  if (buttons) {
    *buttons = ((mask & Button1Mask) ? 1u : 0u) | ((mask & Button3Mask) ? 2u : 0u) | ((mask & Button2Mask) ? 4u : 0u);
  }
  return true;
#else
  (void)window;
  (void)x;
  (void)y;
  (void)buttons;
  return false;
#endif
}

constexpr uint32_t kSystemIcon = 32512;  // the system's standard application icon
constexpr const char* kIconFile = "Data/Gfx/Icon.png";
// X servers refuse a request much above 16 MB, and Xlib ends the process over it: a window
// icon of 2048 x 2048 is already too much. Window managers show icons far smaller anyway.
constexpr uint32_t kMaxIconSide = 256;

std::string g_lastError;

class SdlWindowSystem final : public WindowSystem {
 public:
  void RegisterWindowClass(const std::string&, WindowProcFn proc, uint32_t) override { proc_ = proc; }

  WindowHandle CreateMainWindow(const std::string&, const std::string& title, uint32_t style, int x,
                                int y, int width, int height) override {
    g_lastError.clear();
    if (!EnsureSdlVideo()) return nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (style & kStylePopupBit) flags |= SDL_WINDOW_FULLSCREEN;
    // The outer rectangle was grown by AdjustWindowRect; SDL wants the client area.
    WindowRect border;
    AdjustWindowRect(border, style);
    int clientW = width - (border.right - border.left);
    int clientH = height - (border.bottom - border.top);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), x - border.left, y - border.top, clientW, clientH, flags);
    if (!w) {
      g_lastError = std::string("SDL_CreateWindow: ") + SDL_GetError();
      std::fprintf(stderr, "%s\n", g_lastError.c_str());
      return nullptr;
    }
    window_ = w;
    SDL_StartTextInput();
    return w;
  }

  void ShowWindow(WindowHandle window, int command) override {
    SDL_Window* w = Live(window);
    if (!w) return;
    if (command == kShowRestore) SDL_RestoreWindow(w);
    SDL_ShowWindow(w);
  }
  void UpdateWindow(WindowHandle) override {}
  void SetWindowIcon(WindowHandle window, uint32_t icon) override {
    g_lastError.clear();
    SDL_Window* w = Live(window);
    if (!w || icon == kSystemIcon) return;
    // The game has one icon, a picture among its data files.
    std::string path = ResolveFile(kIconFile);
    if (path.empty()) {
      g_lastError = std::string("Window icon: no ") + kIconFile;
      return;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage image;
    std::string why;
    if (!DecodeImage(bytes.data(), bytes.size(), image, &why)) {
      g_lastError = "Window icon " + path + ": " + why;
      return;
    }
    const uint32_t fileW = image.width, fileH = image.height;
    if (ShrinkToFit(image, kMaxIconSide))
      g_lastError = "Window icon " + path + " is " + std::to_string(fileW) + "x" + std::to_string(fileH) +
                    ", shown at " + std::to_string(image.width) + "x" + std::to_string(image.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
        static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      g_lastError = std::string("Window icon: ") + SDL_GetError();
      return;
    }
    SDL_SetWindowIcon(w, surface);
    SDL_FreeSurface(surface);
  }

  // The window leaves the screen and the handle stops working, but the SDL window itself is
  // kept: a GL device made for it may still draw and is released only later, at shutdown,
  // and freeing the window under it would leave the device with a dangling pointer.
  void DestroyWindow(WindowHandle window) override {
    if (!window || window != window_) return;
    SDL_Window* w = SdlWindowFromHandle(window);
    if (held_) SDL_CaptureMouse(SDL_FALSE);
    held_ = 0;
    SDL_HideWindow(w);
    SDL_SetWindowTitle(w, "");  // nor can it be found by its name
    window_ = nullptr;
  }

  void SetWindowStyle(WindowHandle window, uint32_t style) override {
    SDL_Window* w = Live(window);
    if (!w) return;
    SDL_SetWindowFullscreen(w, (style & kStylePopupBit) ? SDL_WINDOW_FULLSCREEN : 0);
  }

  void SetWindowPos(WindowHandle window, int x, int y, int width, int height) override {
    SDL_Window* w = Live(window);
    if (!w) return;
    WindowRect border;
    AdjustWindowRect(border, (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) ? kStylePopup : kStyleWindowed);
    SDL_SetWindowSize(w, width - (border.right - border.left), height - (border.bottom - border.top));
    SDL_SetWindowPosition(w, x - border.left, y - border.top);
  }

  void AdjustWindowRect(WindowRect&, uint32_t) override {
    // SDL places and sizes the client area itself; decorations are the window manager's.
  }

  int ScreenWidth() override { return DesktopSize().w; }
  int ScreenHeight() override { return DesktopSize().h; }

  bool PeekMessage(Message& out, WindowHandle) override {
    SDL_Event e;
    while (pending_.empty() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_PollEvent(&e)) Translate(e);
    if (pending_.empty()) ReleaseLostButtons();
    return TakePending(out);
  }

  int GetMessage(Message& out, WindowHandle) override {
    SDL_Event e;
    if (pending_.empty()) ReleaseLostButtons();
    while (pending_.empty()) {
      if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_WaitEvent(&e)) {
        out = Message{window_, WM_QUIT, 0, 0};
        return 1;
      }
      Translate(e);
    }
    return TakePending(out) ? 1 : 0;
  }

  void TranslateMessage(const Message&) override {}

  intptr_t DispatchMessage(const Message& m) override {
    if (proc_) return proc_(m.window, m.id, m.wparam, m.lparam);
    return DefWindowProc(m.window, m.id, m.wparam, m.lparam);
  }

  intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) override {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
  }

  void SetCapture(WindowHandle) override { SDL_CaptureMouse(SDL_TRUE); }
  void ReleaseCapture() override {
    if (held_ == 0) SDL_CaptureMouse(SDL_FALSE);
  }

  bool GetCursorPos(WindowHandle window, int& x, int& y) override {
    SDL_Window* w = Live(window);
    if (!w) return false;
    if (QueryX11Pointer(w, x, y)) return true;
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(w, &wx, &wy);
    x = gx - wx;
    y = gy - wy;
    return true;
  }

  int ShowCursor(bool show) override {
    cursorCounter_ += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(cursorCounter_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCounter_;
  }

  void MessageBox(WindowHandle owner, const std::string& text, const std::string& caption) override {
    // The game's texts are Windows-1252 bytes; SDL and the terminal want UTF-8.
    std::string utf8Text = Cp1252ToUtf8(text), utf8Caption = Cp1252ToUtf8(caption);
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(), utf8Text.c_str(), Live(owner));
  }

  std::string LastError() override { return g_lastError; }

  // The SDL window behind a handle, or null when the handle is not the live window (as a
  // Win32 call on a destroyed window fails instead of touching freed memory).
  SDL_Window* Live(WindowHandle window) const {
    return window && window == window_ ? SdlWindowFromHandle(window) : nullptr;
  }

 private:

  SDL_DisplayMode DesktopSize() {
    SDL_DisplayMode mode{};
    mode.w = 800;
    mode.h = 600;
    if (EnsureSdlVideo()) SDL_GetDesktopDisplayMode(0, &mode);
    return mode;
  }

  bool TakePending(Message& out) {
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
  }

  void Push(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) { pending_.push_back(Message{window_, id, wparam, lparam}); }

  void SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Push(WM_ACTIVATEAPP, active ? 1 : 0);
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Push(WM_CLOSE);
        break;
      case SDL_WINDOWEVENT:
        // A destroyed window sends nothing any more.
        if (!window_ || e.window.windowID != SDL_GetWindowID(window_)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Push(WM_CLOSE); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: case SDL_WINDOWEVENT_RESTORED: SetActive(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: case SDL_WINDOWEVENT_MINIMIZED: SetActive(false); break;
          case SDL_WINDOWEVENT_EXPOSED: Push(WM_PAINT); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN: {
        uint32_t vk = MapKey(e.key.keysym.sym);
        if (vk) Push(WM_KEYDOWN, vk);
        break;
      }
      case SDL_TEXTINPUT:
        ForEachCodePoint(e.text.text, [this](uint32_t cp) {
          int byte = CodePointTo1252(cp);
          if (byte >= 32) Push(WM_CHAR, static_cast<uintptr_t>(byte));
        });
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int index;
        switch (e.button.button) {
          case SDL_BUTTON_LEFT: index = 0; break;
          case SDL_BUTTON_RIGHT: index = 1; break;
          case SDL_BUTTON_MIDDLE: index = 2; break;
          default: return;
        }
        PushButton(index, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
        break;
      }
      default:
        break;
    }
  }

  // Every held button keeps the mouse captured, so its release arrives from outside too.
  void PushButton(int index, bool down, int x, int y) {
    const unsigned bit = 1u << index;
    if (down) {
      if (held_ == 0) SDL_CaptureMouse(SDL_TRUE);
      held_ |= bit;
    } else {
      if (!(held_ & bit)) return;  // its release was already passed on
      held_ &= ~bit;
      if (held_ == 0) SDL_CaptureMouse(SDL_FALSE);
    }
    static const uint32_t kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    Push(down ? kDown[index] : kDown[index] + 1, 0, MakePointParam(x, y));
  }

  // SDL drops a release when the pointer left the window in the same pump as the press
  // (the capture comes too late and SDL forgets the button). A button the game still
  // thinks held but the X server reports up gets its release here, where the pointer is.
  void ReleaseLostButtons() {
    if (!held_ || !window_) return;
    int x = 0, y = 0;
    unsigned down = 0;
    if (!QueryX11Pointer(window_, x, y, &down)) return;
    for (int index = 0; index < 3; ++index)
      if ((held_ & (1u << index)) && !(down & (1u << index))) PushButton(index, false, x, y);
  }

  WindowProcFn proc_ = nullptr;
  SDL_Window* window_ = nullptr;
  std::deque<Message> pending_;
  int cursorCounter_ = 0;
  unsigned held_ = 0;  // bits: 1 left, 2 right, 4 middle
  bool active_ = true;
};

SdlWindowSystem& SdlSystem() {
  static SdlWindowSystem system;
  return system;
}

}  // namespace

namespace {

// Where SDL goes when no display answers: windows there are never seen, and a game that
// runs in one runs for ever.
bool IsInvisibleDriver(const char* name) {
  return SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0 ||
         SDL_strcasecmp(name, "evdev") == 0;
}

bool VideoFailed(const std::string& why) {
  g_lastError = why;
  // Asked again for the screen size and the window, SDL fails the same way: say it once.
  static std::string told;
  if (why != told) std::fprintf(stderr, "%s\n", why.c_str());
  told = why;
  return false;
}

// SDL turns SIGINT and SIGTERM into a quit event, so the game saves and ends; a hang-up
// (the terminal closed, the session ended) would kill it unsaved. It ends the same way as
// SIGTERM, by SIGTERM: raise() may be called from a handler, SDL's own calls may not.
void OnHangup(int) { raise(SIGTERM); }

void EndOnHangup() {
  struct sigaction old {};
  if (sigaction(SIGHUP, nullptr, &old) != 0) return;
  // Started with nohup, or someone else's handler: theirs to keep.
  if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = OnHangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

bool EnsureSdlVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Mesa's software renderer wakes a thread per core for every frame; two draw an 800x600
  // frame of sprites in time and keep an idle game from taking a core. A user's own setting wins.
  setenv("LP_NUM_THREADS", "2", 0);
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    // A driver asked for by name is what the user wants, the offscreen one too.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      EndOnHangup();
      return true;
    }
    return VideoFailed(std::string("SDL video: ") + SDL_GetError());
  }
  // SDL's own order, without the invisible drivers; each refusal keeps SDL's words.
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || IsInvisibleDriver(name)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      EndOnHangup();
      return true;
    }
    reasons += (reasons.empty() ? "" : "; ") + std::string(SDL_GetError());
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  const char* display = std::getenv("DISPLAY");
  return VideoFailed("SDL video: " + (reasons.empty() ? std::string("no video driver with a display") : reasons) +
                     (display && *display ? std::string(" (DISPLAY=") + display + ")" : " (DISPLAY is not set)"));
}

void SetSdlLastError(const std::string& text) { g_lastError = text; }

SDL_Window* LiveSdlWindow(WindowHandle window) { return SdlSystem().Live(window); }

WindowSystem& Windows() {
  WindowSystem* installed = InstalledBackends().windows;
  return installed ? *installed : SdlSystem();
}

bool QueryParentalAccess(bool& allowed) {
  allowed = true;
  return false;
}

}  // namespace platform
