/*
 * Starts and stops the engine's global objects from one table, with a bit mask recording which are
 * running. StartServices walks the table forwards and StopServices backwards, so a service may
 * rely on those above it for its whole life. Repeated calls skip what is already in the wanted
 * state, which lets a caller start services in stages.
 */
#include "app/services.h"

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/userfolder.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/guimanager.h"

namespace {

struct cService {
  uint32_t bit;
  bool (*start)(const cServiceOptions& options);
  void (*stop)();
};

// Takes the pointer by reference so the global itself becomes null, which is what users of the
// globals test for.
template <typename T>
void DeleteGlobal(T*& global) {
  delete global;
  global = nullptr;
}

const cService kServices[] = {
    {kServiceUserFolder,
     [](const cServiceOptions& o) {
       g_UserFolder = new cUserFolder(o.appName.c_str());
       return true;
     },
     [] { DeleteGlobal(g_UserFolder); }},
    // The game runs on without a log file; the log says nothing then.
    {kServiceLog,
     [](const cServiceOptions& o) {
       CreateLog(o.logName.c_str(), &g_Log);
       return true;
     },
     [] { DestroyLog(&g_Log); }},
    {kServiceFiles, [](const cServiceOptions&) { return CreateFileManager(); }, [] { DestroyFileManager(); }},
    {kServiceRender,
     [](const cServiceOptions& o) {
       // The global is set before Init, so a renderer that fails to start can still be deleted
       // through it.
       g_Render = new cRender();
       g_Render->SetSettings(o.video);
       return g_Render->Init(o.window);
     },
     [] { DeleteGlobal(g_Render); }},
    {kServiceFonts,
     [](const cServiceOptions& o) {
       g_FontManager = new cFontManager();
       if (!o.fontFolder.empty()) g_FontManager->folder = o.fontFolder;
       return true;
     },
     [] { DeleteGlobal(g_FontManager); }},
    {kServiceAudio,
     [](const cServiceOptions& o) {
       g_Audio = new cAudio();
       // Tests whether a volume was given, not its value: 0.0 is passed on and silences the
       // samples.
       if (o.sampleVolume) g_Audio->SetSampleVolume(*o.sampleVolume);
       if (o.musicVolume) g_Audio->SetMusicVolume(*o.musicVolume);
       return true;
     },
     [] { DeleteGlobal(g_Audio); }},
    {kServiceGui,
     [](const cServiceOptions&) {
       g_GuiManager = new cGuiManager();
       return true;
     },
     [] { DeleteGlobal(g_GuiManager); }},
};

uint32_t g_running = 0;
std::optional<platform::Backends> g_previousBackends;

}  // namespace

cVideoSettings cServiceOptions::WindowedVideo(uint32_t width, uint32_t height) {
  cVideoSettings video;
  video.windowWidth = width;
  video.windowHeight = height;
  video.logicalWidth = 800;
  video.logicalHeight = 600;
  video.backBufferCount = 1;
  video.flags = 1;
  return video;
}

bool StartServices(const cServiceOptions& options) {
  // Backends are swapped only while nothing runs; in a later stage options.backends is ignored.
  if (options.backends && g_running == 0) {
    g_previousBackends = platform::InstalledBackends();
    platform::InstallBackends(*options.backends);
  }
  for (const cService& service : kServices) {
    if (!(options.services & service.bit) || (g_running & service.bit)) continue;
    // Marked first: a service that fails half-made is still deleted by StopServices.
    g_running |= service.bit;
    // The failed service keeps its bit, so another call would skip it and could return true. Stop
    // it before trying again.
    if (!service.start(options)) return false;
  }
  return true;
}

void StopServices(uint32_t services) {
  for (auto it = std::rbegin(kServices); it != std::rend(kServices); ++it) {
    if (!(services & it->bit) || !(g_running & it->bit)) continue;
    it->stop();
    g_running &= ~it->bit;
  }
  if (g_running == 0 && g_previousBackends) {
    platform::InstallBackends(*g_previousBackends);
    g_previousBackends.reset();
  }
}

uint32_t RunningServices() { return g_running; }
