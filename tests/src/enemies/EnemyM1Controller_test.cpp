/*
 * Runs pooled riflemen, a paratrooper and rifle bullets through simulated frames and checks flags,
 * health and money afterwards. Walking() fills in the soldier and its components, so it has to
 * come before anything that uses them, including Fire(), which credits its bullets to that
 * soldier. Shots either come about by running frames or are forced by calling InstantiadBullet()
 * directly, with the random generator seeded where the aim is measured. Soldiers and bullets come
 * from small pools, so several tests check that a reused object has lost the state of its former
 * life.
 */
#include <gtest/gtest.h>

#include "battle/ReSpawn.h"
#include "enemies/EnemyM1Bullet.h"
#include "enemies/EnemyM1Controller.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "src/enemies/EnemyFixture.h"

using namespace engine;

namespace {

struct Rifleman : EnemyFixture {
  EnemyUnit* e = nullptr;
  EnemyM1Controller* rifle = nullptr;
  Animator* anim = nullptr;

  // A rifleman of lane 1 heading for waypoint 5, with `u` first in its list.
  void Walking(Unit* u = nullptr) {
    e = Spawn("M1", 1);
    rt.Step();
    rifle = e->GetComponent<EnemyM1Controller>();
    anim = e->GetComponent<Animator>();
    // This is x = 35, 15 short of waypoint 5. The units placed beside waypoint 4 at (40, 0, 4) are
    // then about 6.4 away, well inside the range of 20.
    e->transform()->setPosition(Waypoint(1, 3) + Vec3(5, 0, 0));
    e->pathCount = 5;
    e->target = e->Targets()[5];
    if (u) e->units = {Ref<Unit>(u)};
  }
  static int ActiveBullets() {
    int n = 0;
    // Spent bullets are switched off and kept for reuse, so a bullet that merely exists does not
    // count.
    for (auto* b : FindObjectsOfType<EnemyM1Bullet>()) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

TEST_F(Rifleman, StopsAndFiresAtOnceAtItsFirstTargetThenSpendsItsMagazine) {
  Unit* u = MakeUnit(UnitWeapon::M1, Waypoint(1, 4) + Vec3(0, 0, 4));
  Walking(u);
  const Vec3 at = e->transform()->position();
  // One frame is enough to raise both flags. "Firing" holds while the rifleman is engaged,
  // "Attacking" only for the shot: five frames later it is down again and one of the three rounds
  // is gone.
  rt.Step();
  EXPECT_TRUE(anim->GetBool("Firing"));
  EXPECT_TRUE(anim->GetBool("Attacking"));
  EXPECT_EQ(u->TargetMe(), e);
  rt.Run(5);
  EXPECT_EQ(e->magazine, 2);
  EXPECT_FALSE(anim->GetBool("Attacking"));
  EXPECT_GE(ActiveBullets(), 1);
  EXPECT_NEAR(math::Distance(e->transform()->position(), at), 0, 1e-4f);  // it does not walk while firing
  EXPECT_FLOAT_EQ(anim->GetFloat("MovingSpeed"), 1);

  // Out of rounds it lets the unit go and walks on.
  e->magazine = 0;
  rt.Run(3);
  EXPECT_TRUE(e->units.empty());
  EXPECT_FALSE(u->Targeted());
  EXPECT_GT(e->transform()->position().x, at.x);
  EXPECT_FALSE(anim->GetBool("Firing"));
}

TEST_F(Rifleman, HoldingFireKeepsItAimingButStartsNoShot) {
  Unit* u = MakeUnit(UnitWeapon::M1, Waypoint(1, 4) + Vec3(0, 0, 4));
  Walking(u);
  // Set before the first frame in which the unit is listed, so no shot can already be under way.
  core->stopFire = true;
  rt.RunFor(2);
  EXPECT_TRUE(anim->GetBool("Firing"));
  EXPECT_FALSE(anim->GetBool("Attacking"));
  EXPECT_EQ(e->magazine, 3);
  EXPECT_EQ(ActiveBullets(), 0);
}

TEST_F(Rifleman, AtTheEndOfItsPathItReloadsToAFullMagazineAndFiresAtTheBase) {
  Walking();
  e->transform()->setPosition(Waypoint(1, 9));
  // 11 is past the last of the ten waypoints, so the path is used up and the base becomes the
  // target. From x = 90 the near face of its box, at x = 108, is 18 away and within range.
  e->pathCount = 11;
  e->target = base;
  e->magazine = 0;
  // The magazine is still empty after 0.9 s and full after 1.05 s, which pins the reload to about
  // one second.
  rt.RunFor(0.9f);
  EXPECT_EQ(e->magazine, 0);
  EXPECT_TRUE(anim->GetBool("Firing"));
  rt.RunFor(0.15f);
  EXPECT_EQ(e->magazine, 3);  // set to a full magazine, not added to
  const int health = core->realHealth();
  ASSERT_TRUE(StepUntil([&] { return core->realHealth() < health; }, 3));
  EXPECT_EQ(core->realHealth(), health - 4);
}

// Off-target shots aim up to 8 units beside the target on each horizontal axis.
TEST_F(Rifleman, AimsByTheDistanceBandsOfItsRangeRadius) {
  Walking();
  ASSERT_FLOAT_EQ(e->GetRange(), 20);
  rifle->startFiring = true;
  Transform* muzzle = rifle->bulletProjector.get();
  // Against the range of 20, 9 lies within half of it, 15 in the outer half and 30 beyond it. The
  // expected share of stray shots rises from none to half to four in five.
  struct Band {
    float distance, offShare;
  } bands[] = {{9, 0}, {15, 0.5f}, {30, 0.8f}};
  // A fixed seed gives the same shots in every run, so the measured shares cannot drift across the
  // tolerance by chance.
  Random::Seed(4);
  for (const Band& b : bands) {
    GameObject* mark = GameObject::Create("Mark");
    mark->transform()->setPosition(e->transform()->position() + Vec3(0, 0, b.distance));
    e->target = mark;
    int off = 0;
    const int shots = 400;
    for (int i = 0; i < shots; ++i) {
      e->magazine = 10;
      rifle->InstantiadBullet();
      // The exact direction is taken after the shot, from where the muzzle is then, so any
      // movement of it while aiming does not count as an error.
      const Vec3 exact = math::Normalized(mark->transform()->position() - muzzle->position());
      const float apart = math::Angle(muzzle->forward(), exact);
      if (apart > 0.01f) ++off;
    }
    EXPECT_NEAR(static_cast<float>(off) / shots, b.offShare, 0.07f) << "at " << b.distance;
  }
}

TEST_F(Rifleman, ADeadRiflemanNeverFiresAgainWhenTheBattleWakes) {
  Unit* u = MakeUnit(UnitWeapon::M1, Waypoint(1, 4) + Vec3(0, 0, 4));
  Walking(u);
  rt.Step();
  // The first freeze and wake is done with a living rifleman and shows that waking normally turns
  // the animator back on. After the kill below, the same steps must leave it off.
  core->stopAnimation = true;
  rt.Step();
  EXPECT_FALSE(anim->enabled());
  core->stopAnimation = false;
  rt.Step();
  EXPECT_TRUE(anim->enabled());

  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  EXPECT_FALSE(anim->enabled());
  core->stopAnimation = true;
  rt.Step();
  core->stopAnimation = false;
  rt.Run(10);
  EXPECT_FALSE(anim->enabled());
  const int bullets = ActiveBullets();
  const int magazine = e->magazine;
  // Even a direct call on the dead rifleman must neither launch a bullet nor spend a round.
  rifle->InstantiadBullet();
  EXPECT_EQ(ActiveBullets(), bullets);
  EXPECT_EQ(e->magazine, magazine);
}

// ---- arrival from above ---------------------------------------------------------------------

TEST_F(Rifleman, AParatrooperSinksUntilItTouchesThePathAndThenJoinsIt) {
  // The box is 1 high and centred at -0.5, so the top of the path is at height 0.
  MakeWall("EnemyPath", {0, -0.5f, 0}, {20, 1, 20});
  // Taken straight from the pool and not through Spawn(), which would mark it as placed and end
  // the descent.
  EnemyUnit* p = pool->SpawnEnemyUnitFromPool("EnemyParachute", {0, 4, 0}, Quat(1, 0, 0, 0), 2);
  rt.Step();
  Collider* body = p->GetComponent<Collider>();
  EXPECT_TRUE(p->landing);
  EXPECT_FALSE(p->placed);
  EXPECT_FALSE(body->enabled());
  Animator* canopy = p->parachuteGO->GetComponent<Animator>();
  EXPECT_FALSE(canopy->GetBool("Close"));
  ASSERT_TRUE(StepUntil([&] { return !p->landing; }, 2));
  EXPECT_TRUE(p->placed);
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(canopy->GetBool("Close"));
  EXPECT_EQ(p->magazine, 3);
  EXPECT_LT(p->transform()->position().y, 0.75f);
  EXPECT_GT(p->transform()->position().y, 0.5f);
  // It came down at the origin, which is on lane 1. The path follows from the lane given at the
  // spawn, not from the place of landing.
  EXPECT_EQ(p->path->tag, "Path2");
}

// Kept as designed: a paratrooper that misses the path is paid as a kill.
TEST_F(Rifleman, AParatrooperThatMissesThePathDiesBelowHeightZeroAndPays) {
  // No path collider is built in this test, so nothing stops the descent from height 2 before it
  // passes 0.
  EnemyUnit* p = pool->SpawnEnemyUnitFromPool("EnemyParachute", {0, 2, 0}, Quat(1, 0, 0, 0), 1);
  const int before = money->money;
  ASSERT_TRUE(StepUntil([&] { return !p->gameObject()->activeSelf(); }, 2));
  EXPECT_TRUE(p->dead);
  EXPECT_EQ(money->money - before, 10);
  EXPECT_EQ(spawner->deadParachute, 1);

  // Its next life starts descending again.
  EnemyUnit* again = pool->SpawnEnemyUnitFromPool("EnemyParachute", {0, 30, 0}, Quat(1, 0, 0, 0), 1);
  // The fixture keeps one paratrooper in this pool, so the second spawn has to return the same
  // object with its flags and parachute restored.
  ASSERT_EQ(again, p);
  EXPECT_FALSE(again->dead);
  EXPECT_TRUE(again->landing);
  EXPECT_FALSE(again->placed);
  EXPECT_TRUE(again->parachuteGO->activeSelf());
}

// ---- the bullet -------------------------------------------------------------------------------

struct Bullets : Rifleman {
  EnemyM1Bullet* Fire(Vec3 from, Vec3 towards, float damage = 4) {
    auto* b = pool->SpawnAs<EnemyM1Bullet>(ObjectPooler::Pooltype::EnemyM1Bullet, "EnemyM1Bullet", from,
                                          math::LookRotation(towards - from));
    b->damage = damage;
    b->speed = 30;
    b->soldierTag = e;
    // A pooled bullet may still hold the target of an earlier shot. Clearing it makes the bullet
    // fly straight along the direction given here.
    b->target = nullptr;
    return b;
  }
  // The fixture builds all its effects from one template, so a mark cannot be told by its kind,
  // only by lying within 0.01 of the expected spot.
  static GameObject* ActiveMarkNear(Vec3 at) {
    for (ReSpawn* r : FindObjectsOfType<ReSpawn>())
      if (math::Distance(r->transform()->position(), at) < 0.01f) return r->gameObject();
    return nullptr;
  }
};

TEST_F(Bullets, HurtsTheFirstUnitItTouchesByTheDamageRuleAndBleedsIt) {
  Walking();
  Unit* u = MakeUnit(UnitWeapon::M1, {30, 0, 60});
  u->armor = 3;
  rt.Step();
  // The bullet flies at height 2, inside the unit's box from 0 to 6. It covers the 9.5 units to
  // the near face at 30 per second in about 0.32 s.
  EnemyM1Bullet* b = Fire({30, 2, 50}, {30, 2, 60});
  ASSERT_TRUE(StepUntil([&] { return !b->gameObject()->activeSelf(); }, 1));
  EXPECT_FLOAT_EQ(u->Health(), 97);  // 4 - max(3 - the shooter's 2, 0)
  EXPECT_NE(ActiveMarkNear({30, 0, 60}), nullptr);  // "Blood" at the unit
  EXPECT_FALSE(rt.LogContains("OMG"));
}

TEST_F(Bullets, MetalKindsSparkInsteadAndTheLogSaysSo) {
  Walking();
  Unit* shield = MakeUnit(UnitWeapon::Shield, {30, 0, 60});
  rt.Step();
  EnemyM1Bullet* b = Fire({30, 2, 50}, {30, 2, 60});
  ASSERT_TRUE(StepUntil([&] { return !b->gameObject()->activeSelf(); }, 1));
  // The shield has no armor set here and loses the full 4. No mark appears at the unit's own
  // position, where blood would be.
  EXPECT_FLOAT_EQ(shield->Health(), 96);
  EXPECT_TRUE(rt.LogContains("OMG"));
  EXPECT_EQ(ActiveMarkNear({30, 0, 60}), nullptr);
}

TEST_F(Bullets, DamagesTheBaseAndFliesOnUntilItsLifeEnds) {
  Walking();
  const int health = core->realHealth();
  EnemyM1Bullet* b = Fire({100, 2, 20}, {120, 2, 20}, 6.9f);
  ASSERT_TRUE(StepUntil([&] { return core->realHealth() < health; }, 0.5f));
  // The base loses whole points: 6.9 costs it 6. The bullet needs several frames to cross the 4
  // units of wall, and the equal check at the end shows that it is charged only once.
  EXPECT_EQ(core->realHealth(), health - 6);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  rt.RunFor(0.5f);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  rt.RunFor(0.6f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(core->realHealth(), health - 6);
}

TEST_F(Bullets, AimedAtTheFighterPlaneItHomesAndTheSameBulletLaterFliesStraight) {
  Walking();
  // A bare object with no Unit on it: the name is what tells the rifleman that this is the fighter
  // plane.
  GameObject* plane = GameObject::Create("Plane_Attack_ENG(Clone)");
  plane->transform()->setPosition({0, 40, 40});
  e->target = plane;
  // Ten rounds cover this shot and the six fired at the soldier later.
  e->magazine = 10;
  rifle->startFiring = true;
  Random::Seed(1);
  rifle->InstantiadBullet();
  EnemyM1Bullet* b = nullptr;
  for (auto* x : FindObjectsOfType<EnemyM1Bullet>())
    if (x->target) b = x;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->target.get(), plane);
  rt.Run(3, 0.02f);
  const Vec3 to = math::Normalized(plane->transform()->position() - b->transform()->position());
  EXPECT_GT(glm::dot(b->transform()->forward(), to), 0.9999f);

  // Every bullet of the pool, that one too, fired next at a soldier carries no homing target.
  Unit* u = MakeUnit(UnitWeapon::M1, {0, 0, 200});
  e->target = u->gameObject();
  // Six shots match the six bullets in the pool, so the one that was homing is used again.
  for (int i = 0; i < 6; ++i) rifle->InstantiadBullet();
  for (auto* x : FindObjectsOfType<EnemyM1Bullet>()) EXPECT_FALSE(x->target);
}

TEST_F(Bullets, EverySpawnRestoresTheTemplatesLifetime) {
  Walking();
  EnemyM1Bullet* b = Fire({0, 50, 0}, {0, 50, 10});
  rt.RunFor(0.6f);
  // The lifetime of 1 s counts down in this field, so about 0.4 is left after 0.6 s.
  EXPECT_LT(b->waitAfterDie, 0.5f);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // Firing goes on until the pool hands out this very bullet again, seen by its time jumping back
  // to 1. Six tries are enough for a pool of six.
  for (int i = 0; i < 6 && b->waitAfterDie < 0.99f; ++i) Fire({0, 50, 0}, {0, 50, 10});
  EXPECT_FLOAT_EQ(b->waitAfterDie, 1);
  rt.RunFor(1.05f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
