#pragma once
// The engine's global services, made in one place: StartServices makes those it is asked for
// in the order below, StopServices deletes them in reverse. The application, the tests, the
// benches and the fuzz targets all start them here, so a new global is added to this table
// alone.
#include <cstdint>
#include <optional>
#include <string>

#include "graphics/render.h"
#include "platform/backends.h"
#include "platform/window.h"

// One bit each, in the order they start.
enum : uint32_t {
  kServiceUserFolder = 1u << 0,  // g_UserFolder
  kServiceLog = 1u << 1,         // g_Log, in the user folder when there is one
  kServiceFiles = 1u << 2,       // g_FileManager, with the archives of the working directory
  kServiceRender = 1u << 3,      // g_Render, on options.window
  kServiceFonts = 1u << 4,       // g_FontManager
  kServiceAudio = 1u << 5,       // g_Audio
  kServiceGui = 1u << 6,         // g_GuiManager
  kServicesEngine = kServiceUserFolder | kServiceLog | kServiceFiles,
  kServicesAll = 0x7Fu,
};

struct cServiceOptions {
  uint32_t services = kServicesAll;
  // Installed before the first service starts; unset keeps what is installed.
  std::optional<platform::Backends> backends;
  std::string appName = "Pellory";  // the user folder is named for it
  std::string logName = "LogFile.txt";
  platform::WindowHandle window = nullptr;
  cVideoSettings video = WindowedVideo();
  std::string fontFolder;  // put in front of every font name
  std::optional<float> sampleVolume;
  std::optional<float> musicVolume;

  // A window of that size over the 800x600 logical screen, one back buffer.
  static cVideoSettings WindowedVideo(uint32_t width = 800, uint32_t height = 600);
};

// Starts each service of options.services that is not running yet. False when one fails (a
// renderer whose device cannot start); those started before it keep running, to be stopped.
bool StartServices(const cServiceOptions& options);
// Stops the running services among `services`, the last started first. Backends installed
// by StartServices are put back when nothing runs any more.
void StopServices(uint32_t services = kServicesAll);
// The services now running.
uint32_t RunningServices();
