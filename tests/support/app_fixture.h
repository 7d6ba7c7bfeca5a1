#pragma once
// An application's surroundings for one test: a sandbox for the working directory and the
// documents folder, the scripted window system and the recording audio backend.
#include <gtest/gtest.h>

#include "platform/audio_recording.h"
#include "platform/backends.h"
#include "platform/window_scripted.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace test {

class ScriptedAppTest : public testing::Test {
 protected:
  // A scripted window has no GL surface: the renderer draws on the recording device.
  void SetUp() override { platform::InstallBackends(test::Recording(windows, audio)); }
  void TearDown() override { platform::InstallBackends({}); }

  Sandbox sandbox;
  platform::ScriptedWindowSystem windows;
  platform::RecordingAudioSystem audio;
};

}  // namespace test
