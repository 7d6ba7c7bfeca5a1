// XML from outside: config.xml read by the application from the user folder (a loose
// file), and the same bytes as a data file inside a .pak read by LoadXml and cXmlSettings.
// The depth scan is held to TinyXML's own nesting of the same text.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "app/application.h"
#include "engine/files.h"
#include "engine/userfolder.h"
#include "engine/xml.h"
#include "engine/xml_depth.h"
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

// How deep the elements TinyXML built go, also of a document it gave up on: it keeps every
// element it started.
size_t BuiltDepth(const TiXmlNode* node) {
  size_t deepest = 0;
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    deepest = std::max(deepest, BuiltDepth(child));
  return deepest + (node->ToElement() ? 1 : 0);
}

// The scan never answers shallower than TinyXML nests, and exactly as deep on a document
// TinyXML accepts. Past a few limits deep TinyXML itself is not safe to run.
void CheckDepthScan(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t scanned = XmlNestingDepth(text.c_str(), text.size());
  if (scanned > 4 * static_cast<size_t>(kXmlMaxDepth)) return;
  TiXmlDocument document;
  document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  size_t built = BuiltDepth(&document);
  if (built > scanned) std::abort();
  if (!document.Error() && document.RootElement() && built != scanned) std::abort();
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
  CheckDepthScan(data, size);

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
