// Flush on the recording device: batching, order, state changes, buffer locks.
#include <algorithm>
#include <memory>

#include "graphics/linebatch.h"
#include "render_fixture.h"

using namespace platform;

namespace {

// Queues quads and line batches into layers, runs a frame and reads back the calls the recording
// device kept, to pin down how items become draws. A test starts the renderer, which also clears
// the recorded calls, makes its layer, queues items with AddToLayer and calls Frame, whose Flush
// sorts, batches and fills the buffers. Neighbouring items with equal state share a draw; a change
// of texture, vertex format or layer starts another. Layer 0 exists from the start, other ids need
// GetLayer first. Layers hold pointers, so an item must outlive the frame that draws it.
std::vector<const RecordedCall*> Locks(RecordingDevice& device, D3DCall kind) { return device.Find(kind); }

// DISCARD hands out fresh memory, so the CPU need not wait for draws still reading the old
// contents. It goes with writing from offset 0.
constexpr uint32_t kDiscard = D3DLOCK_DISCARD | D3DLOCK_NOSYSLOCK;
// NOOVERWRITE promises to leave the data of earlier draws untouched, so it fits writes that are
// appended behind them.
constexpr uint32_t kNoOverwrite = D3DLOCK_NOOVERWRITE | D3DLOCK_NOSYSLOCK;

}  // namespace

// Each quad's x equals its key, so positions show the order: keys 10, 30, 20 must come out as 30,
// 20, 10.
TEST_F(RenderTest, SortedLayerDrawsOneIndexedBatchLargestKeyFirst) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* texture = MakeTexture();
  g_Render->GetLayer(5, true, true);
  TestQuad a(10, 10, texture), b(30, 30, texture), c(20, 20, texture);
  g_Render->AddToLayer(&a.item, 5);
  g_Render->AddToLayer(&b.item, 5);
  g_Render->AddToLayer(&c.item, 5);
  Frame();

  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  const RecordedCall& draw = *draws[0];
  ASSERT_EQ(draw.call, D3DCall::DrawIndexedPrimitive);
  EXPECT_EQ(draw.result, D3D_OK);
  EXPECT_EQ(draw.args[0], D3DPT_TRIANGLELIST);
  EXPECT_EQ(draw.args[1], 0u);   // min index
  EXPECT_EQ(draw.args[2], 12u);  // vertices
  EXPECT_EQ(draw.args[3], 0u);   // start index
  EXPECT_EQ(draw.args[4], 6u);   // triangles
  EXPECT_FLOAT_EQ(RecordedX(draw, 0), 30.0f);
  EXPECT_FLOAT_EQ(RecordedX(draw, 4), 20.0f);
  EXPECT_FLOAT_EQ(RecordedX(draw, 8), 10.0f);
  // Each quad brings the local indices 0 1 2 2 3 0, and the flush adds the vertices already in the
  // batch: 0, 4 and 8. Without that shift all three would draw the first quad's corners.
  std::vector<uint16_t> expected = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8};
  EXPECT_EQ(draw.indices, expected);
  // Exactly one lock of each buffer, both from the start with DISCARD.
  auto vbLocks = Locks(Device(), D3DCall::LockVertexBuffer);
  auto ibLocks = Locks(Device(), D3DCall::LockIndexBuffer);
  ASSERT_EQ(vbLocks.size(), 1u);
  ASSERT_EQ(ibLocks.size(), 1u);
  EXPECT_EQ(vbLocks[0]->args[0], 0u);
  EXPECT_EQ(vbLocks[0]->args[2], kDiscard);
  EXPECT_EQ(ibLocks[0]->args[2], kDiscard);
}

// Works on a bare layer without a device. Equal keys must stay in queue order, or overlapping
// items could change which one is on top.
TEST(LayerSort, StableLargestKeyFirst) {
  // Enough items for several runs and merges, with many equal keys.
  cLayer layer(1, true, true);
  std::vector<std::unique_ptr<cRenderItem>> items;
  const uint16_t keys[] = {3, 1, 3, 2, 2, 3, 1, 0, 5, 5, 2, 1, 3, 4, 4, 0, 1, 2, 3, 5, 5, 0, 2, 2, 1,
                           3, 4, 0, 0, 5, 1, 2, 3, 3, 3, 4, 1, 1, 2, 0, 5, 4, 3, 2, 1, 0, 2, 2, 4};
  for (uint16_t key : keys) {
    items.push_back(std::make_unique<cRenderItem>());
    items.back()->orderKey = key;
    layer.Add(items.back().get());
  }
  // A null must not be stored: the comparator below reads orderKey through each pointer.
  layer.Add(nullptr);
  std::vector<cRenderItem*> expected = layer.items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const cRenderItem* a, const cRenderItem* b) { return a->orderKey > b->orderKey; });
  layer.Sort();
  // Compares pointers, not keys, so equal-keyed items in swapped places fail too.
  EXPECT_EQ(layer.items, expected);
}

// Keys 7, 7, 2, 7 on quads 1 to 4 give the order 1, 2, 4, 3.
TEST_F(RenderTest, EqualKeysKeepQueueOrder) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* texture = MakeTexture();
  g_Render->GetLayer(4, true, true);
  TestQuad first(1, 7, texture), second(2, 7, texture), low(3, 2, texture), third(4, 7, texture);
  for (TestQuad* q : {&first, &second, &low, &third}) g_Render->AddToLayer(&q->item, 4);
  Frame();
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 0), 1.0f);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 4), 2.0f);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 8), 4.0f);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 12), 3.0f);
}

// The second draw does not rewind the buffers: its quad is appended behind the first, which may
// still be in use by the device.
TEST_F(RenderTest, TextureChangeSplitsTheBatchAndLocksOnWithoutOverwrite) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* one = MakeTexture();
  IDirect3DTexture8* two = MakeTexture();
  g_Render->GetLayer(6, false, true);
  TestQuad a(1, 0, one), b(2, 0, two);
  g_Render->AddToLayer(&a.item, 6);
  g_Render->AddToLayer(&b.item, 6);
  Frame();

  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1]->args[1], 4u);  // min index: after the first quad
  EXPECT_EQ(draws[1]->args[2], 4u);
  EXPECT_EQ(draws[1]->args[3], 6u);  // start index
  EXPECT_EQ(draws[1]->args[4], 2u);
  // Indices count from the start of the vertex buffer, so a new draw does not restart them at 0.
  EXPECT_EQ(draws[1]->indices, (std::vector<uint16_t>{4, 5, 6, 6, 7, 4}));
  EXPECT_FLOAT_EQ(RecordedX(*draws[1], 0), 2.0f);

  auto vbLocks = Locks(Device(), D3DCall::LockVertexBuffer);
  auto ibLocks = Locks(Device(), D3DCall::LockIndexBuffer);
  ASSERT_EQ(vbLocks.size(), 2u);
  ASSERT_EQ(ibLocks.size(), 2u);
  // Four vertices of 24 bytes are already written: 4 * 24 = 96.
  EXPECT_EQ(vbLocks[1]->args[0], 96u);
  EXPECT_EQ(vbLocks[1]->args[2], kNoOverwrite);
  EXPECT_EQ(ibLocks[1]->args[0], 12u);  // six indices of two bytes
  EXPECT_EQ(ibLocks[1]->args[2], kNoOverwrite);

  auto textures = Device().Find(D3DCall::SetTexture);
  ASSERT_EQ(textures.size(), 3u);
  EXPECT_EQ(textures[0]->object, one);
  EXPECT_EQ(textures[1]->object, two);
  EXPECT_EQ(textures[2]->object, nullptr);
}

// Texture and key are equal, so the format alone ends the batch.
TEST_F(RenderTest, FormatChangeDrawsRewindsWithDiscardAndSetsTheStreamAgain) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* texture = MakeTexture();
  g_Render->GetLayer(6, false, true);
  TestQuad a(1, 0, texture, &SpriteFormat), b(2, 0, texture, &AdditiveFormat);
  g_Render->AddToLayer(&a.item, 6);
  g_Render->AddToLayer(&b.item, 6);
  Frame();

  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1]->args[1], 0u);  // the vertices start again at the front
  EXPECT_EQ(draws[1]->args[3], 6u);  // the indices do not
  EXPECT_EQ(draws[1]->indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
  auto vbLocks = Locks(Device(), D3DCall::LockVertexBuffer);
  ASSERT_EQ(vbLocks.size(), 2u);
  EXPECT_EQ(vbLocks[1]->args[0], 0u);
  // Going back to offset 0 overwrites the first quad, so this lock needs DISCARD instead of
  // NOOVERWRITE.
  EXPECT_EQ(vbLocks[1]->args[2], kDiscard);
  auto streams = Device().Find(D3DCall::SetStreamSource);
  // The stream is bound again after the format change although both formats use 24-byte vertices.
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[1]->object, g_Render->vertexBuffer.buffer);
  EXPECT_EQ(streams[1]->args[1], 24u);
  // The additive format's blend went to the device.
  bool additive = false;
  for (const RecordedCall* c : Device().Find(D3DCall::SetRenderState))
    if (c->args[0] == D3DRS_DESTBLEND && c->args[1] == D3DBLEND_ONE) additive = true;
  EXPECT_TRUE(additive);
}

// The draws are a in layer 10, then b and c in layer 8, with textures one, two, one. Neither the
// texture switches nor the layer change may unbind a texture in between.
TEST_F(RenderTest, TextureIsClearedExactlyOnceAfterTheLastDraw) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* one = MakeTexture();
  IDirect3DTexture8* two = MakeTexture();
  g_Render->GetLayer(10, true, true);
  g_Render->GetLayer(8, true, true);
  TestQuad a(1, 0, one), b(2, 0, two), c(3, 0, one);
  g_Render->AddToLayer(&a.item, 10);
  g_Render->AddToLayer(&b.item, 8);
  g_Render->AddToLayer(&c.item, 8);
  Frame();

  const auto& calls = Device().calls;
  size_t lastDraw = 0;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].call == D3DCall::DrawIndexedPrimitive) lastDraw = i;
  int clearedAfter = 0, clearedBefore = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    // A SetTexture call with a null object is a clear; calls that bind a texture are skipped.
    if (calls[i].call != D3DCall::SetTexture || calls[i].object) continue;
    (i > lastDraw ? clearedAfter : clearedBefore)++;
  }
  EXPECT_EQ(clearedAfter, 1);
  EXPECT_EQ(clearedBefore, 0);
  EXPECT_EQ(Device().Draws().size(), 3u);
}

// Texture, format and key are equal, so the layer is the sole reason for two draws. Later draws
// cover earlier ones, which puts layer 0 in front.
TEST_F(RenderTest, LayersDrawFromTheHighestIdAndNeverMergeAcrossLayers) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* texture = MakeTexture();
  g_Render->GetLayer(15, true, true);
  TestQuad top(0, 0, texture), bottom(15, 0, texture);
  g_Render->AddToLayer(&top.item, 0);
  g_Render->AddToLayer(&bottom.item, 15);
  Frame();
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_FLOAT_EQ(RecordedX(*draws[0], 0), 15.0f);
  EXPECT_FLOAT_EQ(RecordedX(*draws[1], 0), 0.0f);
  // Each layer's camera: half a pixel up and left.
  auto views = Device().Find(D3DCall::SetTransform);
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views.back()->args[0], D3DTS_VIEW);
  // The fourth row of a Direct3D matrix holds the translation, x then y. Half a pixel lines texel
  // centres up with pixel centres.
  EXPECT_FLOAT_EQ(views.back()->matrix.m[3][0], -0.5f);
  EXPECT_FLOAT_EQ(views.back()->matrix.m[3][1], -0.5f);
}

// A flush must empty hidden layers too, or their items would pile up and appear, perhaps long
// after their owners are gone, once the layer is shown.
TEST_F(RenderTest, HiddenLayerItemsAreDroppedAndNeverDrawn) {
  ASSERT_TRUE(StartRenderer());
  cLayer* layer = g_Render->GetLayer(3, false, false);
  TestQuad q(1, 0, MakeTexture());
  g_Render->AddToLayer(&q.item, 3);
  Frame();
  EXPECT_TRUE(layer->items.empty());
  g_Render->GetLayer(3, false, true);
  Frame();
  EXPECT_TRUE(Device().Draws().empty());
  EXPECT_EQ(Device().Count(D3DCall::LockVertexBuffer), 0u);
}

TEST_F(RenderTest, LayerThatWasNeverMadeQueuesNothing) {
  ASSERT_TRUE(StartRenderer());
  TestQuad q(1, 0, MakeTexture());
  g_Render->AddToLayer(&q.item, 42);
  g_Render->AddToLayer(nullptr, 0);
  EXPECT_EQ(g_Render->FindLayer(42), nullptr);
  ASSERT_NE(g_Render->FindLayer(0), nullptr);
  EXPECT_TRUE(g_Render->FindLayer(0)->items.empty());
  Frame();
  EXPECT_TRUE(Device().Draws().empty());
}

// The layer does not look for duplicates: one pointer queued twice gives 2 * 4 vertices in one
// draw.
TEST_F(RenderTest, ItemQueuedTwiceDrawsTwice) {
  ASSERT_TRUE(StartRenderer());
  TestQuad q(1, 0, MakeTexture());
  g_Render->AddToLayer(&q.item, 0);
  g_Render->AddToLayer(&q.item, 0);
  Frame();
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->args[2], 8u);
}

// The batch's own Flush queues it as one item in layer 0; the draw comes with the next Frame. A
// capacity of 4 lines means 8 vertices.
TEST_F(RenderTest, LineBatchesDrawAsLineListsAndMerge) {
  ASSERT_TRUE(StartRenderer());
  cLineBatch outline(4, 1), second(4, 1), empty(4, 1);
  outline.Reset();
  cPoint a{10, 10}, b{20, 10}, c{20, 20}, d{10, 20};
  outline.AddLine(a, b, 0xFF00FF00u, 0xFF00FF00u);
  outline.AddLine(a, d, 0xFF00FF00u, 0xFF00FF00u);
  outline.AddLine(d, c, 0xFF00FF00u, 0xFF00FF00u);
  outline.AddLine(b, c, 0xFF00FF00u, 0xFF00FF00u);
  outline.AddLine(a, c, 0xFFFF0000u, 0xFFFF0000u);  // beyond the capacity: ignored
  outline.Flush();
  ASSERT_EQ(g_Render->FindLayer(0)->items.size(), 1u);
  EXPECT_EQ(outline.vertexCount, 8u);
  Frame();
  auto draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->call, D3DCall::DrawPrimitive);
  EXPECT_EQ(draws[0]->args[0], D3DPT_LINELIST);
  EXPECT_EQ(draws[0]->args[2], 4u);
  ASSERT_EQ(draws[0]->vertices.size(), 8 * sizeof(cLineVertex));
  cLineVertex last;
  // Vertex 7 ends the fourth line. Green here shows that the rejected red line did not overwrite
  // it.
  std::memcpy(&last, draws[0]->vertices.data() + 7 * sizeof(cLineVertex), sizeof last);
  EXPECT_EQ(last.color, 0xFF00FF00u);
  EXPECT_FLOAT_EQ(last.z, 0.5f);
  EXPECT_EQ(Device().Find(D3DCall::SetVertexShader).back()->args[0], kLineVertexFvf);

  // Two batches merge into one call; a batch without lines draws nothing.
  Device().ClearCalls();
  // Flush keeps the batch's lines, so queueing it again sends the same 4; the one from second
  // makes 5.
  outline.Flush();
  second.AddLine(a, b, 0x80000000u, 0x80000000u);
  second.Flush();
  Frame();
  draws = Device().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->args[2], 5u);
  Device().ClearCalls();
  empty.Flush();
  Frame();
  EXPECT_TRUE(Device().Draws().empty());
}

// ClearCalls empties the recording but not the renderer's cached state, so the second frame shows
// which calls the cache saves. The texture is the exception: it is set for the draw and cleared
// after it, two calls.
TEST_F(RenderTest, StateCachePersistsIntoTheNextFrame) {
  ASSERT_TRUE(StartRenderer());
  IDirect3DTexture8* texture = MakeTexture();
  TestQuad q(1, 0, texture);
  g_Render->AddToLayer(&q.item, 0);
  Frame();
  Device().ClearCalls();
  g_Render->AddToLayer(&q.item, 0);
  Frame();
  EXPECT_EQ(Device().Count(D3DCall::SetVertexShader), 0u);
  EXPECT_EQ(Device().Count(D3DCall::SetStreamSource), 0u);
  EXPECT_EQ(Device().Count(D3DCall::SetIndices), 0u);
  // Only the texture was forgotten at the end of the last frame.
  EXPECT_EQ(Device().Count(D3DCall::SetTexture), 2u);
  EXPECT_EQ(Device().Draws().size(), 1u);
}
