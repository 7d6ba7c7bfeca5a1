#pragma once
// A window backend for tests: messages come from a script, calls are recorded.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

class ScriptedWindowSystem final : public WindowSystem {
 public:
  // What the program asked for, in order ("Peek", "Get", "Create", "Capture", ...).
  std::vector<std::string> calls;
  std::deque<Message> queue;
  bool failCreate = false;
  int screenWidth = 1024, screenHeight = 768;
  int cursorX = 0, cursorY = 0;
  int cursorCounter = 0;
  bool captured = false;
  uint32_t createdStyle = 0;
  WindowRect createdRect;
  std::string createdTitle;
  std::vector<std::string> messageBoxes;
  // What LastError() answers.
  std::string lastError;
  // Called when GetMessage finds the queue empty; it may push messages. When it pushes
  // nothing, GetMessage answers WM_QUIT so a test can never hang.
  std::function<void()> onEmptyWait;

  void Post(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) {
    queue.push_back(Message{window(), id, wparam, lparam});
  }
  WindowHandle window() { return windowExists_ ? static_cast<WindowHandle>(&windowExists_) : nullptr; }
  int Count(const std::string& call) const;

  void RegisterWindowClass(const std::string& className, WindowProcFn proc, uint32_t icon) override;
  WindowHandle CreateMainWindow(const std::string& className, const std::string& title, uint32_t style,
                                int x, int y, int width, int height) override;
  void ShowWindow(WindowHandle window, int command) override;
  void UpdateWindow(WindowHandle) override { calls.push_back("Update"); }
  void SetWindowIcon(WindowHandle, uint32_t) override { calls.push_back("Icon"); }
  void DestroyWindow(WindowHandle window) override;
  void SetWindowStyle(WindowHandle, uint32_t style) override;
  void SetWindowPos(WindowHandle, int x, int y, int width, int height) override;
  void AdjustWindowRect(WindowRect& rect, uint32_t style) override;
  int ScreenWidth() override { return screenWidth; }
  int ScreenHeight() override { return screenHeight; }
  bool PeekMessage(Message& out, WindowHandle filter) override;
  int GetMessage(Message& out, WindowHandle filter) override;
  void TranslateMessage(const Message&) override {}
  intptr_t DispatchMessage(const Message& message) override;
  intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void SetCapture(WindowHandle) override { captured = true; calls.push_back("Capture"); }
  void ReleaseCapture() override { captured = false; calls.push_back("Release"); }
  bool GetCursorPos(WindowHandle, int& x, int& y) override { x = cursorX; y = cursorY; return true; }
  int ShowCursor(bool show) override;
  void MessageBox(WindowHandle, const std::string& text, const std::string& caption) override {
    messageBoxes.push_back(caption + ": " + text);
  }
  std::string LastError() override { return lastError; }

  // Rectangle borders added by AdjustWindowRect, so tests see the outer size differ.
  static constexpr int kBorder = 4, kCaption = 20;

 private:
  WindowProcFn proc_ = nullptr;
  bool windowExists_ = false;
};

}  // namespace platform
