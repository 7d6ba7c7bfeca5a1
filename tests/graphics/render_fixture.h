#pragma once
// A renderer on the recording device, in a temporary working directory with its own log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "graphics/render.h"
#include "platform/d3d8_recording.h"
#include "support/renderer.h"
#include "support/sandbox.h"
#include "support/services.h"

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cServiceOptions options = test::Options(kServiceLog | kServiceFiles);
    options.backends = platform::Backends{};
    options.backends->direct3d = [this]() {
      auto* d3d = new platform::RecordingDirect3D();
      d3d->configure = [this](platform::RecordingDevice& device) {
        if (configure) configure(device);
      };
      return static_cast<platform::IDirect3D8*>(d3d);
    };
    StartServices(options);
  }

  void TearDown() override {
    for (platform::IDirect3DTexture8* t : textures_)
      if (t) t->Release();
    textures_.clear();
    StopServices();
  }

  // Re-reads the archives of the working directory.
  void StartFileManager() {
    StopServices(kServiceFiles);
    StartServices(test::Options(kServiceFiles));
  }

  bool StartRenderer(uint32_t width = 800, uint32_t height = 600) {
    if (!test::StartRender(nullptr, width, height)) return false;
    Device().ClearCalls();
    return true;
  }

  platform::RecordingDevice& Device() { return *dynamic_cast<platform::RecordingDevice*>(g_Render->device); }

  // A texture of the device under test, for items to point at.
  platform::IDirect3DTexture8* MakeTexture() {
    platform::IDirect3DTexture8* texture = nullptr;
    g_Render->device->CreateTexture(2, 2, 1, 0, platform::D3DFMT_A8R8G8B8, platform::D3DPOOL_MANAGED, &texture);
    textures_.push_back(texture);
    return texture;
  }

  void Frame() {
    g_Render->BeginScene();
    g_Render->Flush();
    g_Render->EndScene();
  }

  std::vector<std::string> LogLines() const {
    std::ifstream in(g_Log ? g_Log->FullPath() : std::string("LogFile.txt"));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }

  // Log lines that end with `text` (the time stamp is left out).
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines())
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) ++n;
    return n;
  }

  static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) { test::WriteFile(name, bytes); }

  std::function<void(platform::RecordingDevice&)> configure;
  test::Sandbox sandbox_;

 private:
  std::vector<platform::IDirect3DTexture8*> textures_;
};

// Four vertices and six indices of a quad, its x marking which quad it is.
struct TestQuad {
  explicit TestQuad(float x, uint16_t key = 0, platform::IDirect3DTexture8* texture = nullptr,
                    const cVertexFormat* format = &SpriteFormat) {
    // Corners top-left, top-right, bottom-right, bottom-left, as the game's quads have them.
    const float cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      vertices[i].x = x + cx[i];
      vertices[i].y = cy[i];
      vertices[i].color = 0xFFFFFFFFu;
    }
    item.SetVertices(vertices, 4);
    item.SetIndices(indices, 6);
    item.vertexFormat = format;
    item.texture = texture;
    item.primitive = platform::D3DPT_TRIANGLELIST;
    item.orderKey = key;
  }
  cVertex vertices[4];
  uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
  cRenderItem item;
};

// The x of vertex `index` in a recorded draw of cVertex data.
inline float RecordedX(const platform::RecordedCall& draw, size_t index, size_t stride = sizeof(cVertex)) {
  float x;
  std::memcpy(&x, draw.vertices.data() + index * stride, sizeof x);
  return x;
}
