// The enemy foot kinds: bayonet charger, sniper, mortar crew and its shell,
// bazooka soldier and its rocket, bicycle bomber.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BazookaController.h"
#include "enemies/BicycleController.h"
#include "enemies/EnemyM1BayonetController.h"
#include "enemies/EnemyM2Controller.h"
#include "enemies/EnemySniperBullet.h"
#include "enemies/EnemySniperController.h"
#include "enemies/GRBazBullet.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "forces/M2MortarBullet.h"
#include "src/enemies/KindsFixture.h"

using namespace engine;

namespace {

struct Infantry : KindsFixture {};

// ---- bayonet charger ----------------------------------------------------------

TEST_F(Infantry, ChargerSweepsItsRingAndStandsForEverWithNobodyInIt) {
  EnemyUnit* e = Spawn("M1Bayonet");
  auto* c = Of<EnemyM1BayonetController>(e);
  rt.Step();
  const Vec3 at = e->transform()->position();
  // Starting one short of the top saves running the whole sweep: the next frame reaches 180 and
  // the one after that is back at 0.
  c->range->radius = 179;
  rt.Step();
  EXPECT_FLOAT_EQ(c->range->radius, 180);
  rt.Step();
  EXPECT_FLOAT_EQ(c->range->radius, 0);
  rt.RunFor(5);
  EXPECT_EQ(e->transform()->position(), at);
  EXPECT_FALSE(c->unitTarget);
}

TEST_F(Infantry, ChargerRingAdmitsOnlyTheKindsItCharges) {
  EnemyUnit* e = Spawn("M1Bayonet");
  rt.Step();
  core->stopAnimation = true;  // it stays where it is
  const Vec3 at = e->transform()->position() + Vec3(0, 0, 30);
  // The rifleman stands sqrt(12 * 12 + 30 * 30), about 32.3, from the charger. The refused kinds
  // are shifted along x by a tenth of their enum value, which keeps them from sharing one spot.
  Unit* rifleman = MakeUnit(UnitWeapon::M1, at + Vec3(-12, 0, 0));
  for (UnitWeapon refused : {UnitWeapon::Medic, UnitWeapon::Plane01, UnitWeapon::Bofors40mm, UnitWeapon::M3HalfTrack})
    MakeUnit(refused, at + Vec3(static_cast<float>(refused) * 0.1f, 0, 0));
  ASSERT_TRUE(StepUntil([&] { return !e->units.empty(); }, 4));
  // Two more seconds after the first admission give the ring time to pass over the other units, so
  // a wrongly admitted kind would show up in the count.
  rt.RunFor(2);
  ASSERT_EQ(e->units.size(), 1u);
  EXPECT_EQ(e->units[0].get(), rifleman);
}

TEST_F(Infantry, ChargerStabsWithinItsReachOnly) {
  // 8.66 squared is 74.9956 and 8.67 squared is 75.1689, so the two cases sit on either side of a
  // squared reach of 75.
  for (float reach : {8.66f, 8.67f}) {
    EnemyUnit* e = Spawn("M1Bayonet");
    rt.Step();
    core->stopAnimation = true;
    Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(reach, 0, 0));
    // Filling the list by hand takes the ring out of the test, so the distance alone decides
    // whether the unit is hurt.
    e->units = {Ref<Unit>(u)};
    rt.Run(2);
    EXPECT_EQ(u->health < 100, reach < 8.665f) << reach;
    // The freeze is lifted and both bodies are removed before the next case, so the second reach
    // starts with a running world and no leftover unit.
    core->stopAnimation = false;
    e->gameObject()->SetActive(false);
    Destroy(u->gameObject());
    rt.Step();
  }
}

TEST_F(Infantry, ChargerStabsEverySecondFrameSlowingEachTimeAndRunsAtFullSpeedAgain3sAfterTheFirst) {
  EnemyUnit* e = Spawn("M1Bayonet");
  rt.Step();
  Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(30, 0, 0));
  // A stab takes 20, so 1000 health keeps the unit alive through both of them and leaves round
  // numbers to compare.
  u->health = u->maxHealth = 1000;
  e->units = {Ref<Unit>(u)};
  // It runs at the unit, then stabs: the frozen world stops the run, not the stab.
  rt.Run(2);
  const Vec3 ran = e->transform()->position();
  EXPECT_GT(ran.x, Waypoint(1, 0).x);
  EXPECT_FLOAT_EQ(u->health, 1000);
  // Five units is inside the stabbing reach of about 8.66, so the charger no longer has to run.
  u->transform()->setPosition(ran + Vec3(5, 0, 0));
  core->stopAnimation = true;
  const float full = e->speed;
  rt.Step();  // stab
  EXPECT_FLOAT_EQ(u->health, 980);
  // Each stab multiplies the current speed by 0.2, not the full speed: the first leaves 0.2 of it,
  // the second 0.2 * 0.2 = 0.04.
  EXPECT_NEAR(e->speed, full * 0.2f, 1e-4f);
  rt.Step();
  EXPECT_FLOAT_EQ(u->health, 980);
  rt.Step();
  EXPECT_FLOAT_EQ(u->health, 960);
  EXPECT_NEAR(e->speed, full * 0.04f, 1e-4f);
  EXPECT_EQ(e->transform()->position(), ran);
  Destroy(u->gameObject());  // the ring would bring it back
  // Two frames have passed since the first stab, so this ends about 2.93 s after it with the speed
  // still low. The next 0.15 s carries it to about 3.08 s, past the 3 s mark.
  rt.RunFor(2.9f);
  EXPECT_NEAR(e->speed, full * 0.04f, 1e-4f);
  rt.RunFor(0.15f);
  EXPECT_FLOAT_EQ(e->speed, e->staticspeed);
}

// ---- sniper ----------------------------------------------------------------

TEST_F(Infantry, SniperAimsExactlyAtAnyDistanceAndIgnoresHoldFire) {
  EnemyUnit* e = Spawn("Sniper");
  rt.Step();
  auto* s = Of<EnemySniperController>(e);
  core->stopFire = true;
  for (float far : {5.f, 40.f, 400.f}) {
    Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(far, 0, far / 3));
    e->target = u->gameObject();
    s->startFiring = true;
    // Each call spends one round, so the magazine is set again on every pass and has to read 2
    // afterwards.
    e->magazine = 3;
    s->InstantiadBullet();
    EXPECT_LT(AimError(s->bulletProjector.get(), u->transform()->position()), 0.05f) << far;
    EXPECT_EQ(e->magazine, 2);
  }
  // Engaged, it starts a shot even while the battle holds fire.
  Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(6, 0, 0));
  Engage(e, u);
  // With the elapsed time already at the fire rate a shot is due at once, and a single frame is
  // enough to see it start.
  s->fireElapsedTime = s->fireRate;
  rt.Step();
  EXPECT_TRUE(s->startFiring);
}

TEST_F(Infantry, ALandingSniperTouchesDownWithinHalfAUnitAndOneWithoutGroundIsGoneUnpaid) {
  Ground("EnemyPath", Vec3(0, 0, 0));
  // The path lies at height 0, so these are the heights above it: 0.5 still counts as touching
  // down, 0.51 does not.
  for (float height : {0.5f, 0.51f}) {
    EnemyUnit* e = Spawn("Sniper");
    rt.Step();
    // The reference is taken while the parachute still exists. Once the object is destroyed it
    // tests false, which is how the check below notices it.
    Ref<GameObject> chute = e->parachuteGO;
    // Spawn() hands the sniper over already placed, so both flags have to be turned back to put it
    // in the air again.
    e->SetPlaced(false);
    e->landing = true;
    e->transform()->setPosition(Vec3(0, height, 0));
    rt.Step();
    EXPECT_EQ(e->landing, height > 0.5f) << height;
    EXPECT_EQ(e->placed, height <= 0.5f);
    rt.Step();
    if (height <= 0.5f) EXPECT_FALSE(chute) << "the parachute is destroyed";
    e->gameObject()->SetActive(false);
  }
  const int before = money->money;
  EnemyUnit* e = Spawn("Sniper");
  rt.Step();
  Ref<GameObject> sniper(e->gameObject());
  e->landing = true;
  // This is far from the strip of path at the origin and just below height 0, so there is nothing
  // to land on. The sniper is destroyed rather than switched off, and the wallet stays as it was.
  e->transform()->setPosition(Vec3(300, -0.1f, 300));
  rt.Run(2);
  EXPECT_FALSE(sniper);
  EXPECT_EQ(money->money, before);
}

// ---- mortar crew and shell -----------------------------------------------------

struct Mortar : Infantry {
  EnemyUnit* e = nullptr;
  EnemyM2Controller* m = nullptr;
  void SetUp() override {
    Infantry::SetUp();
    e = Spawn("EnemyM2");
    e->mySpawnPoint = spawner->spawnPoints[0];
    // The spawn point is where the crew returns to. It is moved to the start of lane 1, which is
    // the origin, the same spot the crew is put on below.
    spawner->spawnPoints[0]->transform()->setPosition(Waypoint(1, 0));
    rt.Step();
    m = Of<EnemyM2Controller>(e);
    e->transform()->setPosition(Vec3(0, 0, 0));
  }
  // Offsets are measured from the crew, and the new unit replaces whatever target it had. The
  // caller destroys the unit if it must not linger.
  Unit* TargetAt(Vec3 offset) {
    Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + offset);
    e->target = u->gameObject();
    return u;
  }
};

TEST_F(Mortar, LaunchImpulseFollowsTheSquaredDistance) {
  const struct {
    Vec3 offset;
    float impulse;
  } cases[] = {{{std::sqrt(11000.1f), 0, 0}, 44}, {{100, 0, 0}, 41}, {{50, 0, 0}, 25}, {{40, 0, 20}, 20}};
  for (const auto& c : cases) {
    Unit* u = TargetAt(c.offset);
    m->InstantiadBullet();
    EXPECT_FLOAT_EQ(m->disToFire, c.impulse) << c.offset.x;
    // Resetting the count makes every case the first shell of a salvo. Otherwise the second case
    // would end the salvo and leave the crew waiting to pick up.
    m->fireCount = 0;
    Destroy(u->gameObject());
  }
}

TEST_F(Mortar, TheTwoShellsOfASalvoGoEitherSideOfTheTargetAndASalvoSurvivesALostTarget) {
  Unit* u = TargetAt({60, 0, 30});
  const Vec3 at = u->transform()->position();
  m->InstantiadBullet();
  // The crew itself turns to the aim point. The first shell goes 10 past the target in x, here to
  // (70, 0, 30), and the second 15 short of it, for the next target to (35, 0, -20).
  EXPECT_LT(math::Angle(e->transform()->forward(), at + Vec3(10, 0, 0) - e->transform()->position()), 0.01f);
  EXPECT_EQ(m->fireCount, 1);
  // Without a target the event fires nothing; the next target gets the second shell.
  e->target = nullptr;
  m->InstantiadBullet();
  EXPECT_EQ(m->fireCount, 1);
  Unit* next = TargetAt({50, 0, -20});
  m->InstantiadBullet();
  EXPECT_LT(math::Angle(e->transform()->forward(), next->transform()->position() - Vec3(15, 0, 0) -
                                                     e->transform()->position()),
            0.01f);
  // The second shell closes the salvo: the count returns to 0, the magazine is empty and the crew
  // waits to pick up the mortar.
  EXPECT_EQ(m->fireCount, 0);
  EXPECT_TRUE(m->waitToPickUp);
  EXPECT_EQ(e->magazine, 0);
}

TEST_F(Mortar, TheCrewWalksHomeAndLeavesUnpaid) {
  const int before = money->money;
  const int dead = spawner->deadArmored;
  m->GoBack();
  ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 5));
  // The bound is on the squared distance, so the crew may vanish up to about 1.41 units from its
  // spawn point.
  EXPECT_LE(math::SqrMagnitude(e->transform()->position() - Waypoint(1, 0)), 2.f);
  EXPECT_EQ(money->money, before);
  EXPECT_EQ(spawner->deadArmored, dead);
  EXPECT_FALSE(e->dead);
}

TEST_F(Mortar, TheCrewsShellForgetsThePlayersShooterAndHurtsUnitsInBandsWithTheCrewsPenetration) {
  Unit* shooter = MakeUnit(UnitWeapon::M2Mortar, Vec3(-50, 0, -50));
  auto* shell = pool->SpawnAs<M2MortarBullet>(ObjectPooler::Pooltype::UnitM2MortarBullet, "UnitM2MortarBullet",
                                              Vec3(0, 50, 0), Quat(1, 0, 0, 0));
  shell->SetUnitTag(shooter);
  // Switched off, the shell is free for the crew's shot to take. The assertion on activeSelf()
  // after that shot proves it is the same object, so its old shooter really had to be cleared.
  shell->gameObject()->SetActive(false);
  // With 100 damage the health lost reads directly as the percentage of each band.
  e->damage = 100;
  TargetAt({60, 0, 0});
  m->InstantiadBullet();
  ASSERT_TRUE(shell->gameObject()->activeSelf());
  EXPECT_FALSE(shell->UnitTag().fired());
  EXPECT_EQ(shell->SoldierTag().get(), e);
  EXPECT_EQ(shell->damage, 100);

  // Where it lands on placeable ground: 100 within 10, 50 within 14, 33 within 35.
  const Vec3 land(0, 0, -200);
  GameObject* ground = Ground("CanPlaceOn", land);
  // 10 and 35 lie exactly on band edges, and an edge belongs to the outer side: the unit at 10
  // loses 50, not 100, and the one at 35 loses nothing.
  const float distances[] = {9, 10, 12, 30, 35};
  const float taken[] = {100, 50, 50, 33, 0};
  std::vector<Unit*> units;
  for (float d : distances) units.push_back(MakeUnit(UnitWeapon::M1, land + Vec3(d, 0, 0)));
  shell->myRigidbody->isKinematic = true;
  shell->transform()->setPosition(land);
  shell->OnTriggerEnter(*ground->GetComponent<Collider>());
  for (size_t i = 0; i < units.size(); ++i) EXPECT_FLOAT_EQ(100 - units[i]->health, taken[i]) << distances[i];
  EXPECT_FALSE(shell->gameObject()->activeSelf());
}

TEST_F(Mortar, ACrewShellOnTheRoadHurtsTheEnemiesThereWithNoAttacker) {
  EnemyUnit* victim = Spawn("Walker", 2);
  rt.Step();
  TargetAt({60, 0, 0});
  m->InstantiadBullet();
  auto* shell = FindObjectOfType<M2MortarBullet>();
  ASSERT_TRUE(shell);
  const Vec3 land = victim->transform()->position() + Vec3(2, 0, 0);
  // The tag of the collider touched decides who is hurt: placeable ground makes the shell hurt
  // player units, the road makes it hurt enemies.
  GameObject* road = Ground("EnemyPath", land);
  shell->transform()->setPosition(land);
  shell->OnTriggerEnter(*road->GetComponent<Collider>());
  EXPECT_LT(victim->Health(), 100);
}

// ---- bazooka and rocket ----------------------------------------------------------

// Share of shots aimed true (exactly at the target) out of `n`, at `distance`.
template <class Controller>
float TrueShare(KindsFixture& f, EnemyUnit* e, Controller* c, float distance, Vec3 aimAbove, int n = 400) {
  Unit* u = f.MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(distance, 0, 0));
  e->target = u->gameObject();
  c->startFiring = true;
  int hits = 0;
  for (int i = 0; i < n; ++i) {
    // Refilled on each pass, because a shot spends a round and hundreds of shots would soon empty
    // the magazine.
    e->magazine = 5;
    c->InstantiadBullet();
    // The comparison adds 1 for a true shot and 0 for a stray one. `aimAbove` moves the expected
    // point, since close shots aim above the target's origin.
    hits += KindsFixture::AimError(c->bulletProjector.get(), u->transform()->position() + aimAbove) < 0.01f;
  }
  Destroy(u->gameObject());
  return static_cast<float>(hits) / static_cast<float>(n);
}

TEST_F(Infantry, BazookaAimsTrueNineInTenWithinTwoThirdsOfItsRangeAndFourInFiveBeyond) {
  EnemyUnit* e = Spawn("Bazooka");
  rt.Step();
  auto* b = Of<BazookaController>(e);
  const float R = e->GetRange();
  ASSERT_GT(R, 0);
  // Closer than a third of the range no shot strays, and the aim point is 2 above the unit's
  // origin. Farther out the rocket is aimed at the origin itself.
  EXPECT_FLOAT_EQ(TrueShare(*this, e, b, R / 3 - 0.5f, Vec3(0, 2, 0)), 1);
  // For 400 shots the standard deviation is about 0.015 at a share of 0.9 and 0.02 at 0.8, so both
  // tolerances allow three deviations or more.
  EXPECT_NEAR(TrueShare(*this, e, b, R / 2, Vec3(0)), 0.9f, 0.05f);
  EXPECT_NEAR(TrueShare(*this, e, b, R * 0.9f, Vec3(0)), 0.8f, 0.06f);
}

TEST_F(Infantry, ARocketAtTheFighterPlaneHomesWithPartOfTheDamageAndTheNextFliesStraight) {
  EnemyUnit* e = Spawn("Bazooka");
  rt.Step();
  auto* b = Of<BazookaController>(e);
  Unit* plane = MakeUnit(UnitWeapon::Plane01, e->transform()->position() + Vec3(20, 30, 0));
  e->target = plane->gameObject();
  b->startFiring = true;
  // The bounds start reversed so that the first rocket sets both. Over 200 rockets the damage
  // share has to stay within 0.6 to 0.99 and come close to either end.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200; ++i) {
    e->magazine = 5;
    b->InstantiadBullet();
    auto* r = FindObjectOfType<GRBazBullet>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->follow);
    EXPECT_EQ(r->target.get(), plane->transform());
    lo = std::min(lo, r->damage / e->damage);
    hi = std::max(hi, r->damage / e->damage);
  }
  EXPECT_GE(lo, 0.6f);
  EXPECT_LT(lo, 0.63f);
  EXPECT_LE(hi, 0.99f);
  EXPECT_GT(hi, 0.96f);
  Unit* rifleman = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(20, 0, 0));
  e->target = rifleman->gameObject();
  b->InstantiadBullet();
  auto* r = FindObjectOfType<GRBazBullet>();
  // A rocket at a ground unit must carry neither the homing flag nor the plane left from an
  // earlier shot, and it gets the full damage again.
  EXPECT_FALSE(r->follow);
  EXPECT_FALSE(r->target);
  EXPECT_FLOAT_EQ(r->damage, e->damage);
}

// ---- bicycle bomber ------------------------------------------------------------

TEST_F(Infantry, TheBicycleBlastHurtsByBandsPlacedOrNotAndSparesTheBase) {
  EnemyUnit* e = Spawn("Bicycle");
  rt.Step();
  auto* bike = Of<BicycleController>(e);
  const Vec3 at = e->transform()->position();
  const struct {
    float d;
    bool placed;
    float taken;
  } cases[] = {{5, true, 90}, {10, true, 45}, {15, false, 45}, {20, true, 30}, {30, true, 0}};
  std::vector<Unit*> units;
  for (const auto& c : cases) units.push_back(MakeUnit(UnitWeapon::M1, at + Vec3(0, 0, c.d), c.placed));
  const int health = core->realHealth();
  const int before = money->money;
  e->target = base;
  core->stopMove = true;  // it blows up where it stands
  rt.Step();
  for (size_t i = 0; i < units.size(); ++i) EXPECT_FLOAT_EQ(100 - units[i]->health, cases[i].taken) << cases[i].d;
  EXPECT_FALSE(e->gameObject()->activeSelf());
  // The bomber counts as dead after its own blast, yet the wallet does not change.
  EXPECT_TRUE(e->dead);
  EXPECT_EQ(core->realHealth(), health);
  EXPECT_EQ(money->money, before);
  EXPECT_EQ(bike->radious, 30);
}

}  // namespace
