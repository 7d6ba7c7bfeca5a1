/*
 * Gives a fuzz process its surroundings: a scratch working directory, game files linked into it, a
 * log that keeps nothing, and the services on recording backends. Start ties these together and
 * enters the scratch folder first, because the links it makes next use relative paths. StepGui
 * then drives single frames through g_GuiManager and RenderFrame. A failed setup step prints a
 * message and aborts, so no input runs on a half-made setup.
 */
#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/services.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/userfolder.h"
#include "graphics/render.h"
#include "gui/guimanager.h"
#include "platform/audio_recording.h"
#include "platform/d3d8_recording.h"

namespace fuzz {

namespace {
// Stays empty until ScratchDir has succeeded, which is how later calls know the folder exists.
std::string g_scratch;

void RemoveScratch() {
  std::error_code ignored;
  // Steps out of the folder before deleting it; the error_code overloads keep a failure from
  // throwing during exit.
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(g_scratch, ignored);
}
}  // namespace

const std::string& ScratchDir() {
  if (!g_scratch.empty()) return g_scratch;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/pellory-fuzz-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()) || chdir(buffer.data()) != 0) {
    std::perror("pellory fuzz: scratch folder");
    std::abort();
  }
  // Read back after chdir, so the path is absolute even when TMPDIR is relative.
  g_scratch = std::filesystem::current_path().string();
  std::atexit(RemoveScratch);
  return g_scratch;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  // fclose comes first in the condition so the file is closed even after a short write; buffered
  // data may also fail only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::perror(path.c_str());
    std::abort();
  }
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void QuietLog() {
  // The log puts its file into the user folder when there is one; /dev/null is a full path.
  cUserFolder* folder = g_UserFolder;
  g_UserFolder = nullptr;
  CreateLog("/dev/null", &g_Log);
  g_UserFolder = folder;
}

std::string GameDir() { return PELLORY_FUZZ_GAME_DIR; }

void LinkGameEntry(const std::string& entry) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(entry).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::filesystem::create_symlink(GameDir() + "/" + entry, entry, error);
  // An entry linked earlier is accepted. A failed create_directories shows up here too, as the
  // link then has no parent folder.
  if (error && error != std::errc::file_exists) {
    std::fprintf(stderr, "pellory fuzz: link %s: %s\n", entry.c_str(), error.message().c_str());
    std::abort();
  }
}

std::string ReadGameFile(const std::string& entry) {
  const std::string path = GameDir() + "/" + entry;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  std::string bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

void Start(uint32_t services, std::initializer_list<const char*> gameEntries) {
  ScratchDir();
  for (const char* entry : gameEntries) LinkGameEntry(entry);
  cServiceOptions options;
  // No user folder: /dev/null is taken as the log's full path.
  options.services = services & ~kServiceUserFolder;
  options.logName = "/dev/null";
  options.fontFolder = "Data\\Fonts\\";
  options.backends = platform::Backends{};
  // Kept for the whole run, as the services are.
  options.backends->audio = new platform::RecordingAudioSystem();
  options.backends->direct3d = []() {
    auto* d3d = new platform::RecordingDirect3D();
    d3d->configure = [](platform::RecordingDevice& device) { device.keepCalls = false; };
    return static_cast<platform::IDirect3D8*>(d3d);
  };
  if (!StartServices(options)) {
    std::fprintf(stderr, "pellory fuzz: the services did not start\n");
    std::abort();
  }
}

void RenderFrame() {
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();
}

void StepGui(int ms) {
  FrameTimer.frameMs = ms;
  // Both fields carry the same length: 16 ms gives 0.016 s.
  FrameTimer.frameSeconds = ms / 1000.0;
  g_GuiManager->Update();
  g_GuiManager->Draw();
  RenderFrame();
}

}  // namespace fuzz
