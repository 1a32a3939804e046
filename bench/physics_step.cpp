// One 0.02 s physics step of a battle's worth of triggers: 300 kinematic
// movers (walking enemies and fast shots) and 60 unit ranges, through the
// engine (transform sync, world step, contact pairs, delivery to a counting
// component) against the same world driven through Bullet by hand.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "RatioReporter.h"

namespace {

using engine::Vec3;

// Movers 0 to 199 are enemies and 200 to 299 are shots; the index alone decides the kind, here and
// in both benchmarks.
constexpr int kEnemies = 200;
constexpr int kShots = 100;
constexpr int kRanges = 60;
constexpr float kStep = 0.02f;
constexpr float kWidth = 200, kDepth = 120;

// Enters and exits go into one sum, so an overlap that begins and ends adds two to each counter
// that is told of it.
class ContactCounter : public engine::Component {
 public:
  int contacts = 0;
  void OnTriggerEnter(engine::Collider&) override { ++contacts; }
  void OnTriggerExit(engine::Collider&) override { ++contacts; }
};
ENGINE_REGISTER_COMPONENT(ContactCounter);

// Takes away the nearest whole multiple of size, which leaves a value from -size/2 up to but not
// including size/2. With size 200, 130 gives floor(1.15) = 1 and so -70, and 100 gives -100.
float Wrap(float v, float size) { return v - size * std::floor(v / size + 0.5f); }

// A fixed scatter of numbers in [0, 1).
float Scatter(int i, int salt) {
  // The arithmetic is unsigned, so products that overflow wrap by definition and the same i and
  // salt give the same number in every run.
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
  return (h & 0xffffff) / float(0x1000000);
}

// Where mover i is at step n: enemies walk along +X at 3 units per second,
// shots fly at 40 in their own direction; both wrap around the field.
Vec3 MoverAt(int i, int n) {
  // The position is worked out from the step number and not added up, so rounding errors don't
  // pile up and both benchmarks have the same field at the same step. At n = 50, t is 1 s and an
  // enemy has walked 3 units.
  float t = n * kStep;
  float x = (Scatter(i, 1) - 0.5f) * kWidth, z = (Scatter(i, 2) - 0.5f) * kDepth;
  if (i < kEnemies) return {Wrap(x + 3 * t, kWidth), 1, z};
  float a = Scatter(i, 3) * 6.2831853f;
  return {Wrap(x + 40 * t * std::cos(a), kWidth), 1.5f, Wrap(z + 40 * t * std::sin(a), kDepth)};
}

// A grid of ten columns and six rows, 20 apart; i / 10 is an integer division that picks the row.
// Range 0 is at (-90, 0, -50) and range 59 at (90, 0, 50), and with a radius of 10 neighbours just
// touch.
Vec3 RangeAt(int i) { return {(i % 10 - 4.5f) * 20, 0, (i / 10 - 2.5f) * 20}; }

int g_ourContacts = 0;
size_t g_rawPairs = 0;

void BM_EngineStep(benchmark::State& state) {
  engine::Runtime rt;
  int enemy = engine::LayerMask::NameToLayer("Enemy"), shot = engine::LayerMask::NameToLayer("Projectile"),
      range = engine::LayerMask::NameToLayer("UnitRange");
  std::vector<engine::Transform*> movers;
  std::vector<ContactCounter*> counters;
  for (int i = 0; i < kEnemies + kShots; ++i) {
    auto* go = engine::GameObject::Create(i < kEnemies ? "Enemy" : "Shot");
    go->layer = i < kEnemies ? enemy : shot;
    go->transform()->setPosition(MoverAt(i, 0));
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    if (i < kEnemies) {
      auto* box = go->AddComponent<engine::BoxCollider>();
      // Full edge lengths, which match the half extents of 0.5, 1 and 0.5 in BM_BulletStep; change
      // both together.
      box->size = {1, 2, 1};
      box->isTrigger = true;
    } else {
      auto* sphere = go->AddComponent<engine::SphereCollider>();
      sphere->radius = 0.2f;
      sphere->isTrigger = true;
    }
    counters.push_back(go->AddComponent<ContactCounter>());
    movers.push_back(go->transform());
  }
  for (int i = 0; i < kRanges; ++i) {
    auto* go = engine::GameObject::Create("Range");
    go->layer = range;
    go->transform()->setPosition(RangeAt(i));
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->radius = 10;
    sphere->isTrigger = true;
    counters.push_back(go->AddComponent<ContactCounter>());
  }
  engine::PhysicsModule* physics = engine::World::instance().module<engine::PhysicsModule>();
  int n = 0;
  for (auto _ : state) {
    ++n;
    // Moving the objects is timed in both benchmarks, since each step needs new positions to find
    // new contacts.
    for (int i = 0; i < kEnemies + kShots; ++i) movers[i]->setPosition(MoverAt(i, n));
    physics->PhysicsStep(kStep);
  }
  // The library may call this function several times while it looks for an iteration count, so the
  // sum starts again from zero.
  g_ourContacts = 0;
  for (auto* c : counters) g_ourContacts += c->contacts;
  state.counters["contacts/step"] = double(g_ourContacts) / n;
}

void BM_BulletStep(benchmark::State& state) {
  engine::Layers::table();
  // The world keeps pointers to these four, so they are declared before it and destroyed after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // The group is the layer's own bit and the mask its row in the engine's table, so Bullet filters
  // pairs by the engine's layer rules. Layer 3, for instance, would give group 8.
  auto layerGroup = [](const char* name) {
    int l = engine::LayerMask::NameToLayer(name);
    return std::pair<int, int>(1 << l, static_cast<int>(engine::Layers::table().collides[l]));
  };
  auto [enemyGroup, enemyMask] = layerGroup("Enemy");
  auto [shotGroup, shotMask] = layerGroup("Projectile");
  auto [rangeGroup, rangeMask] = layerGroup("UnitRange");
  btBoxShape box(btVector3(0.5f, 1, 0.5f));
  btSphereShape shotShape(0.2f), rangeShape(10);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // The vector owns the objects and the world holds bare pointers. These stay valid when the
  // vector grows, because only the unique_ptrs move.
  auto add = [&](btCollisionShape* shape, const Vec3& at, int group, int mask) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    // Kinematic without contact response makes a trigger: code moves it, and overlaps are reported
    // but push nothing.
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setActivationState(DISABLE_DEACTIVATION);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    world.addCollisionObject(o.get(), group, mask);
    objects.push_back(std::move(o));
  };
  // The movers go in before the ranges, so that objects[i] is mover i in the timed loop.
  for (int i = 0; i < kEnemies + kShots; ++i)
    if (i < kEnemies) add(&box, MoverAt(i, 0), enemyGroup, enemyMask);
    else add(&shotShape, MoverAt(i, 0), shotGroup, shotMask);
  for (int i = 0; i < kRanges; ++i) add(&rangeShape, RangeAt(i), rangeGroup, rangeMask);
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> pairs;
  size_t total = 0;
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < kEnemies + kShots; ++i) {
      Vec3 p = MoverAt(i, n);
      objects[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    // With 0 substeps Bullet makes one step of exactly kStep instead of cutting time into its
    // fixed 1/60 s steps.
    world.stepSimulation(kStep, 0);
    pairs.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
      // A manifold can exist with no contact or with points still apart. The first touching point
      // settles it, so a pair with four points is counted once.
      for (int p = 0; p < man->getNumContacts(); ++p)
        if (man->getContactPoint(p).getDistance() <= 0) {
          pairs.emplace_back(man->getBody0(), man->getBody1());
          break;
        }
    }
    total += pairs.size();
    benchmark::DoNotOptimize(pairs.data());
  }
  // The objects and shapes are destroyed before the world, whose destructor still walks the
  // objects it holds, so they are taken out first.
  for (auto& o : objects) world.removeCollisionObject(o.get());
  // An integer division, so the mean is rounded down. It counts pairs touching in a step, whereas
  // contacts/step counts enters and exits, so the two figures need not agree.
  g_rawPairs = n ? total / n : 0;
  state.counters["pairs/step"] = double(g_rawPairs);
}

// At least two seconds of timing for each, so that the mean covers many steps of the moving field.
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_BulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "physics_step", "BM_EngineStep", "BM_BulletStep");
}
