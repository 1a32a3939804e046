// The enemy vehicles: cars and half-tracks, the tank and its shell, the
// armoured car and its bullet, the motorcycle, and the vehicle gunners.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ArmoredController.h"
#include "enemies/BazookaController.h"
#include "enemies/BigTank_MG.h"
#include "enemies/BigTank_MG_Range.h"
#include "enemies/EnemyArmoredBullet.h"
#include "enemies/EnemyCarController.h"
#include "enemies/EnemyMotorCucleArmored.h"
#include "enemies/EnemyMotorcycleController.h"
#include "enemies/EnemyTankController.h"
#include "enemies/TankBullet.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "forces/UpgradesManager.h"
#include "src/enemies/KindsFixture.h"

using namespace engine;

namespace {

// Spawns enemy vehicles, pushes them into the state under test by writing their fields, steps the
// runtime, and reads the outcome from the vehicle, its passengers, the units near it or the base.
// Vehicles and shells come from a pool that can hand the same object out again, so several loops
// switch a used vehicle off and step before the next case, and a field changed for one case is put
// back. After a spawn the tests step once before they take the controller or change fields. The
// tank tests start from one tank spawned in their own SetUp.
struct Vehicles : KindsFixture {
  void SetUp() override {
    KindsFixture::SetUp();
    Ground("EnemyPath", Vec3(50, 0, 0), Vec3(400, 1, 400));  // where passengers land
  }
  // Picks passengers by instance name, because the vehicles are EnemyUnits too and would be
  // counted with them. The order matters as well: the lane test compares entry i with the i-th
  // lane it expects.
  std::vector<EnemyUnit*> Passengers() {
    std::vector<EnemyUnit*> out;
    for (EnemyUnit* e : FindObjectsOfType<EnemyUnit>())
      if (e->gameObject()->name == "Rifleman(Clone)" || e->gameObject()->name == "Charger(Clone)") out.push_back(e);
    return out;
  }
  void DropPassengers() {
    for (EnemyUnit* p : Passengers()) Destroy(p->gameObject());
  }
  // An animator with the base's "Shoot" parameter, as the base's vehicle has.
  Animator* BaseGun() {
    GameObject* g = GameObject::Create("Vehicle");
    auto* a = g->AddComponent<Animator>();
    a->controller = "BaseGun";
    core->carAnim = a;
    return a;
  }
};

// ---- cars ----------------------------------------------------------------------

TEST_F(Vehicles, PassengersTakeTheLanesBelowTheCarsAndLandBesideIt) {
  // The passengers' lanes are the car's less one, two and three: 5 gives 4, 3, 2 and 33 gives 32,
  // 31, 30. A car on lane 2 keeps all three on lane 2. The sign of dz is the side they land on:
  // lower z for lanes 5 and 2, higher z for 33.
  const struct {
    int path;
    int lanes[3];
    float dz;
  } cases[] = {{5, {4, 3, 2}, -20}, {2, {2, 2, 2}, -20}, {33, {32, 31, 30}, 20}};
  core->stopMove = true;  // neither the car nor the landed passengers walk off
  for (const auto& c : cases) {
    EnemyUnit* car = Spawn("EnemyCar");
    rt.Step();
    auto* cc = Of<EnemyCarController>(car);
    const Vec3 at = car->transform()->position();
    cc->Explode(c.path, 6);
    rt.RunFor(0.8f);
    auto ps = Passengers();
    // The loop below reads three entries, so a wrong count has to end the test here.
    ASSERT_EQ(ps.size(), 3u) << c.path;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ps[i]->pathSelecter, c.lanes[i]) << c.path;
      EXPECT_TRUE(ps[i]->landing || ps[i]->placed);
      EXPECT_EQ(ps[i]->nameType, "M1Car");
      EXPECT_NEAR(ps[i]->transform()->position().z, at.z + c.dz, 0.01f);
      // They land 2, 4 and 6 units ahead of the car in x, so they do not stand inside one another.
      EXPECT_NEAR(ps[i]->transform()->position().x, at.x + 2.f * (i + 1), 0.01f);
    }
    DropPassengers();
    car->gameObject()->SetActive(false);
    // Lets the destroyed passengers go before the next case counts its own three.
    rt.Step();
  }
}

TEST_F(Vehicles, ACarWithoutPassengersIsGoneAtItsDeathAndItsBlastStillPlays) {
  for (int count : {0, 3}) {
    EnemyUnit* car = Spawn("EnemyCar");
    rt.Step();
    auto* cc = Of<EnemyCarController>(car);
    // The pool can hand this car out again with the field as the test left it, so its own value is
    // kept and put back after the checks.
    const int kept = cc->unitCount;
    cc->unitCount = count;
    car->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
    // No step comes between the damage and this check: an empty car goes inactive within the call,
    // while one with three passengers stays active to unload them.
    EXPECT_EQ(car->gameObject()->activeSelf(), count > 0);
    EXPECT_TRUE(GameObject::Find("Mark(Clone)"));
    cc->unitCount = kept;
    DropPassengers();
    car->gameObject()->SetActive(false);
    rt.Step();
  }
  // An empty list of passenger templates unloads nobody and charges nowhere.
  EnemyUnit* car = Spawn("EnemyCar");
  rt.Step();
  Of<EnemyCarController>(car)->units.clear();
  car->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
  rt.RunFor(1);
  EXPECT_FALSE(car->gameObject()->activeSelf());
  EXPECT_TRUE(Passengers().empty());
}

TEST_F(Vehicles, ADeadCarUnloadsAboutTenPassengersInItsFiveSecondsAtOneAndAHalf) {
  EnemyUnit* car = Spawn("EnemyCar");
  rt.Step();
  // Twenty is more than the car gets rid of before it goes, so the final count measures the time
  // it had and not the size of its load.
  Of<EnemyCarController>(car)->unitCount = 20;
  Time::setTimeScale(1.5f);
  car->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
  ASSERT_TRUE(StepUntil([&] { return !car->gameObject()->activeSelf(); }, 6));
  // Thirty more frames would show any passenger that still followed after the car went inactive.
  rt.Run(30);
  EXPECT_EQ(Passengers().size(), 10u);
}

TEST_F(Vehicles, ABayonetCarChargesTheBaseDeadOrAliveAndBlowsUpInside54Point77) {
  EnemyUnit* car = Spawn("EnemyCarBayonet");
  rt.Step();
  const Vec3 from = car->transform()->position();
  rt.RunFor(0.5f);
  EXPECT_GT(car->transform()->position().x, from.x);
  // Holds the field before the car is put down by hand, so that the distances worked out below are
  // the ones it is judged by.
  core->stopAnimation = true;
  const Vec3 b = base->transform()->position();
  // 50² + 20² + 10² = 3000, whose root is 54.77. The height counts too: x and z alone would give
  // 2600.
  car->transform()->setPosition(b + Vec3(50, 20, 10));  // 3000 away, squared
  rt.Run(3);
  EXPECT_FALSE(car->dead);
  // 2500 + 400 + 99 = 2999, just inside. The car lived at 3000, so the limit itself is still
  // outside.
  car->transform()->setPosition(b + Vec3(50, 20, std::sqrt(99.f)));
  rt.Step();
  EXPECT_TRUE(car->dead);
  // Its chargers jump out where it is, and the director counts them.
  rt.RunFor(0.5f);
  EXPECT_EQ(spawner->bayonet, 2);
  EXPECT_EQ(Passengers().size(), 2u);
}

TEST_F(Vehicles, OnItsLastLegACarBlowsUpOnlyWithNobodyInRange) {
  for (bool unitInRange : {true, false}) {
    EnemyUnit* car = Spawn("EnemyCar");
    rt.Step();
    car->magazine = 1;
    car->pathCount = 10;
    // Index 9 together with a pathCount of 10 puts the car on the leg to its tenth target without
    // driving it there.
    car->target = car->Targets()[9];
    // Filling the list by hand keeps the case independent of when a range trigger would notice the
    // unit.
    if (unitInRange) car->units = {Ref<Unit>(MakeUnit(UnitWeapon::M1, car->transform()->position() + Vec3(0, 0, 50)))};
    rt.Run(3);
    EXPECT_EQ(car->dead, !unitInRange);
    DropPassengers();
    car->gameObject()->SetActive(false);
    rt.Step();
  }
}

TEST_F(Vehicles, ACarRunsOverPlacedSoldiersButNotBicyclesOrUnplacedOnes) {
  EnemyUnit* car = Spawn("EnemyCar");
  rt.Step();
  const Vec3 at = car->transform()->position();
  // The three stand within half a unit of one spot ahead of the car, so it reaches them together
  // and only their kind and their placed flag can make the difference.
  Unit* soldier = MakeUnit(UnitWeapon::M1, at + Vec3(6, 0, 0));
  Unit* bicycle = MakeUnit(UnitWeapon::Bicycle, at + Vec3(6, 0, 0.5f));
  Unit* inHand = MakeUnit(UnitWeapon::M1, at + Vec3(6, 0, -0.5f), false);
  rt.RunFor(1.5f);
  EXPECT_TRUE(soldier->IsDead());
  EXPECT_FLOAT_EQ(bicycle->health, 100);
  EXPECT_FLOAT_EQ(inHand->health, 100);
}

// ---- tank ------------------------------------------------------------------------

struct Tank : Vehicles {
  EnemyUnit* e = nullptr;
  EnemyTankController* t = nullptr;
  void SetUp() override {
    Vehicles::SetUp();
    e = Spawn("Tank");
    rt.Step();
    t = Of<EnemyTankController>(e);
  }
  // The turret turned `degrees` away from the way to `u`.
  void TurretOff(Unit* u, float degrees) {
    const Vec3 full = u->transform()->position();
    // The unit's point is taken at the tank's own height, so a unit standing higher or lower adds
    // nothing to the angle.
    const Vec3 aim(full.x, e->transform()->position().y, full.z);
    const Vec3 to = math::Normalized(aim - t->Barrel->position());
    // This axis is at right angles to `to`, which makes the turn exactly `degrees`. For `to` = (1,
    // 0, 0) it is (0, 0, 1), so the turret tips up instead of swinging sideways.
    const Vec3 axis = math::Normalized(glm::cross(to, Vec3(0, 1, 0)));
    t->Barrel->setRotation(math::LookRotation(math::AngleAxis(degrees, axis) * to));
  }
};

TEST_F(Tank, StartsAShotOnlyWithItsTurretWithin12Degrees) {
  for (float degrees : {11.9f, 12.1f}) {
    Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(20, 0, 4));
    Engage(e, u);
    // One tank serves both passes, and the first, at 11.9 degrees, leaves this flag true. Without
    // the reset the pass at 12.1 would fail.
    t->startFiring = false;
    TurretOff(u, degrees);
    rt.Run(10);
    EXPECT_EQ(t->startFiring, degrees < 12) << degrees;
    Destroy(u->gameObject());
    rt.Step();
  }
}

TEST_F(Tank, ItsOneShellComesBack4sAfterTheShotWhateverTheReloadTime) {
  Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(20, 0, 4));
  Engage(e, u);
  t->startFiring = true;
  t->InstantiadBullet();
  EXPECT_EQ(e->magazine, 0);
  EXPECT_TRUE(t->fired);
  Engage(e, u);
  // Emptied after Engage, so that a shell found in the magazine later can only be the one that
  // came back.
  e->magazine = 0;
  // 3.9 s and then 0.2 s more pin the return between 3.9 and 4.1 s.
  rt.RunFor(3.9f);
  EXPECT_EQ(e->magazine, 0);
  rt.RunFor(0.2f);
  EXPECT_EQ(e->magazine, 1);
  EXPECT_FALSE(t->fired);
}

TEST_F(Tank, ItsShellHurtsPlacedUnitsByTheirDistanceInThreeBands) {
  auto* shell = pool->SpawnAs<TankBullet>(ObjectPooler::Pooltype::TankBullet, "Tank_shell", Vec3(0, 0, -100),
                                          Quat(1, 0, 0, 0));
  shell->damage = 60;
  // Without speed the shell stays where it spawned, and the distances in the table hold.
  shell->speed = 0;
  shell->soldierTag = e;
  const Vec3 c = shell->transform()->position();
  // Below 4 units the damage of 60 is taken whole, from 4 to below 6 it is halved to 30, and from
  // 6 it is a third, 20. Each lower edge belongs to the weaker band. 11.9 is still hurt and 12.4
  // is not. The last row is well inside but not placed, so it takes nothing.
  const struct {
    float d;
    bool placed;
    float taken;
  } cases[] = {{3.9f, true, 60}, {4, true, 30}, {5.9f, true, 30}, {6, true, 20}, {11.9f, true, 20},
               {12.4f, true, 0}, {2, false, 0}};
  std::vector<Unit*> units;
  for (const auto& k : cases) units.push_back(MakeUnit(UnitWeapon::M1, c + Vec3(k.d, 0, 0), k.placed));
  // Only the first unit is touched. The others are hurt by the blast, so they all have to exist
  // before this call.
  shell->OnTriggerEnter(*units[0]->GetComponent<Collider>());
  for (size_t i = 0; i < units.size(); ++i) EXPECT_FLOAT_EQ(100 - units[i]->health, cases[i].taken) << cases[i].d;
  EXPECT_FALSE(shell->gameObject()->activeSelf());
}

TEST_F(Tank, AFighterPlaneFirstInTheBlastSparesTheSoldiersAfterItAndTakesItWhole) {
  for (bool planeFirst : {true, false}) {
    auto* shell = pool->SpawnAs<TankBullet>(ObjectPooler::Pooltype::TankBullet, "Tank_shell", Vec3(0, 0, -100),
                                            Quat(1, 0, 0, 0));
    shell->damage = 60;
    shell->speed = 0;
    const Vec3 c = shell->transform()->position();
    // The order in which the units are made is the only difference between the two passes, and it
    // decides whom the blast reaches first.
    Unit* plane = planeFirst ? MakeUnit(UnitWeapon::Plane01, c + Vec3(11, -3, 0)) : nullptr;
    Unit* a = MakeUnit(UnitWeapon::M1, c + Vec3(1, -3, 0));
    Unit* b = MakeUnit(UnitWeapon::M1, c + Vec3(0, -3, 1));
    if (!planeFirst) plane = MakeUnit(UnitWeapon::Plane01, c + Vec3(11, -3, 0));
    plane->health = plane->maxHealth = 500;
    shell->OnTriggerEnter(*a->GetComponent<Collider>());
    // The plane is sqrt(11² + 3²) = 11.4 units away, where a soldier would lose 20, yet it loses
    // the full 60 in both orders: 500 to 440.
    EXPECT_FLOAT_EQ(plane->health, 440) << planeFirst;
    // Both soldiers are sqrt(10) = 3.2 units away, in the innermost band, and drop from 100 to 40
    // unless the plane was reached first.
    EXPECT_FLOAT_EQ(a->health, planeFirst ? 100 : 40);
    EXPECT_FLOAT_EQ(b->health, planeFirst ? 100 : 40);
    for (Unit* u : {plane, a, b}) Destroy(u->gameObject());
    rt.Step();
  }
}

TEST_F(Tank, AFighterPlaneWithSpitfireI2DodgesOnADrawAbove07) {
  GameObject* um = GameObject::Create("UpgradesManager");
  um->tag = "UpgradesManager";
  um->AddComponent<UpgradesManager>()->upgradesDic["SpitfireI2"] = true;
  // The draw the blast makes comes after the hit point's three.
  auto drawAfter = [](uint32_t seed) {
    Random::Seed(seed);
    for (int i = 0; i < 3; ++i) Random::Range(-5, 5);
    return Random::value();
  };
  // Looks for one seed whose fourth draw is from 0.69 to 0.7 and one whose draw is above 0.7 and
  // at most 0.71, so the two passes straddle the limit closely. Zero means not found yet, which is
  // why the search starts at seed 1.
  uint32_t justBelow = 0, justAbove = 0;
  for (uint32_t s = 1; s < 100000 && (!justBelow || !justAbove); ++s) {
    const float v = drawAfter(s);
    if (!justBelow && v >= 0.69f && v <= 0.7f) justBelow = s;
    if (!justAbove && v > 0.7f && v <= 0.71f) justAbove = s;
  }
  ASSERT_TRUE(justBelow && justAbove);
  for (uint32_t seed : {justBelow, justAbove}) {
    auto* shell = pool->SpawnAs<TankBullet>(ObjectPooler::Pooltype::TankBullet, "Tank_shell", Vec3(0, 0, -100),
                                            Quat(1, 0, 0, 0));
    shell->damage = 60;
    shell->speed = 0;
    Unit* plane = MakeUnit(UnitWeapon::Plane01, shell->transform()->position() + Vec3(3, -3, 0));
    // Seeded right before the hit, after the shell and the plane are made: any draw in between
    // would shift the sequence that drawAfter replayed.
    Random::Seed(seed);
    shell->OnTriggerEnter(*plane->GetComponent<Collider>());
    const bool dodged = seed == justAbove;
    EXPECT_FLOAT_EQ(plane->health, dodged ? 100 : 40) << seed;
    // A dodged shell flies on and stays active, so it is switched off by hand below.
    EXPECT_EQ(shell->gameObject()->activeSelf(), dodged);
    Destroy(plane->gameObject());
    shell->gameObject()->SetActive(false);
    rt.Step();
  }
}

TEST_F(Tank, AtItsLastWaypointItBlowsUpAndOnlyHoldTheLineCostsTheBase50) {
  for (Core::GameMode mode : {Core::GameMode::Normal, Core::GameMode::HoldTheLine}) {
    EnemyUnit* tank = Spawn("Tank");
    rt.Step();
    core->gameMode = mode;
    const int before = core->realHealth();
    // With the base as its target the tank is in the state of one that has passed its waypoints.
    tank->target = base;
    rt.Step();
    EXPECT_TRUE(tank->dead);
    // A tank that blows itself up here carries no reward.
    EXPECT_EQ(tank->moneyValue, 0);
    // The base's loss is read one step after the tank's death.
    rt.Step();
    EXPECT_EQ(before - core->realHealth(), mode == Core::GameMode::HoldTheLine ? 50 : 0);
    tank->gameObject()->SetActive(false);
  }
}

// ---- armoured car and gunners -----------------------------------------------------

TEST_F(Vehicles, ArmouredCarAimsTrueAllInItsInnerThirdHalfToHalfItsRangeAndOneInFiveBeyond) {
  EnemyUnit* e = Spawn("Armored");
  rt.Step();
  auto* a = Of<ArmoredController>(e);
  const float R = e->GetRange();
  // Fires 400 shots at one unit `d` away and returns the share whose projector points at it to
  // within 0.01. Each call makes and destroys its own unit, so the next distance starts without
  // the last target.
  auto share = [&](float d) {
    Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(d, 0, 0));
    e->target = u->gameObject();
    a->startFiring = true;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
      // Refilled before each shot, since 400 shots would otherwise run the magazine dry.
      e->magazine = 5;
      a->InstantiadBullet();
      hits += AimError(a->bulletProjector.get(), u->transform()->position()) < 0.01f;
    }
    Destroy(u->gameObject());
    return hits / 400.f;
  };
  EXPECT_FLOAT_EQ(share(R / 3 - 0.5f), 1);
  // With 400 shots a share of one half scatters by about 0.025 and one of a fifth by about 0.02,
  // so both tolerances are some two and a half times the scatter. Fewer shots would need wider
  // ones.
  EXPECT_NEAR(share(R * 0.4f), 0.5f, 0.06f);
  EXPECT_NEAR(share(R * 0.9f), 0.2f, 0.05f);
}

TEST_F(Vehicles, HoldFireStopsTheArmouredCarsShotsButNotTheBazookasAndItsBulletHitsOneUnit) {
  core->stopFire = true;
  EnemyUnit* car = Spawn("Armored", 1);
  EnemyUnit* baz = Spawn("Bazooka", 3);
  rt.Step();
  for (EnemyUnit* e : {car, baz}) {
    Unit* u = MakeUnit(UnitWeapon::M1, e->transform()->position() + Vec3(8, 0, 3));
    Engage(e, u);
    // Both have rounds and a target, so only the hold-fire order can keep one of them from
    // starting.
    e->magazine = 5;
  }
  rt.Run(3);
  EXPECT_FALSE(Of<ArmoredController>(car)->startFiring);
  EXPECT_TRUE(Of<BazookaController>(baz)->startFiring);

  auto* bullet = pool->SpawnAs<EnemyArmoredBullet>(ObjectPooler::Pooltype::EnemyArmoredBullet, "EnemyArmoredBullet",
                                                   Vec3(0, 0, -100), Quat(1, 0, 0, 0));
  bullet->damage = 7;
  bullet->soldierTag = car;
  Unit* first = MakeUnit(UnitWeapon::M1, Vec3(0, 0, -100));
  Unit* second = MakeUnit(UnitWeapon::M1, Vec3(0, 0, -100));
  bullet->OnTriggerEnter(*first->GetComponent<Collider>());
  bullet->OnTriggerEnter(*second->GetComponent<Collider>());  // a spent bullet's late contact
  EXPECT_FLOAT_EQ(first->health, 93);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

TEST_F(Vehicles, AMotorcycleAtItsLastWaypointCostsTheBase50OnlyInHoldTheLine) {
  Animator* gun = BaseGun();
  for (Core::GameMode mode : {Core::GameMode::Normal, Core::GameMode::HoldTheLine}) {
    EnemyUnit* m = Spawn("EnemyMotorCycle");
    rt.Step();
    core->gameMode = mode;
    const int before = core->realHealth();
    m->target = base;
    rt.Step();
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(before - core->realHealth(), mode == Core::GameMode::HoldTheLine ? 50 : 0);
    // The base's gun is told to shoot in the same step as the loss, and the flag is down again one
    // step later, so it has to be read here.
    EXPECT_EQ(gun->GetBool("Shoot"), mode == Core::GameMode::HoldTheLine);
    rt.Step();
    EXPECT_FALSE(gun->GetBool("Shoot"));
  }
}

TEST_F(Vehicles, AMotorcyclesGunnerFallsOffWithItAndSitsAgainInItsNextLife) {
  EnemyUnit* m = Spawn("EnemyMotorCycle");
  rt.Step();
  auto* g = m->GetComponentInChildren<EnemyMotorCucleArmored>();
  ASSERT_TRUE(g);
  m->TakeDamage(1000, 3, m->transform()->position() + Vec3(0, 0, -1), nullptr, 1000, true);
  rt.Step();
  EXPECT_TRUE(g->dead);
  // Off the motorcycle the gunner is handed to physics: no longer kinematic, and with a collider
  // of his own.
  EXPECT_FALSE(g->rb->isKinematic);
  EXPECT_TRUE(g->cc->enabled());
  m->gameObject()->SetActive(false);
  EnemyUnit* again = Spawn("EnemyMotorCycle");
  // The checks below use the old pointer `g`, which belongs to the new rider only if the pool
  // returned the same object.
  ASSERT_EQ(again, m);
  // Read without a step after the spawn, so the gunner has to be seated again as part of coming
  // out of the pool.
  EXPECT_FALSE(g->dead);
  EXPECT_TRUE(g->rb->isKinematic);
  EXPECT_FALSE(g->cc->enabled());
  EXPECT_NEAR(math::Distance(g->transform()->position(), m->transform()->position() + Vec3(0, 3.04f, 0.1f)), 0,
              1e-3f);
  Unit* u = MakeUnit(UnitWeapon::M1, m->transform()->position() + Vec3(5, 0, 0));
  m->units = {Ref<Unit>(u)};
  rt.Step();
  EXPECT_TRUE(g->anim->GetBool("Fire"));
}

TEST_F(Vehicles, TheGunnerDropsDeadAndDestroyedUnitsAndHoldsFireWithTheBattle) {
  EnemyUnit* m = Spawn("EnemyMotorCycle");
  rt.Step();
  // Keeps the motorcycle from driving up to the units set around it.
  core->stopMove = true;
  auto* g = m->GetComponentInChildren<EnemyMotorCucleArmored>();
  const Vec3 at = m->transform()->position();
  // Out of its range trigger, so that the list is only what the test puts there.
  Unit* dying = MakeUnit(UnitWeapon::M1, at + Vec3(60, 0, 0));
  Unit* next = MakeUnit(UnitWeapon::M1, at + Vec3(0, 0, 60));
  m->units = {Ref<Unit>(dying), Ref<Unit>(next)};
  dying->TakeDamage(1000, 0, Vec3(0), "Bullet", 0, Vec3(0));
  rt.Step();
  EXPECT_EQ(m->units.size(), 1u);
  EXPECT_TRUE(g->anim->GetBool("Fire"));
  rt.Step();
  // The step that drops the dead unit leaves one entry, and after the following step the gunner is
  // aimed at it.
  EXPECT_EQ(g->targeted.get(), next->transform());
  // A destroyed unit, unlike a dead one, leaves an empty reference in the list, and that has to be
  // dropped too.
  Destroy(next->gameObject());
  rt.Run(2);
  EXPECT_TRUE(m->units.empty());
  EXPECT_FALSE(g->anim->GetBool("Fire"));

  auto bullets = [] {
    int n = 0;
    // Idle pooled bullets are objects as well, so only the active ones count.
    for (auto* b : FindObjectsOfType<EnemyArmoredBullet>()) n += b->gameObject()->activeSelf();
    return n;
  };
  core->stopFire = true;
  g->InstantiadBullet();
  EXPECT_EQ(bullets(), 0);
  core->stopFire = false;
  g->InstantiadBullet();
  EXPECT_EQ(bullets(), 1);
}

TEST_F(Vehicles, TheBigTanksTurretListsPlacedUnitsLogsItsEnemyAndSitsAgainWhenReused) {
  EnemyUnit* t = Spawn("BigTank");
  rt.Step();
  EXPECT_TRUE(rt.LogContains("BigTank_MG: BigTank(Clone)"));
  auto* mg = t->GetComponentInChildren<BigTank_MG>();
  const Vec3 at = t->transform()->position();
  Unit* placed = MakeUnit(UnitWeapon::M1, at + Vec3(8, 0, 0));
  Unit* inHand = MakeUnit(UnitWeapon::M1, at + Vec3(0, 0, 8), false);
  rt.Run(3);
  // This unit already stands inside the range when it becomes placed, and it still stays off the
  // list.
  inHand->placed = true;
  rt.Run(3);
  ASSERT_EQ(mg->units.size(), 1u);
  EXPECT_EQ(mg->units[0].get(), placed);

  // A turret range whose parent carries no gunner lists and takes off nobody.
  auto* range = t->GetComponentInChildren<BigTank_MG_Range>();
  range->parent = t->gameObject();
  range->OnTriggerExit(*placed->GetComponent<Collider>());
  // Put back at once, because the turret is used again for the rest of the test.
  range->parent = mg->gameObject();
  EXPECT_EQ(mg->units.size(), 1u);

  t->TakeDamage(1000, 2, at, nullptr, 1000, true);
  rt.Step();
  EXPECT_TRUE(mg->dead);
  t->gameObject()->SetActive(false);
  EnemyUnit* again = Spawn("BigTank");
  ASSERT_EQ(again, t);
  // No step follows the spawn here either: the dead flag, the list and the body are reset as the
  // tank is reused.
  EXPECT_FALSE(mg->dead);
  EXPECT_TRUE(mg->units.empty());
  EXPECT_TRUE(mg->rb->isKinematic);
}

TEST_F(Vehicles, AGunnerWithoutItsEnemyDoesNothingAndSaysSoOnce) {
  GameObject* lone = GameObject::Create("LoneTurret");
  lone->AddComponent<BigTank_MG>();
  rt.Run(5);
  int reports = 0;
  for (const LogLine& l : rt.log()) reports += l.message.find("LoneTurret") != std::string::npos;
  // Five frames give one report, not one for each frame.
  EXPECT_EQ(reports, 1);
}

}  // namespace
