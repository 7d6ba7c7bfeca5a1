// The OpenGL device on a real window: what the renderer draws lands on the expected pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"
#include "graphics/linebatch.h"
#include "graphics/render.h"
#include "platform/window.h"
#include "support/image_files.h"
#include "support/renderer.h"

using namespace platform;

namespace {

// A quad in the game's corner order with the game's six indices.
struct Quad {
  Quad(float x, float y, float w, float h, uint32_t color, IDirect3DTexture8* texture, const cVertexFormat* format) {
    const float cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      vertices[i].x = x + w * cx[i];
      vertices[i].y = y + h * cy[i];
      vertices[i].color = color;
      vertices[i].u = cx[i];
      vertices[i].v = cy[i];
    }
    item.SetVertices(vertices, 4);
    item.SetIndices(indices, 6);
    item.vertexFormat = format;
    item.texture = texture;
    item.primitive = D3DPT_TRIANGLELIST;
  }
  cVertex vertices[4];
  uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
  cRenderItem item;
};

IDirect3DTexture8* TextureFrom(const testimg::Pixels& pixels) {
  std::vector<uint8_t> png = testimg::Png(pixels);
  IDirect3DTexture8* texture = nullptr;
  D3DXCreateTextureFromFileInMemoryEx(g_Render->device, png.data(), static_cast<uint32_t>(png.size()), 0, 0, 1, 0,
                                      D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr,
                                      &texture);
  return texture;
}

::testing::AssertionResult Near(uint32_t got, int r, int g, int b) {
  int gr = (got >> 16) & 0xFF, gg = (got >> 8) & 0xFF, gb = got & 0xFF;
  if (std::abs(gr - r) <= 2 && std::abs(gg - g) <= 2 && std::abs(gb - b) <= 2) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << gr << ", " << gg << ", " << gb << ") want (" << r << ", " << g
                                       << ", " << b << ")";
}

}  // namespace

TEST(GlDevicePixels, SpritesAdditiveQuadsAndLinesLandOnTheirPixels) {
  // Only a real display (Xvfb will do); SDL's display-less fall-backs are not what the game uses.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  WindowSystem& windows = Windows();
  WindowRect rect{0, 0, 800, 600};
  windows.AdjustWindowRect(rect, kStyleWindowed);
  WindowHandle window = windows.CreateMainWindow("PelloryTest", "PelloryTest", kStyleWindowed, 0, 0,
                                                 rect.right - rect.left, rect.bottom - rect.top);
  if (!window) GTEST_SKIP() << "no display";

  ASSERT_TRUE(test::StartRender(window)) << "the window opened but OpenGL did not";

  // A 4x4 picture on 4x4 pixels: with linear filtering, each pixel must be exactly its texel.
  testimg::Pixels picture = testimg::Pattern(4, 4, true);
  IDirect3DTexture8* sprite = TextureFrom(picture);
  testimg::Pixels green;
  green.width = green.height = 2;
  for (int i = 0; i < 4; ++i) green.rgba.insert(green.rgba.end(), {0, 128, 0, 255});
  IDirect3DTexture8* glow = TextureFrom(green);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(glow, nullptr);

  g_Render->GetLayer(5, true, true);
  Quad textured(100, 100, 4, 4, 0xFFFFFFFFu, sprite, &SpriteFormat);
  Quad untextured(200, 100, 20, 20, 0x80FF0000u, nullptr, &SpriteFormat);  // an empty slot reads as white
  Quad additive(300, 100, 20, 20, 0xFFFFFFFFu, glow, &AdditiveFormat);
  for (Quad* q : {&textured, &untextured, &additive}) g_Render->AddToLayer(&q->item, 5);
  cLineBatch lines(2, 1);
  lines.AddLine(cPoint{400.5f, 110.5f}, cPoint{440.5f, 110.5f}, 0xFF00FF00u, 0xFF00FF00u);
  lines.AddLine(cPoint{400.5f, 120.5f}, cPoint{440.5f, 120.5f}, 0x8000FF00u, 0x8000FF00u);
  lines.Flush();

  g_Render->Clear(0xFF404040u);
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();

  std::vector<uint32_t> pixels(800 * 600);
  ASSERT_EQ(g_Render->device->ReadBackBuffer(0, 0, 800, 600, pixels.data()), D3D_OK);
  auto at = [&pixels](int x, int y) { return pixels[static_cast<size_t>(y) * 800 + x]; };

  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t* texel = picture.At(x, y);
      EXPECT_TRUE(Near(at(100 + x, 100 + y), texel[0], texel[1], texel[2])) << x << "," << y;
    }
  EXPECT_TRUE(Near(at(99, 100), 64, 64, 64));
  EXPECT_TRUE(Near(at(104, 103), 64, 64, 64));
  EXPECT_TRUE(Near(at(100, 104), 64, 64, 64));

  // Half red over grey.
  EXPECT_TRUE(Near(at(200, 100), 160, 32, 32));
  EXPECT_TRUE(Near(at(219, 119), 160, 32, 32));
  EXPECT_TRUE(Near(at(220, 110), 64, 64, 64));
  // Added onto grey.
  EXPECT_TRUE(Near(at(310, 110), 64, 192, 64));
  EXPECT_TRUE(Near(at(321, 110), 64, 64, 64));
  // The opaque line on its row only; the half-transparent one blends.
  for (int x = 405; x < 436; x += 10) {
    EXPECT_TRUE(Near(at(x, 110), 0, 255, 0)) << x;
    EXPECT_TRUE(Near(at(x, 109), 64, 64, 64)) << x;
    EXPECT_TRUE(Near(at(x, 111), 64, 64, 64)) << x;
    EXPECT_TRUE(Near(at(x, 120), 32, 160, 32)) << x;
  }

  g_Render->Flip();
  sprite->Release();
  glow->Release();
  test::StopRender();
  windows.DestroyWindow(window);
}

namespace {

// A visible 800x600 window with the renderer on it, or null when there is no display.
WindowHandle OpenGlWindow() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
  WindowSystem& windows = Windows();
  WindowRect rect{0, 0, 800, 600};
  windows.AdjustWindowRect(rect, kStyleWindowed);
  return windows.CreateMainWindow("PelloryTest", "PelloryTest", kStyleWindowed, 0, 0, rect.right - rect.left,
                                  rect.bottom - rect.top);
}

// One triangle of the game's vertex type.
struct Triangle {
  Triangle(const cPoint (&corners)[3], uint32_t color) {
    for (int i = 0; i < 3; ++i) {
      vertices[i].x = corners[i].x;
      vertices[i].y = corners[i].y;
      vertices[i].color = color;
    }
    item.SetVertices(vertices, 3);
    item.SetIndices(indices, 3);
    item.vertexFormat = &SpriteFormat;
    item.primitive = D3DPT_TRIANGLELIST;
  }
  cVertex vertices[3];
  uint16_t indices[3] = {0, 1, 2};
  cRenderItem item;
};

}  // namespace

TEST(GlDevicePixels, CounterClockwiseTrianglesAreCulledAsOnScreen) {
  WindowHandle window = OpenGlWindow();
  if (!window) GTEST_SKIP() << "no display";
  ASSERT_TRUE(test::StartRender(window)) << "the window opened but OpenGL did not";

  // On the y-down screen: right then down is clockwise and stays; down then right is
  // counter-clockwise and goes, as the game's CCW culling wants.
  Triangle clockwise({{100, 100}, {140, 100}, {140, 140}}, 0xFFFF0000u);
  Triangle counter({{200, 100}, {200, 140}, {240, 140}}, 0xFF0000FFu);
  g_Render->AddToLayer(&clockwise.item, 0);
  g_Render->AddToLayer(&counter.item, 0);
  g_Render->Clear(0xFF404040u);
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();

  uint32_t drawn = 0, culled = 0;
  ASSERT_EQ(g_Render->device->ReadBackBuffer(135, 110, 1, 1, &drawn), D3D_OK);
  ASSERT_EQ(g_Render->device->ReadBackBuffer(205, 135, 1, 1, &culled), D3D_OK);
  EXPECT_TRUE(Near(drawn, 255, 0, 0));
  EXPECT_TRUE(Near(culled, 64, 64, 64));

  g_Render->Flip();
  test::StopRender();
  Windows().DestroyWindow(window);
}

TEST(GlDevicePixels, DeviceAndTexturesOutlivingTheWindowAreReleasedCleanly) {
  // The game closes its window before it shuts the renderer down.
  WindowHandle window = OpenGlWindow();
  if (!window) GTEST_SKIP() << "no display";
  ASSERT_TRUE(test::StartRender(window));
  testimg::Pixels one;
  one.width = one.height = 1;
  one.rgba = {10, 20, 30, 255};
  IDirect3DTexture8* texture = TextureFrom(one);
  ASSERT_NE(texture, nullptr);
  g_Render->device->AddRef();
  IDirect3DDevice8* device = g_Render->device;

  Windows().DestroyWindow(window);
  // A frame after the window closed draws nowhere and says so at the present.
  Quad quad(10, 10, 4, 4, 0xFFFFFFFFu, texture, &SpriteFormat);
  g_Render->AddToLayer(&quad.item, 0);
  g_Render->Clear(0);
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();
  g_Render->Flip();
  test::StopRender();
  texture->Release();
  EXPECT_EQ(device->Release(), 0u);
}
