#pragma once
// An application's surroundings for one test: a sandbox for the working directory and the
// documents folder, the scripted window system and the recording audio backend.
#include <gtest/gtest.h>

#include "platform/audio_recording.h"
#include "platform/d3d8_recording.h"
#include "platform/window_scripted.h"
#include "support/sandbox.h"

namespace test {

class ScriptedAppTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetWindowSystem(&windows);
    platform::SetAudioSystem(&audio);
    // A scripted window has no GL surface: the renderer draws on the recording device.
    platform::SetDirect3DFactory(platform::CreateRecordingDirect3D);
  }
  void TearDown() override {
    platform::SetDirect3DFactory(nullptr);
    platform::SetAudioSystem(nullptr);
    platform::SetWindowSystem(nullptr);
  }

  Sandbox sandbox;
  platform::ScriptedWindowSystem windows;
  platform::RecordingAudioSystem audio;
};

}  // namespace test
