// The device contract both devices share, seen through the recording one.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d8_recording.h"

using namespace platform;

namespace {

// Drives the recording device through the Direct3D 8 interface and checks the codes it returns and
// the calls it records. Each DeviceTest case gets a fresh Direct3D object and device from SetUp,
// and cases that draw or reset call Bind first to get a filled index buffer and a bound vertex
// buffer. The tests then walk the device through scenes, locks, loss and scripted failures, where
// the order of calls decides each expected result. Two further tests need no device: they check
// the error numbers and the matrix helpers.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d3d_ = CreateRecordingDirect3D();
    D3DPRESENT_PARAMETERS params;
    params.Windowed = 1;
    params.BackBufferWidth = 800;
    params.BackBufferHeight = 600;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
    // The tests need the recording side of the device, such as Find, Draws, LoseDevice and
    // FailNext, which the plain interface pointer does not offer.
    device_ = dynamic_cast<RecordingDevice*>(device);
    // Kept so that the Reset tests can pass the same parameters the device was created with.
    params_ = params;
  }
  void TearDown() override {
    // The buffers exist only after Bind, and a test that releases them early must set the pointers
    // to null, or they would be released twice here.
    if (vb_) vb_->Release();
    if (ib_) ib_->Release();
    device_->Release();
    d3d_->Release();
  }
  // Four vertices of 16 bytes and six indices, bound for drawing.
  void Bind() {
    // 64 bytes hold exactly four vertices at the stride of 16, so a draw that reaches a fifth
    // vertex runs past the end.
    ASSERT_EQ(device_->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &vb_), D3D_OK);
    ASSERT_EQ(device_->CreateIndexBuffer(12, D3DUSAGE_DYNAMIC, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib_), D3D_OK);
    uint8_t* data = nullptr;
    ASSERT_EQ(ib_->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    // Two triangles share the edge between vertices 0 and 2. The highest index is 3, so a draw
    // must declare at least four vertices.
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    std::memcpy(data, indices, sizeof indices);
    ib_->Unlock();
    // A position of three floats and a 32-bit colour make 12 + 4 = 16 bytes, the stride given to
    // SetStreamSource.
    device_->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device_->SetStreamSource(0, vb_, 16);
    device_->SetIndices(ib_, 0);
  }
  IDirect3D8* d3d_ = nullptr;
  RecordingDevice* device_ = nullptr;
  D3DPRESENT_PARAMETERS params_;
  IDirect3DVertexBuffer8* vb_ = nullptr;
  IDirect3DIndexBuffer8* ib_ = nullptr;
};

}  // namespace

TEST(Direct3DNumbers, ErrorsKeepTheirCodesAndNames) {
  struct Case {
    HRESULT hr;
    uint32_t code;
    const char* name;
  } cases[] = {{D3DERR_INVALIDCALL, 0x8876086Cu, "D3DERR_INVALIDCALL"},
               {D3DERR_DEVICELOST, 0x88760868u, "D3DERR_DEVICELOST"},
               {D3DERR_DEVICENOTRESET, 0x88760869u, "D3DERR_DEVICENOTRESET"},
               {D3DERR_OUTOFVIDEOMEMORY, 0x8876017Cu, "D3DERR_OUTOFVIDEOMEMORY"},
               {E_OUTOFMEMORY, 0x8007000Eu, "E_OUTOFMEMORY"},
               {D3D_OK, 0u, "D3D_OK"}};
  for (const Case& c : cases) {
    // HRESULT is signed and failure codes have the top bit set, so both sides are compared as
    // unsigned.
    EXPECT_EQ(static_cast<uint32_t>(c.hr), c.code);
    EXPECT_STREQ(DXGetErrorString8(c.hr), c.name);
  }
  EXPECT_STREQ(DXGetErrorString8(static_cast<HRESULT>(0x80001234u)), "Unknown");
  EXPECT_TRUE(Failed(D3DERR_INVALIDCALL));
  EXPECT_TRUE(Succeeded(D3D_OK));
}

TEST(Direct3DNumbers, OrthographicProjectionMapsTheLogicalScreen) {
  D3DXMATRIX m;
  // Bottom is 600 and top is 0, so y grows downwards: x becomes x * 2/800 - 1 and y becomes 1 - y
  // * 2/600.
  D3DXMatrixOrthoOffCenterLH(&m, 0, 800, 600, 0, 0, 1);
  // Multiplies the row vector (x, y, 0.5, 1) by the matrix, as Direct3D does, so the translation
  // sits in row 3.
  auto apply = [&m](float x, float y) {
    return std::make_pair(x * m.m[0][0] + y * m.m[1][0] + 0.5f * m.m[2][0] + m.m[3][0],
                          x * m.m[0][1] + y * m.m[1][1] + 0.5f * m.m[2][1] + m.m[3][1]);
  };
  EXPECT_FLOAT_EQ(apply(0, 0).first, -1.0f);
  EXPECT_FLOAT_EQ(apply(0, 0).second, 1.0f);
  EXPECT_FLOAT_EQ(apply(800, 600).first, 1.0f);
  EXPECT_FLOAT_EQ(apply(800, 600).second, -1.0f);
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, -0.5f, -0.5f, 0);
  // With row vectors the left matrix applies first. The shift is therefore in pixels and gets
  // scaled by the projection: -1 - 0.5 * 2/800 = -1.00125.
  D3DXMATRIX both = t * m;
  EXPECT_FLOAT_EQ(both.m[3][0], -1.0f - 0.5f * 2.0f / 800.0f);
}

TEST_F(DeviceTest, LocksStayInsideTheBufferAndOnlyDynamicBuffersDiscard) {
  IDirect3DVertexBuffer8* fixed = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(100, 0, 0, D3DPOOL_MANAGED, &fixed), D3D_OK);
  uint8_t* data = nullptr;
  EXPECT_EQ(fixed->Lock(0, 0, &data, D3DLOCK_DISCARD), D3DERR_INVALIDCALL);
  // 90 + 20 = 110 runs past the 100 bytes. A refused lock must also leave the pointer null.
  EXPECT_EQ(fixed->Lock(90, 20, &data, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(data, nullptr);
  // A size of 0 means everything from the offset to the end, here the last 10 bytes.
  ASSERT_EQ(fixed->Lock(90, 0, &data, 0), D3D_OK);
  EXPECT_EQ(fixed->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);  // already locked
  EXPECT_EQ(fixed->Unlock(), D3D_OK);
  EXPECT_EQ(fixed->Unlock(), D3DERR_INVALIDCALL);
  fixed->Release();
  auto locks = device_->Find(D3DCall::LockVertexBuffer);
  // Refused locks are recorded along with the one that worked, in call order, so entry 1 is the
  // lock at 90 for 20 bytes and entry 2 the successful one.
  ASSERT_EQ(locks.size(), 4u);
  EXPECT_EQ(locks[1]->args[0], 90u);
  EXPECT_EQ(locks[1]->result, D3DERR_INVALIDCALL);
  EXPECT_EQ(locks[2]->result, D3D_OK);
}

TEST_F(DeviceTest, DrawsAreCheckedAsTheDebugRuntimeChecksThem) {
  Bind();
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);  // no scene
  device_->BeginScene();
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 2), D3DERR_INVALIDCALL);  // index 3 outside
  // Five vertices of 16 bytes need 80 bytes and the buffer has 64.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 5, 0, 2), D3DERR_INVALIDCALL);  // past the buffer
  // Two triangles from index 3 would read indices 3 to 8, but only 0 to 5 exist.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 3, 2), D3DERR_INVALIDCALL);  // past the indices
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_LINELIST, 0, 2), D3D_OK);
  // Two lines use four vertices. From vertex 0 they just fit; from vertex 1 they would need a
  // fifth.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_LINELIST, 1, 2), D3DERR_INVALIDCALL);
  uint8_t* data = nullptr;
  ASSERT_EQ(vb_->Lock(0, 0, &data, D3DLOCK_NOOVERWRITE), D3D_OK);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_LINELIST, 0, 2), D3DERR_INVALIDCALL);  // buffer locked
  vb_->Unlock();
  device_->EndScene();
  auto draws = device_->Draws();
  // Five indexed and three plain draws were tried and each is recorded, refused or not. Entry 1 is
  // the first that succeeded and carries copies of the indices and vertex bytes it used, while
  // drawCalls counts just the two successes.
  ASSERT_EQ(draws.size(), 8u);
  EXPECT_EQ(draws[1]->indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(draws[1]->vertices.size(), 64u);
  EXPECT_EQ(device_->drawCalls, 2u);
}

TEST_F(DeviceTest, ResetNeedsTheDefaultPoolEmpty) {
  Bind();
  // Both buffers from Bind live in the default pool, which must be empty before a reset.
  EXPECT_EQ(device_->Reset(&params_), D3DERR_INVALIDCALL);
  vb_->Release();
  vb_ = nullptr;
  ib_->Release();
  ib_ = nullptr;
  EXPECT_EQ(device_->defaultPoolObjects, 0);
  EXPECT_EQ(device_->Reset(&params_), D3D_OK);
}

TEST_F(DeviceTest, LostForSomeReportsThenResettable) {
  // The 2 counts reports by TestCooperativeLevel. The Present and Reset calls made in between fail
  // but do not use it up, so the third TestCooperativeLevel call is the first to say the device
  // can be reset.
  device_->LoseDevice(2);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->Reset(&params_), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // A reset that fails must leave the device waiting for another reset, neither lost again nor
  // working.
  device_->FailNext(D3DCall::Reset, D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(device_->Reset(&params_), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device_->Reset(&params_), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(DeviceTest, ScriptedFailuresRunOut) {
  // The count of 2 covers the next two creations. The third goes through, and the failed ones
  // leave the pointer null.
  device_->FailNext(D3DCall::CreateVertexBuffer, D3DERR_OUTOFVIDEOMEMORY, 2);
  IDirect3DVertexBuffer8* vb = nullptr;
  EXPECT_EQ(device_->CreateVertexBuffer(16, 0, 0, D3DPOOL_DEFAULT, &vb), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(device_->CreateVertexBuffer(16, 0, 0, D3DPOOL_DEFAULT, &vb), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(vb, nullptr);
  ASSERT_EQ(device_->CreateVertexBuffer(16, 0, 0, D3DPOOL_DEFAULT, &vb), D3D_OK);
  vb->Release();
}
