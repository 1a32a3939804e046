/*
 * Drives the SDL backend directly with voice numbers chosen by the test, without sources or the
 * audio module. The environment variable SDL_AUDIODRIVER picks either SDL's dummy driver or a
 * driver that does not exist, which covers both a device that opens and one that fails.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "WavFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "support/TempFolder.h"

using engine::AudioClip;
using engine::SdlAudioBackend;

namespace {

class SdlBackend : public ::testing::Test {
 protected:
  SdlBackend() {
    WriteWav(folder / "tone.wav", {.seconds = 1});
    clip = AudioClip::ReadHeader(folder / "tone.wav", "tone");
  }
  // The environment belongs to the whole process, so the choice of driver must not reach later
  // tests.
  ~SdlBackend() override { unsetenv("SDL_AUDIODRIVER"); }
  TempFolder folder;
  AudioClip clip;
  engine::Runtime rt;  // collects the log
};

TEST_F(SdlBackend, PlaysOnADeviceOpenedAtTheFirstSound) {
  // Must come before the first Start, since that call opens the device and not the constructor.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend backend;
  EXPECT_FALSE(backend.deviceOpen());
  backend.Start(1, clip, false, {.volume = 0.5f, .attenuation = 0.8f, .pan = 270});
  ASSERT_TRUE(backend.deviceOpen()) << (rt.log().empty() ? "" : rt.log().back().message);
  EXPECT_STREQ(backend.name(), "SDL2_mixer");
  backend.Start(2, clip, true, {});
  EXPECT_TRUE(backend.HasChannel(1));
  EXPECT_TRUE(backend.HasChannel(2));
  backend.Update(2, {.volume = 0.1f});
  backend.Stop(1);
  EXPECT_FALSE(backend.HasChannel(1));
  EXPECT_TRUE(backend.HasChannel(2));
}

TEST_F(SdlBackend, WithoutADeviceWarnsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioBackend backend;
  backend.Start(1, clip, false, {});
  // The second Start fails quietly: the missing device is reported once, not for each sound.
  backend.Start(2, clip, false, {});
  EXPECT_FALSE(backend.deviceOpen());
  EXPECT_FALSE(backend.HasChannel(1));
  EXPECT_STREQ(backend.name(), "silent");
  EXPECT_EQ(rt.CountLog(engine::LogKind::Warning), 1);
  EXPECT_TRUE(rt.LogContains("audio: no sound device"));
}

}  // namespace
