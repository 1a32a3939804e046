/*
 * Builds queues of inactive copies from the configured entries, one map of tags per kind, and
 * hands those copies out again and again. Start launches the building routine, which raises done
 * when the list is through. The public spawn methods go through Take, which picks the next copy,
 * activates and places it, and runs its spawn hook. Entries not built yet yield null with a
 * warning, so callers should wait for done.
 */
#include "battle/ObjectPooler.h"

#include "battle/IPooledObject.h"
#include "enemies/EnemyUnit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ObjectPooler);

// The numbers have to match the Pooltype values, because the same integers pick the map in maps_.
const EnumTable& EnumNames(ObjectPooler::Pooltype) {
  static const EnumTable t = {
      {"GameObject", 0},          {"AudioSource", 1},         {"EnemyUnit", 2},
      {"Fx", 3},                  {"EnemyM1Bullet", 4},       {"EnemyArmoredBullet", 5},
      {"EnemyBazookaBullet", 6},  {"UnitArmoredBullet", 7},   {"UnitBazookaBullet", 8},
      {"UnitM1Bullet", 9},        {"UnitMGBullet", 10},       {"UnitSniperBullet", 11},
      {"UnitM2MortarBullet", 12}, {"UnitPlane01Bullet", 13},  {"UnitBofors40MMBullet", 14},
      {"UnitCanonBullet", 15},    {"FlamethrowerBullet", 16}, {"EnemyPlaneAttackBullet", 17},
      {"RigidBody", 18},          {"TankBullet", 19},         {"EnemySniperBullet", 20},
  };
  return t;
}

void ObjectPooler::Pool::Reflect(TypeBuilder<Pool>& t) {
  t.field("tag", &Pool::tag);
  t.field("prefab", &Pool::prefab);
  t.field("type", &Pool::type);
  t.field("size", &Pool::size);
}

void ObjectPooler::Reflect(TypeBuilder<ObjectPooler>& t) {
  t.field("pools", &ObjectPooler::pools);
  t.order(-100);  // the pool exists before anyone spawns from it
}

// Names the component a kind's queue points to, which can differ from the enum name: UnitM1Bullet
// holds an M1Bullet. The typed spawn methods cast without a check, so a name changed here must
// still fit the type they return.
const char* ObjectPooler::StoredTypeName(Pooltype type) {
  switch (type) {
    case Pooltype::GameObject: return "";
    case Pooltype::AudioSource: return "AudioSource";
    case Pooltype::EnemyUnit: return "EnemyUnit";
    case Pooltype::Fx: return "";
    case Pooltype::EnemyM1Bullet: return "EnemyM1Bullet";
    case Pooltype::EnemyArmoredBullet: return "EnemyArmoredBullet";
    case Pooltype::EnemyBazookaBullet: return "GRBazBullet";
    case Pooltype::UnitArmoredBullet: return "UnitArmordBullet";
    case Pooltype::UnitBazookaBullet: return "USBazBullet";
    case Pooltype::UnitM1Bullet: return "M1Bullet";
    case Pooltype::UnitMGBullet: return "MGBullet";
    case Pooltype::UnitSniperBullet: return "SniperBullet";
    case Pooltype::UnitM2MortarBullet: return "M2MortarBullet";
    case Pooltype::UnitPlane01Bullet: return "Plane01Bullet";
    case Pooltype::UnitBofors40MMBullet: return "Bofors40MMBullet";
    case Pooltype::UnitCanonBullet: return "CanonBullet";
    case Pooltype::FlamethrowerBullet: return "FlamethrowerBullet";
    case Pooltype::EnemyPlaneAttackBullet: return "EnemyPlaneAttackBullet";
    case Pooltype::RigidBody: return "Rigidbody";
    case Pooltype::TankBullet: return "TankBullet";
    case Pooltype::EnemySniperBullet: return "EnemySniperBullet";
  }
  return "";
}

void ObjectPooler::Awake() { Instance = this; }

void ObjectPooler::OnDestroy() {
  // Another pooler may have taken over Instance by now, and its registration must survive this
  // one's end.
  if (Instance == this) Instance = nullptr;
}

void ObjectPooler::Start() {
  // Leftover tags would make BuildEntry reject the new entries as repeats.
  for (auto& m : maps_) m.clear();
  StartRoutine(Pooling(), "Pooling");
}

// One entry per step, 0.02 s of game time apart; `done` follows the last wait.
Routine ObjectPooler::Pooling() {
  for (size_t i = 0; i < pools.size(); ++i) {
    BuildEntry(pools[i], i);
    // Spreads the cost of making copies over time; 50 entries take at least one second.
    co_await WaitSeconds{0.02f};
    if (i + 1 == pools.size()) done = true;
  }
  // An empty list never enters the loop, so the flag has to be raised here.
  if (pools.empty()) done = true;
}

// A bad entry is reported and skipped; the rest of the list is still built,
// so that `done` always comes and the level opens.
void ObjectPooler::BuildEntry(const Pool& entry, size_t index) {
  const int kind = static_cast<int>(entry.type);
  // The kind is used as an array index below, so values outside the range must stop here. Fx
  // entries are skipped without a message.
  if (kind < 0 || kind >= kPoolKinds || entry.type == Pooltype::Fx) return;
  std::string where = "Pool entry " + std::to_string(index) + " (tag \"" + entry.tag + "\")";
  if (!entry.prefab) {
    Log::Error(where + " has no template");
    return;
  }
  auto& map = maps_[kind];
  // Tags need to be unique within a kind only, as each kind has its own map. The test comes before
  // copying, so a repeat leaves no stray objects.
  if (map.count(entry.tag)) {
    Log::Error(where + " repeats a tag of its kind " + EnumToString(entry.type) + "; skipped");
    return;
  }
  const char* stored = StoredTypeName(entry.type);
  // Testing the template once keeps null components out of the queue.
  if (*stored && !entry.prefab->GetComponent(stored)) {
    Log::Error(where + ": template '" + entry.prefab->name + "' has no " + stored + "; skipped");
    return;
  }
  // The tag is still registered with an empty queue, so a later spawn returns null without the
  // warning about a missing pool.
  if (entry.size < 1) Log::Error(where + " has size " + std::to_string(entry.size) + "; nothing built");
  std::deque<Ref<Object>> queue;
  for (int i = 0; i < entry.size; ++i) {
    GameObject* copy = Instantiate(entry.prefab.get());
    // Copies wait switched off until Take activates them.
    copy->SetActive(false);
    if (*stored) queue.emplace_back(copy->GetComponent(stored));
    else queue.emplace_back(copy);
  }
  map.emplace(entry.tag, std::move(queue));
}

// Hands out the copy at the front of the queue and returns null for an unknown tag or an empty
// queue. The queue works as a ring: with size 3, the fourth spawn gets the first copy again, even
// if it is still in use, and moves it to the new place. Callers therefore must not count on
// keeping a copy for good.
Object* ObjectPooler::Take(Pooltype type, const std::string& tag, const Vec3& position, const Quat& rotation,
                           int pathCounter, bool setPath) {
  auto& map = maps_[static_cast<int>(type)];
  auto it = map.find(tag);
  if (it == map.end()) {
    Log::Warning("Pool with tag " + tag + " doesn't exist");
    return nullptr;
  }
  auto& queue = it->second;
  // A pooled object that was destroyed anyway is dropped, never used.
  while (!queue.empty() && !queue.front()) {
    Log::Info(tag + " is Empty");
    queue.pop_front();
  }
  if (queue.empty()) return nullptr;
  Ref<Object> obj = queue.front();
  queue.pop_front();
  // Queued again at once, so nobody has to give a copy back; switching it off is enough.
  queue.push_back(obj);
  // The queue holds plain Object references, and the kind tells which cast is right. This relies
  // on BuildEntry having stored a GameObject for that kind and a component for the others.
  GameObject* go = type == Pooltype::GameObject ? static_cast<GameObject*>(obj.get())
                                                : static_cast<Component*>(obj.get())->gameObject();
  go->SetActive(true);
  if (setPath)
    if (auto* enemy = go->GetComponent<EnemyUnit>()) enemy->pathSelecter = pathCounter;
  // The path and the placement are set before the hook below, so OnObjectSpawn can read the new
  // values.
  go->transform()->setPosition(position);
  go->transform()->setRotation(rotation);
  for (size_t i = 0; i < go->components().size(); ++i)
    if (auto* pooled = dynamic_cast<IPooledObject*>(go->components()[i].get())) {
      pooled->OnObjectSpawn();
      // The hook runs on the first component that implements it; a second one on the same object
      // gets no call.
      break;
    }
  return obj.get();
}

GameObject* ObjectPooler::SpawnFromPool(const std::string& tag, const Vec3& position, const Quat& rotation) {
  return static_cast<GameObject*>(Take(Pooltype::GameObject, tag, position, rotation, 0, false));
}

// Rejects the two kinds that yield no component, since casting a GameObject to Component would be
// invalid.
Component* ObjectPooler::SpawnTyped(Pooltype type, const std::string& tag, const Vec3& position,
                                    const Quat& rotation) {
  if (type == Pooltype::GameObject || type == Pooltype::Fx) return nullptr;
  return static_cast<Component*>(Take(type, tag, position, rotation, 0, false));
}

AudioSource* ObjectPooler::SpawnAudioFromPool(const std::string& tag, const Vec3& position, const Quat& rotation) {
  return static_cast<AudioSource*>(SpawnTyped(Pooltype::AudioSource, tag, position, rotation));
}

// Calls Take directly because SpawnTyped has no way to pass a path number. The number reaches the
// enemy before its spawn hook runs.
EnemyUnit* ObjectPooler::SpawnEnemyUnitFromPool(const std::string& tag, const Vec3& position, const Quat& rotation,
                                                int pathCounter) {
  return static_cast<EnemyUnit*>(
      static_cast<Component*>(Take(Pooltype::EnemyUnit, tag, position, rotation, pathCounter, true)));
}

// Draws from the general RigidBody kind, so the tag alone decides which object comes out. Null
// from the pool passes through the cast unchanged, and callers have to test for it.
Rigidbody* ObjectPooler::SpawnUnitM1GrenadeFromPool(const std::string& tag, const Vec3& position,
                                                    const Quat& rotation) {
  return static_cast<Rigidbody*>(SpawnTyped(Pooltype::RigidBody, tag, position, rotation));
}
