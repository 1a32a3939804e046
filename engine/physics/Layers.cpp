/*
 * Keeps one shared table of layer names, collision bits and the default query mask. Lookups go
 * through Mutable, which loads the layer file on first use; LoadContent can replace the table
 * again later. Read fills and checks a fresh table and throws LoadError on bad content, which
 * LoadContent answers with the built-in table. A version number rises with each load and each real
 * collision change.
 */
#include "engine/physics/Layers.h"

#include <set>

#include "engine/core/SceneLoader.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct State {
  Layers::Table table = Layers::Builtin();
  bool loaded = false;
  uint32_t version = 1;
};

// Built on the first call, so it is ready for code that runs during static initialisation,
// whatever the order of the files.
State& state() {
  static State s;
  return s;
}

// Scene files may name layers ("layer": "Enemy").
[[maybe_unused]] const bool kSceneNames = [] {
  // Only the lookup is stored at startup; the layer file isn't touched until a name is asked for.
  SceneLoader::layerByName() = [](std::string_view name) { return Layers::NumberOf(name); };
  return true;
}();

[[noreturn]] void Fail(const std::string& path, const std::string& field, const std::string& problem) {
  throw LoadError(path + ": " + field + ": " + problem);
}

int LayerNamed(const Layers::Table& t, const Json& j, const std::string& path, const std::string& field) {
  if (!j.is_string()) Fail(path, field, "expected a layer name");
  std::string name = j.get<std::string>();
  // An empty name would match the first unnamed layer, so it is refused as unknown.
  for (int i = 0; i < Layers::kCount; ++i)
    if (!name.empty() && t.names[i] == name) return i;
  Fail(path, field, "unknown layer \"" + name + "\"");
}

}  // namespace

Layers::Table Layers::Builtin() {
  Table t;
  t.names[0] = "Default";
  t.names[1] = "TransparentFX";
  t.names[2] = "Ignore Raycast";
  t.names[4] = "Water";
  t.names[5] = "UI";
  t.collides.fill(~0u);
  // Clears bit 2, giving 0xFFFFFFFB: queries with the default mask pass over Ignore Raycast.
  t.defaultQueryMask = ~(1u << 2);
  return t;
}

Layers::Table Layers::Read(const std::string& path) {
  Json j = ReadJsonFile(path);
  if (!j.is_object()) throw LoadError(path + ": expected an object");
  Table t;
  // The rows have no initial value of their own, so they must be filled before single bits are
  // cleared below.
  t.collides.fill(~0u);
  t.defaultQueryMask = ~0u;
  bool haveNames = false;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() == "layers") haveNames = true;
    else if (it.key() != "notInDefaultQueryMask" && it.key() != "ignoreCollisions")
      Fail(path, it.key(), "unknown field (expected layers, notInDefaultQueryMask, ignoreCollisions)");
  if (!haveNames) throw LoadError(path + ": layers: missing");

  // Names are stored before the other two lists are read, whatever the order of keys in the file,
  // because LayerNamed looks them up in t. Layers past the end of a short list stay unnamed.
  const Json& names = j["layers"];
  if (!names.is_array() || names.size() > kCount) Fail(path, "layers", "expected a list of at most 32 names");
  std::set<std::string> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string field = "layers[" + std::to_string(i) + "]";
    if (!names[i].is_string()) Fail(path, field, "expected a name (\"\" for an unnamed layer)");
    std::string n = names[i].get<std::string>();
    if (!n.empty() && !seen.insert(n).second) Fail(path, field, "layer \"" + n + "\" is named twice");
    t.names[i] = n;
  }

  if (j.contains("notInDefaultQueryMask")) {
    const Json& out = j["notInDefaultQueryMask"];
    if (!out.is_array()) Fail(path, "notInDefaultQueryMask", "expected a list of layer names");
    for (size_t i = 0; i < out.size(); ++i)
      t.defaultQueryMask &= ~(1u << LayerNamed(t, out[i], path, "notInDefaultQueryMask[" + std::to_string(i) + "]"));
  }

  if (j.contains("ignoreCollisions")) {
    const Json& pairs = j["ignoreCollisions"];
    if (!pairs.is_array()) Fail(path, "ignoreCollisions", "expected a list of pairs of layer names");
    for (size_t i = 0; i < pairs.size(); ++i) {
      std::string field = "ignoreCollisions[" + std::to_string(i) + "]";
      if (!pairs[i].is_array() || pairs[i].size() != 2) Fail(path, field, "expected a pair of layer names");
      int a = LayerNamed(t, pairs[i][0], path, field + "[0]");
      int b = LayerNamed(t, pairs[i][1], path, field + "[1]");
      // Both rows change, so that a pair gives the same answer in either order: for layers 2 and
      // 5, row 2 loses bit 5 and row 5 loses bit 2. A layer paired with itself stops colliding
      // with itself.
      t.collides[a] &= ~(1u << b);
      t.collides[b] &= ~(1u << a);
    }
  }
  return t;
}

// The content folder's layer file; a folder without one (a test's own
// content) borrows the game's.
void Layers::LoadContent() {
  State& s = state();
  // Set even when the read fails, so a broken file isn't read and logged again on each lookup.
  s.loaded = true;
  ++s.version;
  std::string path = Files::contentPath() + "/layers.json";
  if (!Files::Exists(path)) path = std::string(FRONTLINE_CONTENT_DIR) + "/layers.json";
  try {
    // Assigned only once Read has returned a whole table, so a bad file never leaves a half-filled
    // one in use.
    s.table = Read(path);
  } catch (const LoadError& e) {
    s.table = Builtin();
    Log::Error(std::string(e.what()) + " (using the built-in layers)");
  }
}

Layers::Table& Layers::Mutable() {
  if (!state().loaded) LoadContent();
  return state().table;
}

const Layers::Table& Layers::table() { return Mutable(); }

int Layers::NumberOf(std::string_view name) {
  if (name.empty()) return -1;
  const Table& t = table();
  for (int i = 0; i < kCount; ++i)
    if (t.names[i] == name) return i;
  return -1;
}

bool Layers::Collide(int a, int b) {
  // Numbers outside 0 to 31 collide with nothing; the check also keeps the index and the shift in
  // range.
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  return (table().collides[a] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) {
    Log::Error("IgnoreLayerCollision: layer numbers must be 0 to 31 (got " + std::to_string(a) + " and " +
               std::to_string(b) + ")");
    return;
  }
  Table& t = Mutable();
  // Setting a pair to what it already is leaves the version alone, sparing its readers needless
  // work. Testing one direction is enough because both rows are kept in step.
  if (Collide(a, b) == collide) return;
  if (collide) {
    t.collides[a] |= 1u << b;
    t.collides[b] |= 1u << a;
  } else {
    t.collides[a] &= ~(1u << b);
    t.collides[b] &= ~(1u << a);
  }
  ++state().version;
}

uint32_t Layers::version() {
  // Forces the first load, which itself raises the version. Without this, a caller could note 1
  // and then see 2 after a mere lookup.
  table();
  return state().version;
}

}  // namespace engine
