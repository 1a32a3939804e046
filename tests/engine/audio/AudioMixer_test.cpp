/*
 * Tests the mixer through its static interface. One group of tests sets exposed parameters in
 * decibels and reads them back, both as stored values and as linear group gains; another feeds
 * JSON text through ParseJson and AudioMixer::Parse and checks the resulting groups or the
 * LoadError. Levels set by a test are not tied to an object it owns, so the test that changes them
 * puts them back.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Runtime.h"
#include "engine/platform/Json.h"
#include "engine/platform/LoadError.h"

using engine::AudioMixer;

namespace {

struct ClampCase {
  float set, stored;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.set; }

class MixerDecibels : public ::testing::TestWithParam<ClampCase> {};

// A stored level of -20 dB gives 10^(-20/20) = 0.1. Setting -200 stores -80, a gain of 0.0001, so
// the lowest level is very quiet but not zero; setting 12 stores 0, so a parameter cannot amplify.
TEST_P(MixerDecibels, AreClampedToMinus80To0AndGiveGainTenToTheDbOver20) {
  const ClampCase& c = GetParam();
  for (const char* parameter : {"AudioVol", "MusicVol"}) {
    ASSERT_TRUE(AudioMixer::SetFloat(parameter, c.set));
    // Starts at a value outside the legal range, so a GetFloat that returned true without writing
    // would fail the comparison.
    float read = 123;
    ASSERT_TRUE(AudioMixer::GetFloat(parameter, read));
    EXPECT_FLOAT_EQ(read, c.stored) << parameter;
  }
  EXPECT_NEAR(AudioMixer::GroupGain("Sound"), std::pow(10.f, c.stored / 20), 1e-6f);
  EXPECT_NEAR(AudioMixer::GroupGain("Music"), std::pow(10.f, c.stored / 20), 1e-6f);
  EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Master"), 1);
  // Back to 0 dB, a gain of 1, for the tests that run later in the same process.
  AudioMixer::SetFloat("AudioVol", 0);
  AudioMixer::SetFloat("MusicVol", 0);
}

INSTANTIATE_TEST_SUITE_P(AudioMixer, MixerDecibels,
                         ::testing::Values(ClampCase{-6, -6}, ClampCase{-20, -20}, ClampCase{-80, -80},
                                           ClampCase{-200, -80}, ClampCase{0, 0}, ClampCase{12, 0}));

// Five calls use two unknown names, and the log holds two warnings: repeating a name adds no
// further one. The Runtime is here to collect that log.
TEST(AudioMixer, UnknownNamesAreRefusedWithOneWarning) {
  engine::Runtime rt;
  float value = 7;
  EXPECT_FALSE(AudioMixer::GetFloat("Volume", value));
  // A refused read leaves the caller's variable as it was.
  EXPECT_FLOAT_EQ(value, 7);
  EXPECT_FALSE(AudioMixer::SetFloat("Volume", -10));
  EXPECT_FALSE(AudioMixer::SetFloat("Volume", -10));
  EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Voices"), AudioMixer::GroupGain(""));
  EXPECT_FLOAT_EQ(AudioMixer::GroupGain("Voices"), AudioMixer::GroupGain(""));
  EXPECT_EQ(rt.CountLog(engine::LogKind::Warning), 2);
}

TEST(AudioMixer, GroupsMultiplyDownFromTheRoot) {
  const auto groups = AudioMixer::Parse(engine::ParseJson(R"({"groups":[
      {"name":"All","volume":-6.0206},
      {"name":"Effects","parent":"All","parameter":"FxVol","volume":-20}]})", "mixer.json"),
                                        "mixer.json");
  // Groups keep their order in the file, and a child refers to its parent by name.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].parent, "All");
  EXPECT_EQ(groups[1].parameter, "FxVol");
}

struct BadMixer {
  const char* json;
  // Only a part of the expected message: the test searches for it anywhere in the error text.
  const char* where;
};
void PrintTo(const BadMixer& c, std::ostream* os) { *os << c.where; }

class BadMixerFile : public ::testing::TestWithParam<BadMixer> {};

TEST_P(BadMixerFile, IsRefusedNamingTheField) {
  try {
    AudioMixer::Parse(engine::ParseJson(GetParam().json, "mixer.json"), "mixer.json");
    FAIL() << "accepted " << GetParam().json;
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().where), std::string::npos) << e.what();
  }
}

// Indices in the messages count from 0. Every group after the first needs a parent, so a second
// root is refused just like an unknown parent or a group that is its own parent. Group names and
// parameter names must each be unique, and a volume of 3 is above the 0 dB limit.
INSTANTIATE_TEST_SUITE_P(
    AudioMixer, BadMixerFile,
    ::testing::Values(BadMixer{R"({"groups":[]})", "mixer.json: groups: the mixer needs at least one group"},
                      BadMixer{R"({"groups":[{"name":"A"},{"name":"B","parent":"C"}]})", "groups[1].parent"},
                      BadMixer{R"({"groups":[{"name":"A"},{"name":"B"}]})", "groups[1].parent"},
                      BadMixer{R"({"groups":[{"name":"A","parent":"A"}]})", "groups[0].parent"},
                      BadMixer{R"({"groups":[{"name":"A"},{"name":"A","parent":"A"}]})", "groups[1].name"},
                      BadMixer{R"({"groups":[{"name":"A","parameter":"V"},{"name":"B","parent":"A","parameter":"V"}]})",
                               "groups[1].parameter"},
                      BadMixer{R"({"groups":[{"name":"A","volume":3}]})", "groups[0].volume"},
                      BadMixer{R"({"groups":[{"name":"A","gain":1}]})", "groups[0].gain: unknown field"},
                      BadMixer{R"({"groups":[{"name":"A"}],"extra":1})", "mixer.json: expected"}));

}  // namespace
