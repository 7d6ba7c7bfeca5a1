// An .ani file as a sprite loads it: read through the renderer's animation manager, its
// frames asked for inside and outside their range, then drawn a few steps on the recording
// device. The game's Data folder is linked in, so the textures the real files name exist.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/animation.h"
#include "graphics/render.h"
#include "graphics/sprite.h"

namespace {

constexpr uint32_t kLayer = 7;

// Holds the game's animation textures for the whole run, under the names the .ani files
// spell them with, so each input does not decode them again.
std::vector<cResourceRef>& KeptTextures() {
  static std::vector<cResourceRef> kept;
  return kept;
}

void KeepGameTextures() {
  const std::string root = fuzz::GameDir();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/Data/Gfx")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    std::string name = std::filesystem::relative(entry.path(), root).string();
    for (char& c : name)
      if (c == '/') c = '\\';
    KeptTextures().emplace_back();
    KeptTextures().back().AcquireTexture(name);
  }
}

void CheckFrames(cAnimation* animation) {
  cFrameSource* frames = animation->frames;
  if (!frames) return;
  const int32_t count = frames->GetFrameCount();
  if (count < 0 || count > kMaxGridFrames * 16) std::abort();
  const int32_t probes[] = {-1, 0, 1, count / 2, count - 1, count, count + 1};
  for (int32_t frame : probes) {
    if (!frames->GetTexture(frame) || !frames->GetUV(frame)) std::abort();
    cPoint size;
    animation->GetFrameSize(size, frame);
    const bool inside = frame >= 0 && frame < count;
    if (!inside && (size.x != 0.0f || size.y != 0.0f)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender, {"Data"});
    g_Render->GetLayer(kLayer, true, true);
    KeepGameTextures();
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("fuzz.ani", data, size);
  {
    cResourceRef handle;
    if (!handle.AcquireAnimation("fuzz.ani")) std::abort();
    cAnimation* animation = handle.GetAnimation();
    if (!animation) std::abort();
    CheckFrames(animation);
    // A second holder shares the same object and does not read the file again.
    cResourceRef second;
    second.AcquireAnimation("fuzz.ani");
    if (second.GetAnimation() != animation) std::abort();
    second.ReleaseAnimation();
    handle.ReleaseAnimation();
  }
  {
    cSprite sprite;
    sprite.LoadAnimation("fuzz.ani");
    sprite.ResetSize();
    sprite.layerId = kLayer;
    for (int step = 0; step < 4; ++step) {
      sprite.animator.Advance(250 * step);
      sprite.Draw();
      fuzz::RenderFrame();
    }
    sprite.ReleaseOwned();
  }
  // Nothing of this input stays shared.
  if (g_Render->animationManager.resources.count("fuzz.ani")) std::abort();
  return 0;
}
