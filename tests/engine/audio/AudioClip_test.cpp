/*
 * Checks how AudioClip::ReadHeader turns a WAV file into a clip. Each parameterised case writes a
 * file of the wanted shape into its own temporary folder, reads it back, and compares either the
 * clip's length, rate and channels or the text of the LoadError. Accepted files, damaged files and
 * a path that does not exist are handled by separate tests.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <ostream>

#include "WavFiles.h"
#include "engine/platform/LoadError.h"
#include "support/TempFolder.h"

using engine::AudioClip;

namespace {

struct HeaderCase {
  const char* what;
  WavShape shape;
  float length;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the same namespace as
// the case type.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class WavHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeader, GivesTheLengthOfTheSamples) {
  TempFolder folder;
  const std::string path = folder / "clip.wav";
  WriteWav(path, GetParam().shape);
  const AudioClip clip = AudioClip::ReadHeader(path, "clip");
  EXPECT_NEAR(clip.length(), GetParam().length, 1e-4f) << GetParam().what;
  EXPECT_EQ(clip.sampleRate(), GetParam().shape.rate);
  EXPECT_EQ(clip.channels(), GetParam().shape.channels);
}

// The cut file holds 22050 * 2 = 44100 bytes but its data chunk claims 88200, which would be 2 s.
// The expected 1 s shows that the length comes from the bytes present.
INSTANTIATE_TEST_SUITE_P(
    AudioClip, WavHeader,
    ::testing::Values(HeaderCase{"mono 16-bit", {.seconds = 0.5f}, 0.5f},
                      HeaderCase{"stereo 44.1 kHz", {.seconds = 1.25f, .rate = 44100, .channels = 2}, 1.25f},
                      HeaderCase{"8-bit", {.seconds = 2, .rate = 8000, .bits = 8}, 2},
                      HeaderCase{"a cut file plays what it has", {.seconds = 1, .claimExtraBytes = 44100}, 1}));

struct BrokenCase {
  const char* what;
  WavShape shape;
  const char* problem;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenWav : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWav, IsRefusedNamingTheFile) {
  TempFolder folder;
  const std::string path = folder / "bad.wav";
  WriteWav(path, GetParam().shape);
  try {
    AudioClip::ReadHeader(path);
    FAIL() << GetParam().what;
  } catch (const engine::LoadError& e) {
    // rfind with position 0 can only match at the very start, so this demands that the message
    // begins with the path.
    EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(AudioClip, BrokenWav,
                         ::testing::Values(BrokenCase{"not RIFF", {.riff = "RIFX"}, "not a WAV file"},
                                           BrokenCase{"no samples", {.withData = false}, "no data chunk"},
                                           BrokenCase{"compressed", {.format = 2}, "unsupported sample format 2"}));

TEST(AudioClipFile, AMissingFileIsRefusedNamingIt) {
  EXPECT_THROW(
      {
        try {
          AudioClip::ReadHeader("/nonexistent/x.wav");
        } catch (const engine::LoadError& e) {
          EXPECT_STREQ(e.what(), "/nonexistent/x.wav: cannot read file");
          // Rethrown so that EXPECT_THROW still sees the exception after its text has been
          // checked.
          throw;
        }
      },
      engine::LoadError);
}

}  // namespace
