// .ani files loaded through the renderer's animation manager, with real textures.
#include <gtest/gtest.h>

#include "graphics/animation.h"
#include "sprite_fixture.h"

namespace {

// These tests write small TGA sheets and .ani texts, load them by name through
// cResourceRef::AcquireAnimation, and inspect the cAnimation that the handle then points to. Grid
// and List turn its frames into the concrete type, so that counts, texture coordinates and
// textures can be compared with the text that was written. Later tests follow ownership instead:
// the reference count, the managers' resource tables, the fallback to DefaultAnimation and the
// deletion of the layers. The renderer has to be started before anything is acquired, because the
// handles work through its managers.
class AnimationLoad : public GraphicsTest {};

// Gives null both when the handle has no animation and when its frames are of another kind, since
// dynamic_cast passes null through. Tests that use the result without a check rely on having
// written type=grid themselves.
cGridFrames* Grid(cResourceRef& ref) {
  cAnimation* a = ref.GetAnimation();
  return a ? dynamic_cast<cGridFrames*>(a->frames) : nullptr;
}

cTextureFrames* List(cResourceRef& ref) {
  cAnimation* a = ref.GetAnimation();
  return a ? dynamic_cast<cTextureFrames*>(a->frames) : nullptr;
}

TEST_F(AnimationLoad, GridOfASheet) {
  StartRenderer();
  WriteTga("Gfx/sheet.tga", 256, 64);
  WriteText("Gfx/walk.ani", "# walking\r\nTYPE=Grid\r\ncols=4\r\nrows=2\r\nwidth=64\r\nheight=32\r\nspeed=-80\r\n"
                            "[texture]\r\nGfx\\sheet.tga\r\nignored.tga\r\n");
  cResourceRef ref;
  ASSERT_TRUE(ref.AcquireAnimation("Gfx/walk.ani"));
  cGridFrames* grid = Grid(ref);
  ASSERT_NE(grid, nullptr);
  // 4 columns times 2 rows.
  EXPECT_EQ(grid->GetFrameCount(), 8);
  EXPECT_EQ(grid->GetSpeed(), -80);
  EXPECT_EQ(grid->texture.GetTexture()->fileName, "Gfx\\sheet.tga");  // as written
  EXPECT_NE(grid->GetTexture(3)->D3DTexture(), nullptr);
  // Frame 5 is column 1, row 1 in row-major order. One column is 64 / 256 = 0.25 and one row 32 /
  // 64 = 0.5, so the cell runs from (0.25, 0.5) at corner 0 to (0.5, 1.0) at corner 2, the
  // opposite one.
  const cUVSet& uv = *grid->GetUV(5);
  EXPECT_FLOAT_EQ(uv.corner[0].u, 0.25f);
  EXPECT_FLOAT_EQ(uv.corner[0].v, 0.5f);
  EXPECT_FLOAT_EQ(uv.corner[2].u, 0.5f);
  EXPECT_FLOAT_EQ(uv.corner[2].v, 1.0f);
  cPoint size;
  ref.GetAnimation()->GetFrameSize(size, 5);
  EXPECT_EQ(size.x, 64.0f);
  EXPECT_EQ(size.y, 32.0f);
  EXPECT_EQ(g_Render->textureManager.resources.size(), 1u);  // "ignored.tga" was not read
}

TEST_F(AnimationLoad, StepsComeFromTheImageSizeNotTheSurface) {
  // Set before the renderer starts, so that the 100 x 50 image lands on a 128 x 64 surface.
  pow2Textures = true;
  StartRenderer();
  WriteTga("odd.tga", 100, 50);
  WriteText("odd.ani", "type=grid\nflip=v\ncols=2\nrows=2\nwidth=50\nheight=25\n[t]\nodd.tga\n");
  cResourceRef ref;
  ASSERT_TRUE(ref.AcquireAnimation("odd.ani"));
  cTexture* texture = Grid(ref)->texture.GetTexture();
  EXPECT_EQ(texture->surfaceWidth, 128);
  EXPECT_EQ(texture->surfaceHeight, 64);
  EXPECT_FALSE(texture->imageEqualsSurface);
  // The step is 50 / 100 = 0.5 of the image; measured against the surface it would be 50 / 128,
  // about 0.39. The mirroring swaps the v values, so corner 0 has 1.0 and corner 2 has 0.5.
  const cUVSet& uv = *Grid(ref)->GetUV(3);  // column 1, row 1, mirrored in v
  EXPECT_FLOAT_EQ(uv.corner[0].u, 0.5f);
  EXPECT_FLOAT_EQ(uv.corner[0].v, 1.0f);
  EXPECT_FLOAT_EQ(uv.corner[2].u, 1.0f);
  EXPECT_FLOAT_EQ(uv.corner[2].v, 0.5f);
}

TEST_F(AnimationLoad, ACommentAfterTheSectionLineIsTheTextureName) {
  StartRenderer();
  WriteText("c.ani", "type=grid\ncols=1\nrows=1\nwidth=8\nheight=8\n[t]\n# not a comment here\nreal.tga\n");
  WriteTga("real.tga", 8, 8);
  cResourceRef ref;
  ref.AcquireAnimation("c.ani");
  // The line "# not a comment here" was looked up as a file name, so real.tga is never reached
  // although it exists.
  EXPECT_EQ(Grid(ref)->texture.GetTexture(), &NullTexture);
  EXPECT_EQ(LogCount("(cManager) File # not a comment here dont exist!"), 1);
}

TEST_F(AnimationLoad, CellCountsFromTheFileAreChecked) {
  StartRenderer();
  WriteTga("s.tga", 16, 16);
  const struct {
    const char* cols;
    const char* rows;
    // Each factor has to be positive by itself: -2 times -3 is 6, yet the grid must stay empty.
    // 100000 times 100000 does not fit in 32 bits, so the limit must hold without relying on a
    // wrapped product.
    int32_t frames;
  } cases[] = {
      {"0", "3", 0}, {"3", "0", 0}, {"-2", "-3", 0}, {"x", "2", 0}, {"2", "3", 6},
      {"100000", "100000", kMaxGridFrames}, {"2147483647", "2147483647", kMaxGridFrames},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The counter starts at 0, so the case with cols 0 and rows 3 is g0.ani, the name expected in
    // the log below.
    const std::string name = "g" + std::to_string(n++) + ".ani";
    WriteText(name, std::string("type=grid\ncols=") + c.cols + "\nrows=" + c.rows + "\nwidth=4\nheight=4\n[t]\ns.tga\n");
    cResourceRef ref;
    ASSERT_TRUE(ref.AcquireAnimation(name));
    cGridFrames* grid = Grid(ref);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetFrameCount(), c.frames) << c.cols << " x " << c.rows;
    // The table has one entry per frame, so c.frames is the first index past its end.
    EXPECT_EQ(grid->uvs.size(), static_cast<size_t>(c.frames));
    // Nothing reads outside the table, whatever the frame.
    EXPECT_EQ(grid->GetUV(c.frames), &DefaultUVSet);
    EXPECT_EQ(grid->GetFrameWidth(-1), 0);
  }
  EXPECT_EQ(LogCount("Animation g0.ani has no cells (cols 0, rows 3)."), 1);
}

TEST_F(AnimationLoad, FramesWithAPathPrefix) {
  StartRenderer();
  WriteTga("data/anim/a.tga", 20, 10);
  WriteTga("data/anim/B.tga", 30, 15);
  // The path value is lowercased with the rest of the header, while the frame lines keep their
  // case: B.tga becomes data/anim/B.tga. In a frames list the @ and # lines are skipped, which
  // leaves two frames.
  WriteText("f.ani", "type=frames\npath=Data/Anim/\nflip=h\nspeed=50\n[frames]\na.tga\n@skip\n#skip\nB.tga\n");
  cResourceRef ref;
  ASSERT_TRUE(ref.AcquireAnimation("f.ani"));
  cTextureFrames* list = List(ref);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetFrameCount(), 2);
  EXPECT_EQ(list->GetTexture(0)->GetTexture()->fileName, "data/anim/a.tga");
  EXPECT_EQ(list->GetTexture(1)->GetTexture()->fileName, "data/anim/B.tga");
  EXPECT_EQ(list->GetFrameWidth(1), 30);
  EXPECT_EQ(list->GetFrameHeight(0), 10);
  EXPECT_EQ(list->GetUV(1), &MirrorUVSetH);
  EXPECT_EQ(list->GetSpeed(), 50);
}

TEST_F(AnimationLoad, AMissingFrameTextureIs32By32) {
  StartRenderer();
  WriteText("m.ani", "type=frames\n[f]\nnothing.png\n");
  cResourceRef ref;
  ref.AcquireAnimation("m.ani");
  cTextureFrames* list = List(ref);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetTexture(0)->GetTexture(), &NullTexture);
  // A frame without its image still takes part in the list and reports a usable size instead of 0.
  EXPECT_EQ(list->GetFrameWidth(0), 32);
  EXPECT_EQ(list->GetUV(0), &DefaultUVSet);
}

TEST_F(AnimationLoad, UnknownTypeHasNoFrames) {
  StartRenderer();
  WriteText("u.ani", "type = grid\ncols=1\nrows=1\n[t]\nx.tga\n");  // the key is "type "
  cResourceRef ref;
  // Loading succeeds because the file exists; only the frames are left null.
  EXPECT_TRUE(ref.AcquireAnimation("u.ani"));
  ASSERT_NE(ref.GetAnimation(), nullptr);
  EXPECT_EQ(ref.GetAnimation()->frames, nullptr);
  // Starts at 5 so that the 0 below proves that GetFrameSize wrote to it.
  cPoint size{5, 5};
  ref.GetAnimation()->GetFrameSize(size, 0);
  EXPECT_EQ(size.x, 0.0f);
}

TEST_F(AnimationLoad, SharedByNameAndCounted) {
  StartRenderer();
  WriteTga("s.tga", 8, 8);
  WriteText("s.ani", "type=grid\ncols=1\nrows=1\nwidth=8\nheight=8\n[t]\ns.tga\n");
  {
    cResourceRef a, b;
    a.AcquireAnimation("s.ani");
    b.AcquireAnimation("s.ani");
    EXPECT_EQ(a.resource, b.resource);
    EXPECT_EQ(a.resource->refCount, 2u);
    a.ReleaseAnimation();
    // The handle b still holds the animation, so releasing a alone must not remove it from the
    // table.
    EXPECT_EQ(g_Render->animationManager.resources.size(), 1u);
  }  // b goes with its scope
  EXPECT_TRUE(g_Render->animationManager.resources.empty());
  EXPECT_TRUE(g_Render->textureManager.resources.empty());  // the sheet went with the animation
}

TEST_F(AnimationLoad, MissingFileFallsBackToTheDefault) {
  StartRenderer();
  cResourceRef ref;
  EXPECT_FALSE(ref.AcquireAnimation("none.ani"));
  EXPECT_EQ(ref.resource, &DefaultAnimation);
  EXPECT_TRUE(ref.fallback);
  EXPECT_EQ(LogCount("(cManager) File none.ani dont exist!"), 1);
  // Releasing a fallback handle leaves it on the shared default, which is not deleted.
  ref.ReleaseAnimation();
  EXPECT_EQ(ref.resource, &DefaultAnimation);
}

TEST_F(AnimationLoad, PrivateAnimationIsReleasedAndDeletedByItsHandle) {
  // Counts its own destructor calls, so the test can tell deletion from a handle that merely
  // forgets its pointer.
  struct Counted : cAnimation {
    explicit Counted(int* deaths) : cAnimation("own"), deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
  };
  StartRenderer();
  int deaths = 0;
  cResourceRef handle;
  // Put into the handle directly, without the manager, so the handle alone owns it.
  handle.resource = new Counted(&deaths);
  handle.ReleaseAnimation();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(handle.resource, nullptr);
}

TEST_F(AnimationLoad, DeletingTheLayersReleasesAnimationsThenTextures) {
  StartRenderer();
  WriteTga("s.tga", 8, 8);
  WriteText("s.ani", "type=grid\ncols=1\nrows=1\nwidth=8\nheight=8\n[t]\ns.tga\n");
  // On the heap, so that the handle can be destroyed after the layers have released what it
  // pointed to.
  auto* ref = new cResourceRef;
  ref->AcquireAnimation("s.ani");
  g_Render->DeleteLayers();
  EXPECT_TRUE(g_Render->animationManager.resources.empty());
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
  delete ref;  // a handle that outlived its animation touches nothing
}

}  // namespace
