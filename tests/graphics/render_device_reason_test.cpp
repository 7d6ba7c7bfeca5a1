// A device that cannot be made: the log carries the platform's reason on a line of its own.
#include "platform/backends.h"
#include "platform/window_scripted.h"
#include "render_fixture.h"

using namespace platform;

namespace {

// Makes device creation fail and examines what the log says after the failure line. SetUp() runs
// the base fixture first, then installs a scripted window system and a Direct3D that refuses to
// create a device. A test sets windows_.lastError, or leaves it alone, before StartRenderer(),
// which reads it on failure.
class RenderDeviceReasonTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Backends backends;
    backends.windows = &windows_;
    backends.direct3d = []() {
      auto* d3d = new RecordingDirect3D();
      d3d->createResult = D3DERR_NOTAVAILABLE;
      return static_cast<IDirect3D8*>(d3d);
    };
    InstallBackends(backends);
  }
  // The installed backends keep a pointer to this member, so it has to live as long as they are
  // used.
  ScriptedWindowSystem windows_;
};

}  // namespace

TEST_F(RenderDeviceReasonTest, TheReasonFollowsTheFailureLine) {
  windows_.lastError = "SDL_GL_CreateContext: Couldn't find matching GLX visual";
  EXPECT_FALSE(StartRenderer());
  std::vector<std::string> lines = LogLines();
  const std::string failure = "Error! Render device creation (D3DERR_NOTAVAILABLE).";
  size_t at = 0;
  while (at < lines.size() && lines[at].find(failure) == std::string::npos) ++at;
  // This one check proves that the failure line was found and that another line follows it.
  ASSERT_LT(at + 1, lines.size());
  EXPECT_NE(lines[at + 1].find("]  SDL_GL_CreateContext: Couldn't find matching GLX visual"), std::string::npos)
      << lines[at + 1];
}

TEST_F(RenderDeviceReasonTest, NoReasonNoExtraLine) {
  EXPECT_FALSE(StartRenderer());
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Error! Render device creation (D3DERR_NOTAVAILABLE)."), std::string::npos)
      << lines.back();
}
