// Textures shared by name: loading, counting, fall-backs, archives and copies.
#include "graphics/texture.h"
#include "render_fixture.h"
#include "support/image_files.h"

using namespace platform;

// Drives cResourceRef handles against files in the working directory and checks what the texture
// manager and the device hold afterwards. AcquireTexture goes by name: a new name is loaded into
// one device texture, a known one adds a reference to it, and the last release removes the entry
// and frees the texture. A missing file gives the unmanaged NullTexture, while a resource put into
// a handle by hand is deleted by that handle. The renderer must run before an acquire, since the
// manager is part of g_Render.
TEST_F(RenderTest, TwoHandlesShareOneLoadAndTheLastReleaseFreesIt) {
  WriteFile("tree.png", testimg::Png(testimg::Pattern(3, 2)));
  ASSERT_TRUE(StartRenderer());
  cResourceRef first, second;
  EXPECT_TRUE(first.AcquireTexture("tree.png"));
  EXPECT_TRUE(second.AcquireTexture("tree.png"));
  EXPECT_TRUE(first.managed);
  EXPECT_FALSE(first.fallback);
  ASSERT_EQ(first.resource, second.resource);
  EXPECT_EQ(first.resource->refCount, 2u);
  EXPECT_EQ(Device().Count(D3DCall::CreateTexture), 1u);
  EXPECT_EQ(Device().liveTextures, 1);

  first.ReleaseTexture();
  EXPECT_EQ(first.resource, nullptr);
  EXPECT_EQ(g_Render->textureManager.resources.count("tree.png"), 1u);
  second.ReleaseTexture();
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
  EXPECT_EQ(Device().liveTextures, 0);

  // A third acquire loads the file again.
  cResourceRef third;
  EXPECT_TRUE(third.AcquireTexture("tree.png"));
  EXPECT_EQ(Device().Count(D3DCall::CreateTexture), 2u);
  cTexture* texture = third.GetTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->imageWidth, 3);
  EXPECT_EQ(texture->imageHeight, 2);
  EXPECT_EQ(texture->surfaceWidth, 3);
  EXPECT_TRUE(texture->imageEqualsSurface);
  EXPECT_EQ(texture->imageFormat, D3DFMT_A8R8G8B8);
  EXPECT_EQ(texture->imageDepth, 1);
  EXPECT_EQ(third.D3DTexture(), texture->d3dTexture);
  auto creates = Device().Find(D3DCall::CreateTexture);
  // Direct3D restores textures of the managed pool itself after a lost device.
  EXPECT_EQ(creates.back()->args[5], D3DPOOL_MANAGED);
}

// The inner scope ends the handle while the renderer still runs, so the effect of its destructor
// can be checked.
TEST_F(RenderTest, HandleReleasesOnDestruction) {
  WriteFile("tree.png", testimg::Png(testimg::Pattern(2, 2)));
  ASSERT_TRUE(StartRenderer());
  {
    cResourceRef handle;
    ASSERT_TRUE(handle.AcquireTexture("tree.png"));
  }
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
  EXPECT_EQ(Device().liveTextures, 0);
}

// A miss is not remembered: both acquires look for the file and both log, and neither adds a
// manager entry or a device texture.
TEST_F(RenderTest, MissingFileGivesTheFallBackAndAWarningEachTime) {
  ASSERT_TRUE(StartRenderer());
  cResourceRef a, b;
  EXPECT_FALSE(a.AcquireTexture("Data\\Gfx\\missing.png"));
  EXPECT_FALSE(b.AcquireTexture("Data\\Gfx\\missing.png"));
  EXPECT_EQ(LogCount("  Warning! (cManager) File Data\\Gfx\\missing.png dont exist!"), 2);
  for (cResourceRef* h : {&a, &b}) {
    EXPECT_EQ(h->resource, &NullTexture);
    EXPECT_TRUE(h->fallback);
    EXPECT_FALSE(h->managed);
    EXPECT_EQ(h->D3DTexture(), nullptr);
  }
  EXPECT_EQ(NullTexture.imageWidth, 32);
  EXPECT_EQ(NullTexture.surfaceHeight, 32);
  // The fall-back is one global object shared by handles, so a release must not delete it; the
  // handle even keeps pointing at it.
  a.ReleaseTexture();
  EXPECT_EQ(a.resource, &NullTexture);
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
  EXPECT_EQ(Device().Count(D3DCall::CreateTexture), 0u);
}

// Both spellings open the one file on disk, but the manager's key is the name exactly as asked
// for, so the picture gets two entries.
TEST_F(RenderTest, NamesDifferingInCaseAreTwoTextures) {
  WriteFile("Tree.png", testimg::Png(testimg::Pattern(2, 2)));
  ASSERT_TRUE(StartRenderer());
  cResourceRef a, b;
  ASSERT_TRUE(a.AcquireTexture("Tree.png"));
  ASSERT_TRUE(b.AcquireTexture("tree.PNG"));
  EXPECT_NE(a.resource, b.resource);
  EXPECT_EQ(g_Render->textureManager.resources.size(), 2u);
}

TEST_F(RenderTest, TextureFromAnArchiveIsDecodedFromItsBytes) {
  const std::vector<uint8_t> bush = testimg::Bmp(testimg::Pattern(5, 3, true));
  test::WriteFile("art.pak", test::BuildPak({{"Data\\Gfx\\bush.bmp", std::string(bush.begin(), bush.end())}}));
  // Archives are read when the file service starts, so it is restarted after the archive is
  // written.
  StartFileManager();
  ASSERT_TRUE(StartRenderer());
  cResourceRef handle;
  // Archive lookup ignores case and accepts either slash, although the entry was stored with
  // backslashes.
  ASSERT_TRUE(handle.AcquireTexture("data/gfx/BUSH.bmp"));
  cTexture* texture = handle.GetTexture();
  ASSERT_NE(texture->d3dTexture, nullptr);
  EXPECT_EQ(texture->imageWidth, 5);
  EXPECT_EQ(texture->imageHeight, 3);
  // The image format stays 24-bit, as in the file, while the surface read below has four bytes per
  // pixel with alpha filled in as 255.
  EXPECT_EQ(texture->imageFormat, D3DFMT_R8G8B8);
  // The pixels arrive in Direct3D's byte order (B, G, R, A).
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->d3dTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Rows lie Pitch bytes apart, which may be more than 5 * 4. Row 2, column 4 is the bottom-right
  // pixel.
  const uint8_t* pixel = static_cast<const uint8_t*>(locked.pBits) + 2 * locked.Pitch + 4 * 4;
  EXPECT_EQ(pixel[0], 200);
  EXPECT_EQ(pixel[1], 100);
  EXPECT_EQ(pixel[2], 160);
  EXPECT_EQ(pixel[3], 255);
  texture->d3dTexture->UnlockRect(0);
}

// AcquireTexture returns true because the file exists, even though decoding fails. The empty
// texture stays in the manager, so the second acquire shares it and the error is logged once. Code
// that needs the picture has to check D3DTexture for null.
TEST_F(RenderTest, FileThatFailsToLoadIsSharedEmpty) {
  WriteFile("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  ASSERT_TRUE(StartRenderer());
  cResourceRef a, b;
  EXPECT_TRUE(a.AcquireTexture("broken.png"));
  EXPECT_TRUE(b.AcquireTexture("broken.png"));
  EXPECT_EQ(LogCount("  Error! Texture broken.png creation (D3DXERR_INVALIDDATA)."), 1);
  EXPECT_EQ(a.resource, b.resource);
  EXPECT_EQ(a.D3DTexture(), nullptr);
  EXPECT_EQ(a.resource->refCount, 2u);
}

TEST_F(RenderTest, DeviceThatRoundsUpKeepsTheImageSize) {
  WriteFile("wide.png", testimg::Png(testimg::Pattern(100, 50)));
  // Must be set before StartRenderer, because the hook is applied when the device is created.
  configure = [](RecordingDevice& device) { device.pow2Textures = true; };
  ASSERT_TRUE(StartRenderer());
  cResourceRef handle;
  ASSERT_TRUE(handle.AcquireTexture("wide.png"));
  cTexture* texture = handle.GetTexture();
  EXPECT_EQ(texture->imageWidth, 100);
  EXPECT_EQ(texture->imageHeight, 50);
  // The surface goes up to the next powers of two: 100 to 128 and 50 to 64.
  EXPECT_EQ(texture->surfaceWidth, 128);
  EXPECT_EQ(texture->surfaceHeight, 64);
  EXPECT_FALSE(texture->imageEqualsSurface);
}

TEST_F(RenderTest, CopyFromMakesAnEqualTexture) {
  WriteFile("tree.png", testimg::Png(testimg::Pattern(3, 2)));
  ASSERT_TRUE(StartRenderer());
  cResourceRef handle;
  ASSERT_TRUE(handle.AcquireTexture("tree.png"));
  cTexture copy("copy");
  // NullTexture has no device texture to copy, so this fails, and the same object can still take a
  // copy afterwards.
  EXPECT_FALSE(copy.CopyFrom(&NullTexture));
  ASSERT_TRUE(copy.CopyFrom(handle.resource));
  EXPECT_NE(copy.d3dTexture, handle.D3DTexture());
  EXPECT_EQ(copy.imageWidth, 3);
  EXPECT_EQ(copy.surfaceHeight, 2);
  EXPECT_FALSE(copy.locked);
  D3DLOCKED_RECT a, b;
  ASSERT_EQ(copy.d3dTexture->LockRect(0, &a, nullptr, 0), D3D_OK);
  ASSERT_EQ(handle.D3DTexture()->LockRect(0, &b, nullptr, 0), D3D_OK);
  // Compares 3 * 2 pixels of 4 bytes as one run of 24, which relies on rows lying 12 bytes apart
  // in both textures.
  EXPECT_EQ(std::memcmp(a.pBits, b.pBits, 3 * 2 * 4), 0);
  copy.d3dTexture->UnlockRect(0);
  handle.D3DTexture()->UnlockRect(0);
}

TEST_F(RenderTest, PrivateResourceIsReleasedAndDeletedByItsHandle) {
  // Counts its destruction in a variable of the test, which can still be read once the object is
  // gone.
  struct Counted : cTexture {
    explicit Counted(int* deaths) : cTexture("own"), deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
  };
  ASSERT_TRUE(StartRenderer());
  int deaths = 0;
  cResourceRef handle;
  handle.resource = new Counted(&deaths);
  // No acquire by name took a reference here, so the test takes it. The release drops that last
  // one and deletes the object.
  handle.resource->Acquire();
  handle.ReleaseTexture();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(handle.resource, nullptr);
}

TEST_F(RenderTest, HandlesLeftOverWhenTheRendererReleasesEverything) {
  WriteFile("tree.png", testimg::Png(testimg::Pattern(2, 2)));
  ASSERT_TRUE(StartRenderer());
  cResourceRef handle;
  ASSERT_TRUE(handle.AcquireTexture("tree.png"));
  cResourceRef shared;
  ASSERT_TRUE(shared.AcquireTexture("tree.png"));
  // This empties the texture manager as well, even though two handles still hold references.
  g_Render->DeleteLayers();
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
  EXPECT_EQ(Device().liveTextures, 0);
  // The texture is gone; releasing the stale handles touches nothing.
  handle.ReleaseTexture();
  EXPECT_EQ(handle.resource, nullptr);
}
