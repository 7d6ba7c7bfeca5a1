// The renderer when the device fails: lost devices, failed resets and locks, full buffers.
#include <numeric>

#include "render_fixture.h"

using namespace platform;

namespace {

// An indexed item of `vertices` vertices drawn as a list of degenerate triangles over them.
struct BigItem {
  // The fill byte marks whose vertices reached the device. The counts must suit the formats:
  // vertexCount is cut to sixteen bits on the way into the item, so it may not pass 65,535.
  BigItem(uint32_t vertexCount, uint32_t indexCount, const cVertexFormat* format, uint8_t fill) {
    vertices.assign(static_cast<size_t>(vertexCount) * format->stride, fill);
    indices.resize(indexCount);
    // Indices wrap at the vertex count and so stay within the item: with 30,000 vertices, index
    // number 30,000 is 0 again.
    for (uint32_t i = 0; i < indexCount; ++i) indices[i] = static_cast<uint16_t>(i % vertexCount);
    item.SetVertices(vertices.data(), static_cast<uint16_t>(vertexCount));
    item.SetIndices(indices.data(), indexCount);
    item.vertexFormat = format;
    item.primitive = D3DPT_TRIANGLELIST;
  }
  std::vector<uint8_t> vertices;
  std::vector<uint16_t> indices;
  cRenderItem item;
};

// Returns a changed copy and leaves the shared SpriteFormat alone. A stride too short for a
// cVertex needs the smaller line layout, or the declared fields would run past the end of the
// vertex. Items keep a pointer to the format, so the copy must outlive them.
cVertexFormat FormatWithStride(uint32_t stride) {
  cVertexFormat format = SpriteFormat;
  format.stride = stride;
  if (stride < sizeof(cVertex)) format.fvf = kLineVertexFvf;
  return format;
}

}  // namespace

TEST_F(RenderTest, LostDeviceStaysLostThenResetsWithFullBuffers) {
  ASSERT_TRUE(StartRenderer());
  // The device stays lost for two checks, which must not attempt a reset; the third finds it ready
  // and resets it once.
  Device().LoseDevice(2);
  EXPECT_FALSE(g_Render->CheckDevice());
  EXPECT_FALSE(g_Render->CheckDevice());
  EXPECT_EQ(Device().Count(D3DCall::Reset), 0u);
  EXPECT_TRUE(g_Render->CheckDevice());
  EXPECT_EQ(Device().Count(D3DCall::Reset), 1u);
  auto vb = Device().Find(D3DCall::CreateVertexBuffer);
  auto ib = Device().Find(D3DCall::CreateIndexBuffer);
  ASSERT_EQ(vb.size(), 1u);
  ASSERT_EQ(ib.size(), 1u);
  EXPECT_EQ(vb[0]->args[0], 1572840u);
  EXPECT_EQ(vb[0]->args[1], D3DUSAGE_DYNAMIC);
  EXPECT_EQ(vb[0]->args[3], D3DPOOL_DEFAULT);
  // Room for 98,302 indices of two bytes each.
  EXPECT_EQ(ib[0]->args[0], 196604u);
  EXPECT_EQ(ib[0]->args[2], D3DFMT_INDEX16);
  EXPECT_FALSE(Device().IsLost());
  // The device's states were set again, and drawing works.
  EXPECT_GT(Device().Count(D3DCall::SetRenderState), 0u);
  TestQuad q(1, 0, MakeTexture());
  g_Render->AddToLayer(&q.item, 0);
  Frame();
  EXPECT_EQ(Device().Draws().size(), 1u);
  EXPECT_TRUE(g_Render->CheckDevice());
}

TEST_F(RenderTest, FailedDeviceResetFailsAndNothingIsDrawnUntilALaterResetWorks) {
  ASSERT_TRUE(StartRenderer());
  // With a count of 0 the device is ready to be reset at the first check, so that check reaches
  // the Reset call that is made to fail.
  Device().LoseDevice(0);
  Device().FailNext(D3DCall::Reset, D3DERR_INVALIDCALL);
  EXPECT_FALSE(g_Render->CheckDevice());
  EXPECT_EQ(LogCount("  Reset, D3DERR_INVALIDCALL"), 1);
  // Both buffers are given up before the reset and are not made again after it fails. Null
  // pointers here are what the next frame has to cope with.
  EXPECT_EQ(g_Render->vertexBuffer.buffer, nullptr);
  EXPECT_EQ(g_Render->indexBuffer.buffer, nullptr);
  EXPECT_EQ(Device().Count(D3DCall::CreateVertexBuffer), 0u);

  Device().ClearCalls();
  TestQuad q(1, 0, MakeTexture());
  g_Render->AddToLayer(&q.item, 0);
  Frame();
  EXPECT_TRUE(Device().Draws().empty());
  EXPECT_EQ(Device().Count(D3DCall::LockVertexBuffer), 0u);
  // The frame empties the layer even though it draws nothing, so stale items do not pile up while
  // the device is away. That is why the quad is added again below.
  EXPECT_TRUE(g_Render->FindLayer(0)->items.empty());

  EXPECT_TRUE(g_Render->CheckDevice());
  g_Render->AddToLayer(&q.item, 0);
  Frame();
  EXPECT_EQ(Device().Draws().size(), 1u);
}

// A device call of one of the shared buffers that fails, and the line the renderer logs for it.
struct BufferFailure {
  // Becomes the suffix of the test's name, so it must be unique within its suite and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  D3DCall call;
  // The text as logged, including the two leading spaces and the error name.
  const char* line;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
inline void PrintTo(const BufferFailure& c, std::ostream* os) { *os << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<BufferFailure>& info) { return info.param.name; }

class RenderBufferCreationTest : public RenderTest, public ::testing::WithParamInterface<BufferFailure> {};

TEST_P(RenderBufferCreationTest, ResetFailsWhenEitherBufferCannotBeMade) {
  ASSERT_TRUE(StartRenderer());
  // The failure is spent on one call, so the later check can create the same buffer successfully.
  Device().FailNext(GetParam().call, D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_FALSE(g_Render->ApplySettings());
  EXPECT_EQ(LogCount(GetParam().line), 1);
  // The device itself is fine; the next check makes the buffers again.
  EXPECT_TRUE(g_Render->CheckDevice());
  EXPECT_NE(g_Render->vertexBuffer.buffer, nullptr);
  EXPECT_NE(g_Render->indexBuffer.buffer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, RenderBufferCreationTest,
    ::testing::Values(
        BufferFailure{"Vertex", D3DCall::CreateVertexBuffer,
                      "  Error! Dynamic vertex buffer creation (1572840 bytes) (D3DERR_OUTOFVIDEOMEMORY)."},
        BufferFailure{"Index", D3DCall::CreateIndexBuffer, "  Error! Index buffer creation (98302 indx) (D3DERR_OUTOFVIDEOMEMORY)."}),
    CaseName);

TEST_F(RenderTest, InitFailsWhenTheBuffersCannotBeMade) {
  // The hook gets the device before the renderer makes its buffers; arming the failure after
  // StartRenderer() would be too late.
  configure = [](RecordingDevice& device) { device.FailNext(D3DCall::CreateIndexBuffer, D3DERR_OUTOFVIDEOMEMORY); };
  EXPECT_FALSE(StartRenderer());
}

TEST_F(RenderTest, InitFailsWhenTheDeviceCannotBeMade) {
  test::UseDirect3D([]() {
    auto* d3d = new RecordingDirect3D();
    d3d->createResult = D3DERR_NOTAVAILABLE;
    return static_cast<IDirect3D8*>(d3d);
  });
  EXPECT_FALSE(StartRenderer());
  EXPECT_EQ(LogCount("  Error! Render device creation (D3DERR_NOTAVAILABLE)."), 1);
  // Layer 0 exists even so, and the renderer is deleted cleanly.
  EXPECT_NE(g_Render->FindLayer(0), nullptr);
}

TEST_F(RenderTest, InitCreatesTheDeviceAsTheGameAsksForIt) {
  RecordingDirect3D* made = nullptr;
  test::UseDirect3D([&made]() {
    made = new RecordingDirect3D();
    // A format unlike the usual 32-bit one shows that a windowed back buffer takes its format from
    // the current display mode.
    made->displayMode.Format = D3DFMT_R5G6B5;
    return static_cast<IDirect3D8*>(made);
  });
  ASSERT_TRUE(StartRenderer(640, 480));
  EXPECT_EQ(made->lastBehaviour, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
  const D3DPRESENT_PARAMETERS& p = Device().presentParams;
  EXPECT_EQ(p.BackBufferWidth, 640u);
  EXPECT_EQ(p.BackBufferHeight, 480u);
  EXPECT_EQ(p.BackBufferFormat, D3DFMT_R5G6B5);
  EXPECT_EQ(p.Windowed, 1);
  EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
  // The projection maps the logical 800x600 onto the back buffer, y downwards.
  EXPECT_FLOAT_EQ(Device().projection.m[0][0], 2.0f / 800.0f);
  EXPECT_FLOAT_EQ(Device().projection.m[1][1], -2.0f / 600.0f);
  EXPECT_EQ(Device().renderState[D3DRS_LIGHTING], 0u);
  EXPECT_EQ(Device().renderState[D3DRS_CULLMODE], D3DCULL_CCW);
  EXPECT_EQ(NullTextureRef.resource, &NullTexture);
  EXPECT_TRUE(NullTextureRef.fallback);
}

TEST_F(RenderTest, FullScreenSettingsGiveFullScreenPresentation) {
  ASSERT_TRUE(StartRenderer());
  struct Case {
    uint32_t flags;
    uint32_t interval;
  } cases[] = {{0, D3DPRESENT_INTERVAL_IMMEDIATE}, {2, D3DPRESENT_INTERVAL_DEFAULT}};
  // Neither value of the flags asks for a window; they differ in the present interval, immediate
  // for 0 and the default for 2.
  for (const Case& c : cases) {
    cVideoSettings video = g_Render->settings;
    video.flags = c.flags;
    video.fullScreenFormat = D3DFMT_R5G6B5;
    g_Render->SetSettings(video);
    ASSERT_TRUE(g_Render->ApplySettings());
    // Each pass adds a Reset to the record, so the last one belongs to this case.
    const RecordedCall* reset = Device().Find(D3DCall::Reset).back();
    EXPECT_EQ(reset->args[2], 0u);  // not windowed
    EXPECT_EQ(reset->args[3], c.interval);
    EXPECT_EQ(Device().presentParams.BackBufferFormat, D3DFMT_R5G6B5);
  }
}

class RenderLockFailureTest : public RenderTest, public ::testing::WithParamInterface<BufferFailure> {};

TEST_P(RenderLockFailureTest, FailedLockDropsOnlyThatBatch) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* one = MakeTexture();
  IDirect3DTexture8* two = MakeTexture();
  // The first two quads share a texture and form one batch; the third has its own and forms a
  // second. The failed lock hits the first batch, so a single draw of four vertices with x = 3
  // must remain.
  TestQuad a(1, 0, one), b(2, 0, one), c(3, 0, two);
  for (TestQuad* q : {&a, &b, &c}) g_Render->AddToLayer(&q->item, 0);
  Device().FailNext(GetParam().call, D3DERR_INVALIDCALL);
  Frame();
  EXPECT_EQ(LogCount(GetParam().line), 1);
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->result, D3D_OK);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 0), 3.0f);
  EXPECT_EQ(draws[0]->args[2], 4u);
  // The batch is given up at the lock and never reaches the draw call, so no second error is
  // logged for it.
  EXPECT_EQ(LogCount("cRender::RenderBatch() (D3DERR_INVALIDCALL)."), 0);
  // Nothing stays locked: the next frame draws normally.
  Device().ClearCalls();
  for (TestQuad* q : {&a, &b, &c}) g_Render->AddToLayer(&q->item, 0);
  Frame();
  EXPECT_EQ(Device().Draws().size(), 2u);
  for (const RecordedCall* d : Device().Draws()) EXPECT_EQ(d->result, D3D_OK);
}

INSTANTIATE_TEST_SUITE_P(Locks, RenderLockFailureTest,
                         ::testing::Values(BufferFailure{"Vertex", D3DCall::LockVertexBuffer,
                                                         "  Error! Dynamic vertex buffer lock (D3DERR_INVALIDCALL)."},
                                           BufferFailure{"Index", D3DCall::LockIndexBuffer,
                                                         "  Error! Index buffer lock (D3DERR_INVALIDCALL)."}),
                         CaseName);

TEST_F(RenderTest, FrameLargerThanTheBuffersIsDrawnInPiecesFromTheFront) {
  ASSERT_TRUE(StartRenderer());
  // Three items of 30,000 vertices and 45,000 indices: two fit, the third starts over.
  BigItem a(30000, 45000, &SpriteFormat, 1), b(30000, 45000, &SpriteFormat, 2), c(30000, 45000, &SpriteFormat, 3);
  for (BigItem* item : {&a, &b, &c}) g_Render->AddToLayer(&item->item, 0);
  Frame();
  auto draws = Device().Draws();
  // The first draw holds 30,000 + 30,000 vertices and 90,000 indices, which make 30,000 triangles.
  // A third item would need 90,000 vertices and 135,000 indices, more than either buffer takes.
  ASSERT_EQ(draws.size(), 2u);
  for (const RecordedCall* d : draws) EXPECT_EQ(d->result, D3D_OK);
  EXPECT_EQ(draws[0]->args[2], 60000u);
  EXPECT_EQ(draws[0]->args[4], 30000u);
  EXPECT_EQ(draws[1]->args[1], 0u);
  EXPECT_EQ(draws[1]->args[2], 30000u);
  EXPECT_EQ(draws[1]->args[3], 0u);
  EXPECT_EQ(draws[1]->vertices, c.vertices);
  // The item starts at vertex 0, so its indices arrive unshifted; joined to a batch, they would
  // have had the preceding vertices added.
  EXPECT_EQ(draws[1]->indices, c.indices);
  auto vbLocks = Device().Find(D3DCall::LockVertexBuffer);
  ASSERT_EQ(vbLocks.size(), 2u);
  EXPECT_EQ(vbLocks[1]->args[0], 0u);
  // Discarding hands out fresh memory when writing starts over at 0, so data that the first draw
  // may still be reading is not overwritten.
  EXPECT_EQ(vbLocks[1]->args[2], D3DLOCK_DISCARD | D3DLOCK_NOSYSLOCK);
  EXPECT_EQ(Device().Find(D3DCall::LockIndexBuffer)[1]->args[2], D3DLOCK_DISCARD | D3DLOCK_NOSYSLOCK);
}

TEST_F(RenderTest, IndicesNeverPassSixteenBits) {
  ASSERT_TRUE(StartRenderer());
  // Small vertices fit the buffer many times over, but an index cannot reach past 65,535.
  cVertexFormat small = FormatWithStride(16);
  // Together they take 80,000 x 16 = 1,280,000 bytes, less than the buffer's 1,572,840, so it is
  // the index range alone that forces the split.
  BigItem a(40000, 300, &small, 1), b(40000, 300, &small, 2);
  g_Render->AddToLayer(&a.item, 0);
  g_Render->AddToLayer(&b.item, 0);
  Frame();
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  for (const RecordedCall* d : draws) EXPECT_EQ(d->result, D3D_OK);
  EXPECT_EQ(draws[1]->args[1], 0u);
  EXPECT_EQ(draws[1]->indices, b.indices);
}

TEST_F(RenderTest, ItemLargerThanAWholeBufferIsDroppedWithALogLine) {
  ASSERT_TRUE(StartRenderer());
  cVertexFormat wide = FormatWithStride(32);
  // One item for each limit: 100,000 indices exceed 98,302, and 60,000 x 32 = 1,920,000 bytes
  // exceed 1,572,840. The small quad between them shows that dropping an item does not end the
  // flush.
  BigItem tooManyIndices(4, 100000, &SpriteFormat, 1);
  BigItem tooManyBytes(60000, 3, &wide, 2);
  TestQuad fine(5, 0);
  g_Render->AddToLayer(&tooManyIndices.item, 0);
  g_Render->AddToLayer(&fine.item, 0);
  g_Render->AddToLayer(&tooManyBytes.item, 0);
  Frame();
  EXPECT_EQ(LogCount("  Error! cRender::Flush() item too large (4 vertices, 100000 indices)."), 1);
  EXPECT_EQ(LogCount("  Error! cRender::Flush() item too large (60000 vertices, 3 indices)."), 1);
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 0), 5.0f);
}

TEST_F(RenderTest, FailedPresentAndSceneCallsAreLoggedAndTheFrameGoesOn) {
  ASSERT_TRUE(StartRenderer());
  // Five checks' worth of loss keeps the device lost through this frame, since nothing here calls
  // CheckDevice(). The loss is expected to be reported once, at the present.
  Device().LoseDevice(5);
  g_Render->Clear(0xFFFFFFFFu);
  Frame();
  g_Render->Flip();
  EXPECT_EQ(LogCount("  Error! cRender::Flip() (D3DERR_DEVICELOST)."), 1);
  Device().FailNext(D3DCall::BeginScene, D3DERR_INVALIDCALL);
  g_Render->BeginScene();
  EXPECT_EQ(LogCount("  Error! cRender::BeginScene() (D3DERR_INVALIDCALL)."), 1);
}
