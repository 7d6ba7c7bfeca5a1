#pragma once
// The leaf's, toy place's and instrument's cases of the level-objects target: the file at
// `path` is loaded at a level position, then picked, hovered, updated, tinted, faded, drawn
// and visited by `nanny` (the game's nanny) with free and with full hands. Each aborts on an
// answer the object must never give.
#include <cmath>
#include <cstdlib>
#include <string>

#include "characters/nanny.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "level/graph/waypoint.h"
#include "level/objects/leaf.h"
#include "level/objects/musinstr.h"
#include "level/objects/toyplace.h"

namespace fuzz {

inline void LeafToyFrame(int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
}

// Picks the middle and a far point; the codes are those the object may give.
template <class T>
void LeafToyPicks(T& object, bool mayStop) {
  const cRect rect = object.GetRect();
  uint16_t code = 7;
  object.Pick((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f, &code);
  if (code != 0 && code != 1 && !(mayStop && code == 0xFFFF)) std::abort();
  code = 7;
  if (object.Pick(-1e9f, -1e9f, &code) || code != 0) std::abort();
  object.Hover(rect.left, rect.top, nullptr);
}

inline void FuzzLeaf(const std::string& path, cNanny& nanny) {
  cLeaf leaf;
  const bool loaded = leaf.Load(path, 140, 420);
  if (!loaded && leaf.GetWaypoint()) std::abort();  // a failed load makes no node
  nanny.DropAllItems(false);
  LeafToyFrame(2500);
  for (int frame = 0; frame < 8 && !leaf.IsShown(); ++frame) leaf.IsPush();
  for (int frame = 0; frame < 12; ++frame) {
    leaf.Update();
    LeafToyPicks(leaf, true);
    leaf.OnNannyChanged(&nanny);
    leaf.SetFadeable(frame % 2 == 0);
    leaf.SetAlpha(0.5f);
    leaf.SetColor(0xFF808080u);
    leaf.Draw();
    RenderFrame();
  }
  if (loaded && !leaf.IsLanded()) leaf.Appear();
  if (leaf.Interact(&nanny) != loaded) std::abort();
  if (loaded && !leaf.IsReturn()) std::abort();  // a taken leaf leaves play
  delete leaf.GetWaypoint();
}

inline void FuzzToyPlace(const std::string& path, cNanny& nanny) {
  cToyPlace place;
  const bool loaded = place.Load(path, 300, 180);
  if (!loaded && place.GetWaypoint()) std::abort();
  if (place.GetRegeneration() < 0 || place.GetRegeneration() > cToyPlace::kMaxRegeneration) std::abort();
  nanny.DropAllItems(false);
  LeafToyFrame(700);
  for (int visit = 0; visit < 5; ++visit) {
    place.Interact(&nanny);
    if (place.GetToys() < 0 || place.GetToys() > cToyPlace::kMaxToys) std::abort();
    place.Update();
    LeafToyPicks(place, false);
    place.SetFadeable(visit % 2 == 0);
    place.SetAlpha(0.25f);
    place.SetColor(0xFFA0A0A0u);
    place.Draw();
    RenderFrame();
  }
  delete place.GetWaypoint();
}

inline void FuzzMusInstr(const std::string& path, cNanny& nanny) {
  cMusInstr instrument;
  const bool loaded = instrument.Load(path, 520, 160);
  if (!loaded && instrument.GetWaypoint()) std::abort();
  nanny.DropAllItems(false);
  nanny.SetState(kNannyIdle);
  if (!instrument.Interact(&nanny) && loaded) std::abort();
  if (instrument.Interact(&nanny)) std::abort();  // busy
  LeafToyFrame(1500);
  for (int frame = 0; frame < 12; ++frame) {
    instrument.Update();
    LeafToyPicks(instrument, false);
    instrument.SetActiveFor(frame % 3 == 0 ? 102 : 0xFFFF);
    instrument.TakeEvent(static_cast<uint16_t>(frame % 4));
    instrument.SetFadeable(frame % 2 == 0);
    instrument.SetAlpha(0.75f);
    instrument.SetColor(0xFFC0C0C0u);
    instrument.Draw();
    RenderFrame();
  }
  nanny.SetState(kNannyIdle);
  delete instrument.GetWaypoint();
}

}  // namespace fuzz
