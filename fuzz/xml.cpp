// XML from outside: config.xml read by the application from the user folder (a loose
// file), and the same bytes as a data file inside a .pak read by LoadXml and cXmlSettings.
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "app/application.h"
#include "engine/files.h"
#include "engine/userfolder.h"
#include "engine/xml.h"
#include "fuzz/support/fuzz_support.h"

namespace {

const char kEntry[] = "Data\\Fuzz.xml";

// An archive with the one entry.
std::string OneEntryPak(const uint8_t* data, size_t size) {
  auto u32 = [](std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string pak;
  u32(pak, 0);
  u32(pak, 1);
  pak.append(kEntry, sizeof kEntry);
  u32(pak, static_cast<uint32_t>(8 + sizeof kEntry + 8));
  u32(pak, static_cast<uint32_t>(size));
  pak.append(reinterpret_cast<const char*>(data), size);
  return pak;
}

cApplication* App() {
  static cApplication* app = [] {
    std::string docs = fuzz::ScratchDir() + "/docs";
    setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
    auto* made = new cApplication("PelloryFuzz");
    fuzz::QuietLog();
    return made;
  }();
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cApplication* app = App();

  fuzz::WriteFile(g_UserFolder->Combine("config.xml"), data, size);
  app->LoadConfig();
  // Whatever the file says, the settings stay usable.
  if (app->windowWidth <= 0 || app->windowHeight <= 0) std::abort();
  if (!(app->sampleVolume >= 0.0f && app->sampleVolume <= 1.0f)) std::abort();
  if (!(app->musicVolume >= 0.0f && app->musicVolume <= 1.0f)) std::abort();

  fuzz::WriteFile("data.pak", OneEntryPak(data, size));
  g_FileManager->Init();
  TiXmlDocument document;
  LoadXml(&document, kEntry);

  cXmlSettings settings;
  settings.Load(kEntry);
  if (!settings.Root()) std::abort();
  // Every attribute of every element under the root, read in each type.
  for (const TiXmlElement* e = settings.Root()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
      settings.Has(a->Name(), e->Value());
      settings.GetInt(a->Name(), e->Value());
      settings.GetFloat(a->Name(), e->Value());
      settings.GetBool(a->Name(), e->Value());
    }
  }
  settings.SetInt(1, "width", "RENDER");
  settings.SetBool(true, "fullscreen", "RENDER");
  settings.SetFloat(0.5f, "sfx", "AUDIO");
  settings.GetInt("width", "RENDER");
  return 0;
}
