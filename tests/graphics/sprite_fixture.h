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
#include "support/renderer.h"
#include "support/sandbox.h"
#include "support/services.h"

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cServiceOptions options = test::Options(kServiceLog | kServiceFiles);
    options.backends = platform::Backends{};
    options.backends->direct3d = [this]() {
      auto* d3d = new platform::RecordingDirect3D();
      d3d->configure = [this](platform::RecordingDevice& device) { device.pow2Textures = pow2Textures; };
      return static_cast<platform::IDirect3D8*>(d3d);
    };
    StartServices(options);
  }

  void TearDown() override {
    StopServices();
  }

  // Layers 0 (made by Init) and 5 exist.
  void StartRenderer() {
    ASSERT_TRUE(test::StartRender());
    g_Render->GetLayer(5, false, true);
    Device().ClearCalls();
  }

  platform::RecordingDevice& Device() { return *dynamic_cast<platform::RecordingDevice*>(g_Render->device); }

  // Queued items are drawn and the draws returned.
  std::vector<const platform::RecordedCall*> Frame() {
    Device().ClearCalls();
    g_Render->BeginScene();
    g_Render->Flush();
    g_Render->EndScene();
    return Device().Draws();
  }

  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) { test::WriteFile(name, bytes); }


  static void WriteText(const std::string& name, const std::string& text) {
    WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // An uncompressed 32-bit TGA, rows top first, every pixel `argb`.
  static void WriteTga(const std::string& name, int width, int height, uint32_t argb = 0xFFFFFFFFu) {
    WriteBytes(name, testimg::SolidTga(width, height, argb));
  }


  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const std::string path = g_Log ? g_Log->FullPath() : "";
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }

  // Log lines that end with `text`.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines())
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) ++n;
    return n;
  }

  bool pow2Textures = false;
  test::Sandbox sandbox_;
};

// Vertex `index` of a recorded draw of cVertex data.
inline cVertex RecordedVertex(const platform::RecordedCall& draw, size_t index) {
  cVertex v;
  std::memcpy(&v, draw.vertices.data() + index * sizeof(cVertex), sizeof v);
  return v;
}
