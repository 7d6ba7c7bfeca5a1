#pragma once
// A renderer on the recording device in a temporary working directory with its own log,
// and small image and text files written there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "graphics/render.h"
#include "platform/d3d8_recording.h"
#include "support/image_files.h"
#include "render_fixture.h"
#include "support/sandbox.h"

// The render fixture with layer 5 made, textures optionally on power-of-two surfaces, and
// draws handed back by Frame.
class GraphicsTest : public RenderTest {
 protected:
  void SetUp() override {
    configure = [this](platform::RecordingDevice& device) { device.pow2Textures = pow2Textures; };
    RenderTest::SetUp();
  }

  // Layers 0 (made by Init) and 5 exist.
  void StartRenderer() {
    ASSERT_TRUE(RenderTest::StartRenderer());
    g_Render->GetLayer(5, false, true);
    Device().ClearCalls();
  }

  // Queued items are drawn and the draws returned.
  std::vector<const platform::RecordedCall*> Frame() {
    Device().ClearCalls();
    RenderTest::Frame();
    return Device().Draws();
  }

  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) { test::WriteFile(name, bytes); }
  static void WriteText(const std::string& name, const std::string& text) { test::WriteFile(name, text); }

  // An uncompressed 32-bit TGA, rows top first, every pixel `argb`.
  static void WriteTga(const std::string& name, int width, int height, uint32_t argb = 0xFFFFFFFFu) {
    WriteBytes(name, testimg::SolidTga(width, height, argb));
  }

  bool pow2Textures = false;
};

// Vertex `index` of a recorded draw of cVertex data.
inline cVertex RecordedVertex(const platform::RecordedCall& draw, size_t index) {
  cVertex v;
  std::memcpy(&v, draw.vertices.data() + index * sizeof(cVertex), sizeof v);
  return v;
}
