// A GUI layout file built by the widget factory against the game's own templates
// (GUI/Sources.xml) with the game's fonts, pictures and sounds, on the recording device and
// the recording audio backend; then shown, updated, drawn and clicked about.
#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "engine/audio.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/container.h"
#include "gui/form.h"
#include "gui/guimanager.h"
#include "gui/widget.h"
#include "platform/audio_recording.h"
#include "platform/backends.h"

namespace {

platform::RecordingAudioSystem* g_audio = nullptr;
cForm* g_kept = nullptr;

// Every template once, in a form that lives for the whole run, so the pictures and
// animations the templates name stay shared and each input does not read them again.
cForm* KeepTemplatesLoaded() {
  std::string layout = "<Keep>\n";
  int n = 0;
  for (const TiXmlElement* e = g_GuiManager->GetSourcesRoot()->FirstChildElement(); e; e = e->NextSiblingElement())
    if (e->Attribute("type")) layout += "<W" + std::to_string(n++) + " src=\"" + e->Value() + "\"/>\n";
  layout += "</Keep>\n";
  fuzz::WriteFile("GUI/Keep.xml", layout);
  auto* form = new cForm("GUI\\Keep.xml");
  form->LoadXml();
  return form;
}

// Where to point: the middle and a corner of every widget of the form, and a few fixed places.
void Points(const cWidget* widget, std::vector<cPoint>& out) {
  if (out.size() >= 64) return;
  const cPoint& at = widget->GetAbsPosition();
  const cPoint& size = widget->GetSize();
  out.push_back(cPoint{at.x + size.x * 0.5f, at.y + size.y * 0.5f});
  out.push_back(cPoint{at.x + 1.0f, at.y + 1.0f});
  if (const auto* container = dynamic_cast<const cContainer*>(widget))
    for (const cWidget* child : container->GetChildren()) Points(child, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServicesAll, {"Data", "GUI/Sources.xml"});
    g_audio = static_cast<platform::RecordingAudioSystem*>(platform::InstalledBackends().audio);
    for (const char* font : {"def14", "small", "LittleText", "BigText", "Numbers"}) g_FontManager->Load(font);
    g_GuiManager->LoadSources("GUI\\Sources.xml");
    if (!g_GuiManager->GetSourcesRoot()) std::abort();
    g_kept = KeepTemplatesLoaded();
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("GUI/Fuzz.xml", data, size);
  {
    cForm form("GUI\\Fuzz.xml");
    form.LoadXml();
    g_GuiManager->SetForm(&form, 0.0f);
    fuzz::StepGui(16);

    std::vector<cPoint> points;
    Points(&form, points);
    points.push_back(cPoint{-5.0f, -5.0f});
    points.push_back(cPoint{799.0f, 599.0f});
    for (size_t i = 0; i < points.size(); ++i) {
      const cPoint& p = points[i];
      g_GuiManager->OnMouseMove(p);
      g_GuiManager->OnMouseDown(p, 0);
      if (i % 3 == 1) g_GuiManager->OnMouseMove(cPoint{p.x + 40.0f, p.y + 3.0f});
      g_GuiManager->OnMouseUp(p, 0);
      if (i % 4 == 2) {
        g_GuiManager->OnMouseDown(p, 1);
        g_GuiManager->OnMouseUp(p, 1);
      }
      g_GuiManager->OnChar('a');
      g_GuiManager->OnKeyDown(8);
      if (i % 8 == 0) fuzz::StepGui(40);
    }
    form.SetEnabled(false);
    form.SetAlpha(0.5f);
    fuzz::StepGui(250);
    form.SetEnabled(true);
    fuzz::StepGui(0);

    g_GuiManager->SetForm(nullptr, 0.0f);
    g_GuiManager->SetFocus(nullptr);
  }
  // The recording backend keeps a note of every call; this run needs none of them.
  g_audio->calls.clear();
  g_audio->plays.clear();
  g_audio->sampleLoads.clear();
  g_audio->musicLoads.clear();
  g_audio->positions.clear();
  g_audio->musicPlays.clear();
  return 0;
}
