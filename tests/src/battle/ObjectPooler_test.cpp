/*
 * Checks how object pools are built over several frames from a scene's entry list, handed out in
 * turn and switched off again when their time is up. Every test gets its own runtime and loads the
 * same scene, which holds two faulty entries on purpose. The entries are built one after another,
 * so a test has to let the build finish before it spawns. Rejected entries and failed lookups are
 * followed through the runtime's log.
 */
#include <gtest/gtest.h>

#include "battle/ObjectPooler.h"
#include "battle/ReSpawn.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

struct PoolTest : ::testing::Test {
  Runtime rt{[] {
    RuntimeOptions o;
    // The content folder must be known when the Runtime is constructed, so a lambda fills the
    // options inside the member's initialiser.
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/battle/content";
    return o;
  }()};
  ObjectPooler* pool = nullptr;
  void SetUp() override {
    rt.LoadSceneFile("scenes/Pools.json");
    pool = ObjectPooler::Instance;
  }
  static void TearDownTestSuite() { Templates::UnloadAll(); }
  // Half a second is well past the 0.14 s that seven entries need.
  void BuildAll() { rt.RunFor(0.5f, 0.01f); }
};

TEST_F(PoolTest, BuildsOneEntryPerFiftiethOfASecondAndReportsDoneAfterTheLastWait) {
  ASSERT_NE(pool, nullptr);
  rt.Step(0.01f);  // Start builds the first entry at once
  EXPECT_FALSE(pool->done);
  int frames = 1;
  // The cap of 100 frames ends the test with a failure, not a hang, if done is never set.
  while (!pool->done && frames < 100) {
    rt.Step(0.01f);
    ++frames;
  }
  // Seven entries, one 0.02 s wait after each.
  EXPECT_GE(frames, 14);
  // Seven waits of 0.02 s are 14 frames of 0.01 s; two more are allowed for rounding.
  EXPECT_LE(frames, 16);
}

TEST_F(PoolTest, BadEntriesAreReportedAndSkippedAndTheBuildStillFinishes) {
  BuildAll();
  EXPECT_TRUE(pool->done);
  EXPECT_TRUE(rt.LogContains("Pool entry 4 (tag \"KillAward8\") repeats a tag of its kind GameObject; skipped"));
  EXPECT_TRUE(rt.LogContains("Pool entry 5 (tag \"Broken\"): template 'Label' has no EnemyUnit; skipped"));
  EXPECT_NE(pool->SpawnFromPool("Last", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
}

TEST_F(PoolTest, SpawnsRoundRobinOldestFirstEvenWhileStillActive) {
  BuildAll();
  GameObject* first = pool->SpawnFromPool("KillAward8", Vec3(1, 0, 0), Quat(1, 0, 0, 0));
  GameObject* second = pool->SpawnFromPool("KillAward8", Vec3(2, 0, 0), Quat(1, 0, 0, 0));
  GameObject* third = pool->SpawnFromPool("KillAward8", Vec3(3, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  GameObject* fourth = pool->SpawnFromPool("KillAward8", Vec3(4, 0, 0), Quat(1, 0, 0, 0));
  // The pool holds three, so the fourth spawn takes the first object back and moves it, though it
  // is still in use.
  EXPECT_EQ(fourth, first);
  EXPECT_TRUE(fourth->activeSelf());
  EXPECT_EQ(fourth->transform()->position(), Vec3(4, 0, 0));
}

TEST_F(PoolTest, EachKindLooksOnlyInItsOwnMap) {
  BuildAll();
  EXPECT_EQ(pool->SpawnFromPool("M1", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(rt.LogContains("Pool with tag M1 doesn't exist"));
  EXPECT_EQ(pool->SpawnFromPool("Dust", Vec3(0), Quat(1, 0, 0, 0)), nullptr);  // Fx builds nothing
  EnemyUnit* e = pool->SpawnEnemyUnitFromPool("M1", Vec3(0, 0, 5), Quat(1, 0, 0, 0), 3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pathSelecter, 3);
  EXPECT_EQ(e->gameObject()->name, "Rifleman(Clone)");
}

TEST_F(PoolTest, ADestroyedPooledObjectIsSkippedNeverUsed) {
  BuildAll();
  GameObject* a = pool->SpawnFromPool("KillAward8", Vec3(0), Quat(1, 0, 0, 0));
  Destroy(a);
  // Destruction is completed by the frame, so one step has to pass before the pool is asked again.
  rt.Step();
  // The next two come from the survivors; the dead one is never handed out.
  for (int i = 0; i < 4; ++i) {
    GameObject* g = pool->SpawnFromPool("KillAward8", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->alive());
  }
  EXPECT_TRUE(rt.LogContains("KillAward8 is Empty"));
}

TEST_F(PoolTest, ReSpawnGivesAFullLifetimeFromEachSpawn) {
  BuildAll();
  GameObject* label = pool->SpawnFromPool("Last", Vec3(0), Quat(1, 0, 0, 0));
  rt.RunFor(1.0f, 0.05f);
  EXPECT_TRUE(label->activeSelf());
  // The object then runs to 2.5 s after its first spawn but 1.5 s after this one and is still on;
  // at 2.1 s after this one it is off. A timer left over from the first spawn would have cut it
  // short.
  pool->SpawnFromPool("Last", Vec3(0), Quat(1, 0, 0, 0));  // again, 1 s in
  rt.RunFor(1.5f, 0.05f);
  EXPECT_TRUE(label->activeSelf());
  rt.RunFor(0.6f, 0.05f);
  EXPECT_FALSE(label->activeSelf());
}

TEST_F(PoolTest, ReSpawnFxRestartsTheParticlesOfItsFirstChild) {
  BuildAll();
  GameObject* fx = pool->SpawnFromPool("Blood", Vec3(0), Quat(1, 0, 0, 0));
  auto* ps = fx->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  // Stopped by hand, so that the next spawn must be what starts it again.
  ps->Stop();
  pool->SpawnFromPool("Blood", Vec3(0), Quat(1, 0, 0, 0));
  EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
