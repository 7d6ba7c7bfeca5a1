// A font's .ftb metrics of any length read by cFont, then a text laid out, measured and drawn
// with it on the recording device.
//
// A whole .ftb is 75 KB, far more than a fuzz input is allowed to grow, so the input describes
// one: byte 0 holds flags (bit 0: start from the game's def14.ftb, else zeros; bit 1: shadow;
// bits 2-3: alignment; bit 4: scaled), bytes 1-2 the file's length, bytes 3-4 where the rest
// of the input is written over it. The rest is also the text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/services.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/font.h"
#include "graphics/render.h"

namespace {

constexpr uint32_t kLayer = 7;
constexpr size_t kFullSize = 9473 + 256 * 256;

void CheckSame(const cFont& a, const cFont& b) {
  if (std::memcmp(a.advance, b.advance, sizeof a.advance) != 0 ||
      std::memcmp(a.glyphSize, b.glyphSize, sizeof a.glyphSize) != 0 ||
      std::memcmp(a.glyphOffset, b.glyphOffset, sizeof a.glyphOffset) != 0 ||
      std::memcmp(a.uv, b.uv, sizeof a.uv) != 0 ||
      std::memcmp(a.kerning.get(), b.kerning.get(), sizeof(float) * 256 * 256) != 0 || a.lineHeight != b.lineHeight)
    std::abort();
}

void Lay(cFont& font, const std::string& text, uint8_t flags, uint32_t capacity) {
  cText out(&font, 0, 3, kLayer);
  out.shadow = (flags & 2) != 0;
  out.alignment = static_cast<uint8_t>((flags >> 2) & 3);
  out.indent = 5.0f;
  out.SetCapacity(capacity);
  const cPoint at{400.0f, 300.0f};
  if (flags & 16) out.PrintScaled(at, 0xC0FFFFFFu, 1.5f, text);
  else out.Print(at, 0xC0FFFFFFu, text);
  if (out.GetCount() > out.GetCapacity()) std::abort();
  out.Draw();
  fuzz::RenderFrame();

  cPoint size, first;
  font.Measure(size, text, &first);
  // Every metric is a small whole number, so the box is always finite.
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(first.x) || !std::isfinite(first.y))
    std::abort();
  if (!std::isfinite(font.TextWidth(text.c_str()))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string gameFont;
  static cResourceRef page;
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender, {"Data"});
    g_Render->GetLayer(kLayer, true, true);
    gameFont = fuzz::ReadGameFile("Data/Fonts/def14.ftb");
    // The page stays loaded for the whole run.
    page.AcquireTexture("Data\\Fonts\\def14.tga");
    return true;
  }();
  (void)ready;

  fuzz::cInput input(data, size);
  const uint8_t flags = input.Byte();
  const size_t length = static_cast<size_t>(input.Word()) * (kFullSize + 512) / 0xFFFF;
  const size_t at = static_cast<size_t>(input.Word()) * length / 0x10000;
  std::string file(length, '\0');
  if (flags & 1) file.replace(0, std::min(length, gameFont.size()), gameFont, 0, std::min(length, gameFont.size()));
  const std::string rest(reinterpret_cast<const char*>(input.Rest()), input.RestSize());
  file.replace(at, std::min(rest.size(), length - at), rest, 0, std::min(rest.size(), length - at));
  fuzz::WriteFile("fuzz.ftb", file);

  cFont font;
  font.LoadTexture("Data\\Fonts\\def14");
  font.LoadMetrics("fuzz");
  cFont direct;
  direct.SetMetrics(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  CheckSame(font, direct);

  const std::string text = rest.substr(0, 512);
  Lay(font, text, flags, static_cast<uint32_t>(text.size()));
  Lay(font, text + "\nPellory 120\n\nAV Wa", flags, static_cast<uint32_t>(text.size() / 2));
  // No bytes at all: every metric is 0.
  direct.SetMetrics(nullptr, 123);
  Lay(direct, text, flags, 4);
  return 0;
}
