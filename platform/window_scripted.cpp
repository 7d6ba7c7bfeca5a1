/*
 * Keeps a pretend window as a flag, a rectangle, a style and a title, so a message loop can run
 * with no display. Both message readers take from the front of one queue, and dispatch hands a
 * message to the registered procedure, or to the default one while none is registered. Recorded
 * calls share a single list, which is what lets a test check their order across methods.
 */
#include "platform/window_scripted.h"

#include <algorithm>

namespace platform {

int ScriptedWindowSystem::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedWindowSystem::RegisterWindowClass(const std::string&, WindowProcFn proc, uint32_t) {
  proc_ = proc;
  calls.push_back("Register");
}

WindowHandle ScriptedWindowSystem::CreateMainWindow(const std::string&, const std::string& title,
                                                    uint32_t style, int x, int y, int width, int height) {
  calls.push_back("Create");
  // A refused creation is still recorded, but title, style, rectangle and the window flag keep
  // their earlier values.
  if (failCreate) return nullptr;
  createdTitle = title;
  createdStyle = style;
  createdRect = WindowRect{x, y, x + width, y + height};
  windowExists_ = true;
  return window();
}

void ScriptedWindowSystem::ShowWindow(WindowHandle, int command) {
  calls.push_back(command == kShowRestore ? "Restore" : "Show");
}

void ScriptedWindowSystem::DestroyWindow(WindowHandle) {
  calls.push_back("Destroy");
  windowExists_ = false;
}

void ScriptedWindowSystem::SetWindowStyle(WindowHandle, uint32_t style) {
  createdStyle = style;
  calls.push_back("Style");
}

void ScriptedWindowSystem::SetWindowPos(WindowHandle, int x, int y, int width, int height) {
  createdRect = WindowRect{x, y, x + width, y + height};
  calls.push_back("Pos");
}

void ScriptedWindowSystem::AdjustWindowRect(WindowRect& rect, uint32_t style) {
  // Without the caption bit the rectangle stays as it is. With it, {0, 0, 800, 600} becomes {-4,
  // -24, 804, 604}.
  if (style & kStyleCaption) {
    rect.left -= kBorder;
    rect.right += kBorder;
    rect.top -= kBorder + kCaption;
    rect.bottom += kBorder;
  }
}

bool ScriptedWindowSystem::PeekMessage(Message& out, WindowHandle) {
  calls.push_back("Peek");
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

int ScriptedWindowSystem::GetMessage(Message& out, WindowHandle) {
  calls.push_back("Get");
  if (queue.empty() && onEmptyWait) onEmptyWait();
  // Checked again because the callback may have posted something; it runs at most once per call.
  if (queue.empty()) {
    out = Message{window(), WM_QUIT, 0, 0};
    // Unlike Win32, the result is 1 for WM_QUIT too, so the caller has to look at the message id.
    return 1;
  }
  out = queue.front();
  queue.pop_front();
  return 1;
}

intptr_t ScriptedWindowSystem::DispatchMessage(const Message& m) {
  if (proc_) return proc_(m.window, m.id, m.wparam, m.lparam);
  return DefWindowProc(m.window, m.id, m.wparam, m.lparam);
}

intptr_t ScriptedWindowSystem::DefWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

int ScriptedWindowSystem::ShowCursor(bool show) {
  cursorCounter += show ? 1 : -1;
  calls.push_back(show ? "ShowCursor" : "HideCursor");
  return cursorCounter;
}

}  // namespace platform
