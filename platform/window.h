#pragma once
// The window and input services the game was written against (one window, a message
// pump, mouse capture, a polled cursor, message boxes), with Win32's message numbers.
// The real backend runs on SDL2; tests install a scripted one.
#include <cstdint>
#include <string>

namespace platform {

using WindowHandle = void*;
using WindowProcFn = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wparam,
                                  intptr_t lparam);

struct Message {
  WindowHandle window = nullptr;
  uint32_t id = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

enum : uint32_t {
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_KEYDOWN = 0x0100,
  WM_CHAR = 0x0102,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
};

// Window styles: full screen popup, and the fixed-size captioned window.
constexpr uint32_t kStylePopup = 0x90000000u;     // WS_POPUP | WS_VISIBLE
constexpr uint32_t kStyleWindowed = 0x10CA0000u;  // WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
constexpr uint32_t kStyleCaption = 0x00C00000u;
constexpr uint32_t kStylePopupBit = 0x80000000u;

constexpr int kShowNormal = 5;   // SW_SHOW
constexpr int kShowRestore = 9;  // SW_RESTORE

// Virtual-key codes.
enum : uint32_t {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
  VK_PAUSE = 19, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35,
  VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45,
  VK_DELETE = 46, VK_NUMPAD0 = 96, VK_F1 = 112, VK_F12 = 123,
};

inline intptr_t MakePointParam(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                               static_cast<uint16_t>(x));
}
inline int16_t PointParamX(intptr_t lparam) { return static_cast<int16_t>(lparam & 0xFFFF); }
inline int16_t PointParamY(intptr_t lparam) { return static_cast<int16_t>((lparam >> 16) & 0xFFFF); }

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  virtual void RegisterWindowClass(const std::string& className, WindowProcFn proc, uint32_t icon) = 0;
  // Null on failure.
  virtual WindowHandle CreateMainWindow(const std::string& className, const std::string& title,
                                        uint32_t style, int x, int y, int width, int height) = 0;
  virtual void ShowWindow(WindowHandle window, int command) = 0;
  virtual void UpdateWindow(WindowHandle window) = 0;
  virtual void SetWindowIcon(WindowHandle window, uint32_t icon) = 0;
  virtual void DestroyWindow(WindowHandle window) = 0;
  virtual void SetWindowStyle(WindowHandle window, uint32_t style) = 0;
  virtual void SetWindowPos(WindowHandle window, int x, int y, int width, int height) = 0;
  // Grows a client rectangle to the outer rectangle of a window of that style.
  virtual void AdjustWindowRect(WindowRect& rect, uint32_t style) = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;

  // "Take one message if any": true when one was taken.
  virtual bool PeekMessage(Message& out, WindowHandle filter) = 0;
  // "Wait for one": blocks until a message arrives; returns non-zero when one was taken.
  virtual int GetMessage(Message& out, WindowHandle filter) = 0;
  virtual void TranslateMessage(const Message& message) = 0;
  virtual intptr_t DispatchMessage(const Message& message) = 0;
  virtual intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;

  virtual void SetCapture(WindowHandle window) = 0;
  virtual void ReleaseCapture() = 0;
  // Cursor position in client pixels of the window, also when it is outside.
  virtual bool GetCursorPos(WindowHandle window, int& x, int& y) = 0;
  // Returns the new display counter, as Windows does.
  virtual int ShowCursor(bool show) = 0;

  virtual void MessageBox(WindowHandle owner, const std::string& text, const std::string& caption) = 0;

  // The game's log lives above this layer, so failures are told here for the caller to log:
  // why the last CreateMainWindow (or the device made for its window) failed, or what the
  // last SetWindowIcon had to give up. Empty when that call went well.
  virtual std::string LastError() { return std::string(); }
};

// The backend in use: the SDL one unless another was installed (platform/backends.h).
WindowSystem& Windows();

// The parental-control query. There is no such service here: it reports failure and the
// game runs. Returns true only when the query itself succeeded; `allowed` is its answer.
bool QueryParentalAccess(bool& allowed);

}  // namespace platform
