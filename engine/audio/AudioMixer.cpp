/*
 * Holds the process's mixer groups and turns their decibel volumes into linear gains. The first
 * use of State() loads the groups, and every later call works on that same set, so a volume
 * changed through SetFloat shows up in the next GroupGain. Parse enforces the tree rules that
 * GroupGain's walk towards the root relies on.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/LoadError.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct MixerState {
  std::vector<AudioMixer::Group> groups;
  std::set<std::string, std::less<>> warned;
};

std::vector<AudioMixer::Group> BuiltIn() {
  return {{"Master", "", "", 0}, {"Sound", "Master", "AudioVol", 0}, {"Music", "Master", "MusicVol", 0}};
}

// The initialiser runs once, on first use. The built-in groups go in before the file is tried, so
// a LoadError leaves them in place.
MixerState& State() {
  static MixerState s = [] {
    MixerState m;
    const std::string path = Files::contentPath() + "/audio_mixer.json";
    m.groups = BuiltIn();
    if (Files::Exists(path)) {
      try {
        m.groups = AudioMixer::Parse(ReadJsonFile(path), path);
      } catch (const LoadError& e) {
        Log::Error(std::string(e.what()) + " (using the built-in mixer)");
      }
    }
    return m;
  }();
  return s;
}

AudioMixer::Group* ByParameter(std::string_view parameter) {
  // Groups that expose nothing are skipped, so an empty parameter name matches no group.
  for (auto& g : State().groups)
    if (!g.parameter.empty() && g.parameter == parameter) return &g;
  return nullptr;
}

void WarnOnce(std::string key, const std::string& message) {
  // insert reports whether the key is new, so only its first use logs. Callers prefix the key with
  // its kind, which keeps a group and a parameter of the same name apart.
  if (State().warned.insert(std::move(key)).second) Log::Warning(message);
}

}  // namespace

void AudioMixer::Group::Reflect(TypeBuilder<Group>& t) {
  t.field("name", &Group::name);
  t.field("parent", &Group::parent);
  t.field("parameter", &Group::parameter);
  t.field("volume", &Group::volume);
}

std::vector<AudioMixer::Group> AudioMixer::Parse(const Json& j, const std::string& file) {
  LoadContext ctx(file);
  if (!j.is_object() || !j.contains("groups") || j.size() != 1) ctx.Fail("expected {\"groups\": [...]}");
  ctx.PushField("groups");
  std::vector<Group> groups;
  FieldCodec<std::vector<Group>>::Load(groups, j["groups"], ctx);
  if (groups.empty()) ctx.Fail("the mixer needs at least one group");
  std::set<std::string> names, parameters;
  for (size_t i = 0; i < groups.size(); ++i) {
    ctx.PushField("[" + std::to_string(i) + "]");
    const Group& g = groups[i];
    // Adds the field to the context's path first, so the error names group index and field.
    auto fail = [&](const char* field, const std::string& what) {
      ctx.PushField(field);
      ctx.Fail(what);
    };
    if (g.name.empty() || !names.insert(g.name).second)
      fail("name", g.name.empty() ? "a group needs a name" : "group \"" + g.name + "\" is listed twice");
    if (i == 0 && !g.parent.empty()) fail("parent", "the first group is the root and has no parent");
    // A parent listed earlier: no cycles.
    if (i > 0 && (g.parent.empty() || !names.count(g.parent) || g.parent == g.name))
      fail("parent", "the parent must be a group listed earlier");
    if (!g.parameter.empty() && !parameters.insert(g.parameter).second)
      fail("parameter", "parameter \"" + g.parameter + "\" is exposed twice");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(g.volume >= kMinDecibels && g.volume <= kMaxDecibels)) fail("volume", "volume must be -80 to 0 dB");
    ctx.PopField();
  }
  return groups;
}

const std::vector<AudioMixer::Group>& AudioMixer::groups() { return State().groups; }

// 0 dB gives 1, -20 dB gives 0.1 and -80 dB gives 0.0001, so the lowest setting is very quiet but
// not zero.
float AudioMixer::DecibelsToGain(float decibels) { return std::pow(10.f, decibels / 20.f); }

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  Group* g = ByParameter(parameter);
  if (!g) {
    WarnOnce("parameter:" + std::string(parameter),
             "AudioMixer: no exposed parameter \"" + std::string(parameter) + "\"");
    return false;
  }
  // std::clamp would let NaN through, and it would then spread into every gain below this group.
  if (std::isnan(decibels)) return false;
  g->volume = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) {
  const Group* g = ByParameter(parameter);
  if (!g) return false;
  decibels = g->volume;
  return true;
}

float AudioMixer::GroupGain(std::string_view group) {
  auto& groups = State().groups;
  auto find = [&](std::string_view n) -> const Group* {
    for (auto& g : groups)
      if (g.name == n) return &g;
    return nullptr;
  };
  // front() is valid because Parse refuses an empty list and the built-in one has three groups.
  const Group* g = group.empty() ? &groups.front() : find(group);
  if (!g) {
    WarnOnce("group:" + std::string(group), "AudioMixer: no group \"" + std::string(group) + "\"; playing through " +
                                                groups.front().name);
    g = &groups.front();
  }
  float gain = 1;
  // Parents come earlier in the list, so the walk ends at the root; the depth limit is a second
  // stop. With Sound and Master both at -20 dB the gain is 0.1 * 0.1 = 0.01.
  for (int depth = 0; g && depth <= static_cast<int>(groups.size()); ++depth) {
    gain *= DecibelsToGain(g->volume);
    g = g->parent.empty() ? nullptr : find(g->parent);
  }
  return gain;
}

}  // namespace engine
