/*
 * Runs audio sources, listeners, the mixer and the audio module together in a Runtime whose
 * content folder holds two generated sounds. The tests start sounds on a source, advance time with
 * Step, and look at the module's voices to see what plays, how loud and from which direction. They
 * need no sound device, because voices are tracked by the module even when its backend is the
 * silent one. Volumes and mixer levels are static state, which the fixture restores after each
 * test.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "WavFiles.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TempFolder.h"

using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioModule;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Content with sounds/beep.wav (0.5 s) and sounds/hum.wav (0.25 s).
engine::RuntimeOptions ContentIn(const TempFolder& folder) {
  WriteWav(folder / "sounds/beep.wav", {.seconds = 0.5f});
  WriteWav(folder / "sounds/hum.wav", {.seconds = 0.25f, .rate = 44100, .channels = 2});
  engine::RuntimeOptions o;
  o.contentDir = folder.path();
  return o;
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : rt(ContentIn(folder)) {}
  // This body runs before the members are destroyed, so the levels are reset while the runtime
  // still exists.
  ~AudioTest() override {
    AudioMixer::SetFloat("AudioVol", 0);
    AudioMixer::SetFloat("MusicVol", 0);
    AudioListener::setVolume(1);
  }

  AudioModule& audio() { return *engine::World::instance().module<AudioModule>(); }

  AudioListener* Listener(engine::Vec3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Ears");
    go->transform()->setPosition(at);
    return go->AddComponent<AudioListener>();
  }

  // A source that does not play on its own.
  AudioSource* Source(const std::string& clip, engine::Vec3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Speaker");
    go->transform()->setPosition(at);
    // Adding the component to an active object enables it at once, before a clip is set, so there
    // is nothing for it to play yet.
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }

  // Finds the voice of the source's own clip among its one-shots. Returns null when the clip is
  // not playing, so a test may only dereference the result while it knows that the voice exists.
  const AudioModule::Voice* MainVoice(AudioSource* s) {
    for (auto* v : audio().VoicesOf(*s))
      if (!v->oneShot) return v;
    return nullptr;
  }

  int Count(engine::LogKind kind, const std::string& text) const {
    int n = 0;
    // Each comparison yields a bool, which adds 1 for a matching line and 0 otherwise.
    for (auto& l : rt.log()) n += l.kind == kind && l.message.find(text) != std::string::npos;
    return n;
  }

  // Declared before rt because members are built in this order: ContentIn writes the sounds into
  // the folder while rt is being constructed. On destruction the folder goes last.
  TempFolder folder;
  engine::Runtime rt;
};

TEST_F(AudioTest, AClipPlaysForTheLengthInItsHeaderUntilStopped) {
  Listener();
  AudioSource* s = Source("beep");
  rt.Step(0.1f);
  // Voices end on the unscaled clock. The clip lasts 0.5 s, so it still plays after steps of 0.2 +
  // 0.2 = 0.4 s and is gone after 0.6 s, its voice removed from the module.
  const double started = engine::Time::unscaledTimeAsDouble();
  s->Play();
  ASSERT_TRUE(s->isPlaying());
  EXPECT_DOUBLE_EQ(MainVoice(s)->endTime, started + 0.5);
  EXPECT_STREQ(audio().backend().name(), "silent");

  rt.Step(0.2f);
  rt.Step(0.2f);
  EXPECT_TRUE(s->isPlaying());
  rt.Step(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(audio().voices().empty());

  s->Play();
  s->Play();  // restarts: still one voice
  EXPECT_EQ(audio().VoicesOf(*s).size(), 1u);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndGoesOnWhileTimeStands) {
  Listener();
  AudioSource* s = Source("hum");
  s->loop = true;
  s->Play();
  engine::Time::setTimeScale(0);
  // Ten steps of 0.2 s make 2 s, eight times the length of the 0.25 s clip, all with game time
  // stopped. The loop goes on because its voice has an infinite end time.
  for (int i = 0; i < 10; ++i) rt.Step(0.2f);
  engine::Time::setTimeScale(1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(std::isinf(MainVoice(s)->endTime));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndStopWithIt) {
  Listener();
  AudioSource* s = Source("beep");
  s->PlayOneShot("hum", 0.5f);
  EXPECT_FALSE(s->isPlaying());  // a one-shot is not the source's clip
  s->Play();
  s->PlayOneShot("hum");
  // Two one-shots and the clip. Voices are listed in the order they were started, so index 0 is
  // the first one-shot with its volume of 0.5.
  ASSERT_EQ(audio().VoicesOf(*s).size(), 3u);
  EXPECT_FLOAT_EQ(audio().VoicesOf(*s)[0]->gain, 0.5f);
  // 0.3 s is past the 0.25 s of the one-shots but short of the clip's 0.5 s, so one voice remains.
  rt.Step(0.3f);  // the one-shots end
  EXPECT_EQ(audio().VoicesOf(*s).size(), 1u);
  s->PlayOneShot("hum");
  s->Stop();
  EXPECT_TRUE(audio().VoicesOf(*s).empty());
}

struct GainCase {
  const char* what;
  float volume, spatialBlend, maxDistance, distance, listenerVolume;
  const char* group;
  float soundDecibels, musicDecibels;
  float expected;
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.what; }

// Uses WithParamInterface instead of TestWithParam because AudioTest already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class Gain : public AudioTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(Gain, IsVolumeTimesMixerTimesListenerTimesDistance) {
  const GainCase& c = GetParam();
  Listener();
  // The listener sits at the origin and the source on the x axis, so its x coordinate is the
  // distance.
  AudioSource* s = Source("beep", {c.distance, 0, 0});
  s->volume = c.volume;
  s->spatialBlend = c.spatialBlend;
  s->maxDistance = c.maxDistance;
  s->mixerGroup = c.group;
  AudioListener::setVolume(c.listenerVolume);
  AudioMixer::SetFloat("AudioVol", c.soundDecibels);
  AudioMixer::SetFloat("MusicVol", c.musicDecibels);
  s->Play();
  // Read without a Step in between: the gain must already be right when Play returns.
  EXPECT_NEAR(MainVoice(s)->gain, c.expected, 1e-4f) << c.what;
}

// Distance fades linearly, 1 - distance / maxDistance, down to 0, and spatialBlend mixes that with
// full volume: half 3D at 50 of 100 gives 0.5 * 1 + 0.5 * 0.5 = 0.75. All together is 0.8 * 0.5 *
// 0.75 (50 of 200) * 0.5 (-6.0206 dB) = 0.15. Cases are named by index because the descriptions
// contain spaces and commas, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, Gain,
    ::testing::Values(GainCase{"plain", 1, 0, 500, 100, 1, "", 0, 0, 1},
                      GainCase{"source volume", 0.5f, 0, 500, 100, 1, "", 0, 0, 0.5f},
                      GainCase{"2D ignores distance", 1, 0, 10, 100, 1, "", 0, 0, 1},
                      GainCase{"3D, a quarter of the way", 1, 1, 100, 25, 1, "", 0, 0, 0.75f},
                      GainCase{"3D, beyond the maximum", 1, 1, 100, 150, 1, "", 0, 0, 0},
                      GainCase{"half 3D", 1, 0.5f, 100, 50, 1, "", 0, 0, 0.75f},
                      GainCase{"listener volume", 1, 0, 500, 0, 0.5f, "", 0, 0, 0.5f},
                      GainCase{"AudioVol -20 dB", 1, 0, 500, 0, 1, "Sound", -20, 0, 0.1f},
                      GainCase{"MusicVol leaves Sound alone", 1, 0, 500, 0, 1, "Sound", 0, -40, 1},
                      GainCase{"MusicVol", 1, 0, 500, 0, 1, "Music", -80, -40, 0.01f},
                      GainCase{"all together", 0.8f, 1, 200, 50, 0.5f, "Sound", -6.0206f, 0, 0.15f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AudioTest, GainFollowsTheSourceAndTheListenerEveryFrame) {
  AudioListener* ears = Listener();
  AudioSource* s = Source("hum", {0, 0, 10});
  // Looping keeps the 0.25 s clip's voice alive through all the steps below.
  s->loop = true;
  s->spatialBlend = 1;
  s->maxDistance = 100;
  s->Play();
  EXPECT_NEAR(MainVoice(s)->gain, 0.9f, 1e-5f);
  EXPECT_NEAR(MainVoice(s)->mix.pan, 0, 1e-3f);  // straight ahead

  s->transform()->setPosition({50, 0, 0});
  // Moving a transform changes nothing in the voice by itself; the next frame computes gain and
  // pan anew. At 50 of 100 units the gain is 0.5.
  rt.Step();
  EXPECT_NEAR(MainVoice(s)->gain, 0.5f, 1e-5f);
  EXPECT_NEAR(MainVoice(s)->mix.pan, 90, 1e-3f);  // to the right

  // The source is now 80 units straight in front of the listener, so the gain is 1 - 80/100 = 0.2.
  ears->transform()->setPosition({50, 0, -80});
  rt.Step();
  EXPECT_NEAR(MainVoice(s)->gain, 0.2f, 1e-5f);
  ears->setEnabled(false);
  rt.Step();
  EXPECT_FLOAT_EQ(MainVoice(s)->gain, 0);  // nobody listens
}

// Without a tagged object the listener made first is the active one. The MainCamera tag takes
// precedence over that order, but only while its object is active.
TEST_F(AudioTest, TheMainCameraListenerHearsBeforeOthers) {
  AudioListener* first = Listener({0, 0, 0});
  AudioListener* camera = Listener({0, 0, 60});
  EXPECT_EQ(AudioListener::active(), first);
  camera->gameObject()->tag = "MainCamera";
  EXPECT_EQ(AudioListener::active(), camera);
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(AudioListener::active(), first);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
  Listener();
  GameObject* go = GameObject::Create("Radio");
  // Inactive while it is set up, so the clip is already assigned when the source is first enabled
  // and plays on awake.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = "beep";
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());

  // A disabled source refuses both its clip and one-shots. The two Play calls together leave a
  // single warning.
  s->Play();
  s->PlayOneShot("hum");
  s->Play();
  EXPECT_TRUE(audio().VoicesOf(*s).empty());
  EXPECT_EQ(Count(engine::LogKind::Warning, "AudioSource on 'Radio': Play refused"), 1);
}

// A missing file does not throw out of Play. It is logged with its full path, and the second try
// adds no further error.
TEST_F(AudioTest, AMissingClipIsOneErrorNamingTheFile) {
  Listener();
  AudioSource* s = Source("nothing");
  s->Play();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Count(engine::LogKind::Error, folder / "sounds/nothing.wav"), 1);
}

}  // namespace
