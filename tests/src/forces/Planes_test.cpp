// The fighter plane's two flight controllers, their shared upgrades and
// pairs of shells, its count in the unit bar, and the field cannon's first
// trigger.
#include "ForcesFixture.h"
#include "battle/MoneySystem.h"
#include "forces/CanonController.h"
#include "forces/CanonTrigger.h"
#include "forces/FighterController.h"
#include "forces/Plane01Bullet.h"
#include "forces/Plane01Controller.h"
#include "forces/PlaneFlight.h"
#include "forces/PlaneSpawner.h"

using namespace engine;

namespace {

// Builds planes by hand with either controller, so that one test can hold both to the same upgrade
// rules.
struct PlaneTest : ForcesFixture {
  void ConfigureForces() override {
    for (const char* tag : {"MuzzleFlash", "BazookaExplosion", "Plane01Explosion"}) AddMarkerPool(tag);
    // A shell pool of plain shells.
    GameObject* shell = GameObject::Create("Shell");
    shell->AddComponent<Plane01Bullet>();
    // The shell is only the model for the pool's copies, so it is kept inactive. The 20 copies
    // cover a full attack of nine pairs, which is 18 shells.
    shell->SetActive(false);
    pool->pools.push_back({"UnitPlane01Bullet", shell, ObjectPooler::Pooltype::UnitPlane01Bullet, 20});
  }
  // Works for both controllers because each has the two projector fields. Both point at the
  // plane's own transform, so shells start at the plane itself. Health is set along with its
  // maximum, so the plane starts undamaged.
  template <class C>
  C* Plane(Vec3 at, int health = 90) {
    Unit* u = MakeUnit(UnitWeapon::Plane01, at, 5);
    u->maxHealth = health;
    u->health = static_cast<float>(health);
    C* c = u->gameObject()->AddComponent<C>();
    c->bulletProjector01 = u->transform();
    c->bulletProjector02 = u->transform();
    return c;
  }
};

TEST_F(PlaneTest, BothControllersLatchHealthThenTheShorterSearchAtOneKeyAFrame) {
  Own("SpitfireI1");
  Own("SpitfireI3");
  auto* a = Plane<Plane01Controller>({0, 90, 0});
  auto* b = Plane<FighterController>({30, 90, 0});
  a->timeToFire = b->timeToFire = 4;
  rt.Step();
  for (Unit* u : {a->GetComponent<Unit>(), b->GetComponent<Unit>()}) {
    // A quarter more than 90 is 112.5, cut to 112.
    EXPECT_EQ(u->maxHealth, 112);
    EXPECT_FLOAT_EQ(u->health, 112) << "healed by the 22 it gained";
  }
  EXPECT_FLOAT_EQ(a->timeToFire, 4) << "one key a frame";
  // The second frame takes the second key and halves the search time from 4 to 2.
  rt.Step();
  EXPECT_FLOAT_EQ(a->timeToFire, 2);
  EXPECT_FLOAT_EQ(b->timeToFire, 2);
}

// On its attack run the plane fires below height 70.7 and breaks off to
// climb below 50, keeping its target; an attack is at most nine pairs.
TEST_F(PlaneTest, TheFirstControllerFiresAtSixtyBreaksOffAtFortyFiveAndStopsAtNinePairs) {
  // The heights lie on either side of the break-off height of 50, and both are below the firing
  // height.
  struct Case {
    float height;
    bool fires;
  } cases[] = {{60, true}, {45, false}};
  for (const Case& c : cases) {
    auto* p = Plane<Plane01Controller>({0, c.height, 0});
    // Without speed the case's height decides the outcome, not the flight. At 0.05 s a pair, nine
    // pairs fit easily into the 60 steps of 0.02 s below.
    p->speed = 0;
    p->fireRate = 0.05f;
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 30});
    rt.Step();
    // The attack state is written by hand after the first step, which skips the search for a
    // target.
    p->myTarget = e->transform();
    p->readyToFire = true;
    p->Fired = true;
    int pairs = 0, most = 0;
    for (int f = 0; f < 60; ++f) {
      rt.Step(0.02f);
      if (p->firedBullet > 0) pairs = std::max(pairs, p->firedBullet);
      // Keeps the highest count seen, because the counter need not still stand at nine when the
      // loop ends.
      most = std::max(most, p->firedBullet);
    }
    if (c.fires) {
      EXPECT_EQ(most, 9) << "nine pairs, then the attack ends";
    } else {
      EXPECT_EQ(most, 0);
      EXPECT_FALSE(p->readyToFire);
      ASSERT_TRUE(p->myTarget) << "keeps its target while it climbs";
    }
    Destroy(p->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

TEST_F(PlaneTest, TheFighterTakesNoTargetWithinAboutOneHundredEightySevenOfItself) {
  // The two distances bracket the limit. Plane and enemy share height 100, so the distance is the
  // z offset alone.
  struct Case {
    float distance;
    bool taken;
  } cases[] = {{186, false}, {188, true}};
  for (const Case& c : cases) {
    auto* p = Plane<FighterController>({0, 100, 0});
    // A range of 400 covers both cases, so only the minimum distance can refuse the nearer enemy.
    p->RangeRadious = 400;
    p->timeToFire = 0;
    p->timeElaped = 1;
    p->flySpeed = 0;
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 100, c.distance}, 1);
    rt.Step();
    rt.Step();
    EXPECT_EQ(static_cast<bool>(p->myTarget), c.taken) << c.distance;
    Destroy(p->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

TEST_F(PlaneTest, ABoughtPlaneWaitsForTheFlyInAndCountsOnceUntilItsEnd) {
  GameObject* plane = MakeUnit(UnitWeapon::Plane01, {0, 0, 0})->gameObject();
  plane->GetComponent<Unit>()->staticUnitPrice = plane->GetComponent<Unit>()->unitPrice = 10;
  // The plane to be bought is inactive, and the copy made from it stays so until the fly-in
  // enables it.
  plane->SetActive(false);
  GameObject* flyIn = GameObject::Create("FlyIn");
  flyIn->AddComponent<PlaneFlight>();
  GameObject* spawner = GameObject::Create("PlaneSpawner");
  auto* ps = spawner->AddComponent<PlaneSpawner>();
  ps->t = flyIn;
  bar->ps = ps;
  if (auto* money = FindObjectOfType<MoneySystem>()) money->money = 1000;
  rt.Step();
  bar->InstantiateUnit(plane->GetComponent<Unit>());
  ASSERT_TRUE(ps->mainPlane);
  GameObject* bought = ps->mainPlane.get();
  EXPECT_FALSE(bought->activeSelf());
  EXPECT_EQ(bar->spitfireCounter, 1);
  GameObject* copy = GameObject::Find("FlyIn(Clone)");
  ASSERT_NE(copy, nullptr);
  // Called by hand in place of the end of the fly-in; this is what switches the bought plane on.
  copy->GetComponent<PlaneFlight>()->EnablePlane();
  EXPECT_TRUE(bought->activeSelf());
  Unit* u = bought->GetComponent<Unit>();
  rt.Step();
  // Death gives the place in the count back. Destroying the object afterwards must not do it
  // again, or the counter would read -1.
  u->TakeDamage(1000, 0, Vec3(0), "Explosion", 0, Vec3(0));
  EXPECT_EQ(bar->spitfireCounter, 0);
  Destroy(bought);
  rt.Step();
  EXPECT_EQ(bar->spitfireCounter, 0) << "its end after its death takes nothing more";
}

TEST_F(PlaneTest, ACannonPlacedBesideAVisibleEnemyTriggersAFifthOfASecondLater) {
  Unit* u = MakeUnit(UnitWeapon::Canon, {0, 0, 0}, 20);
  u->fireRate = 2;
  u->magazine = 3;
  GameObject* relay = GameObject::Create("Relay");
  relay->transform()->SetParent(u->transform(), false);
  // Puts the relay at index 0, so the child that was last keeps its place at the end.
  relay->transform()->SetAsFirstSibling();
  auto* trigger = relay->AddComponent<CanonTrigger>();
  u->gameObject()->AddComponent<CanonController>();
  MakeEnemy(EnemyType::M1, {0, 0, 10});
  rt.Step(0.02f);
  u->SetPlaced(true);
  u->rangeObject->SetActive(true);
  // Stays at -1 if the trigger never rises within the 50 steps, one second in all, and the check
  // below then fails.
  float raised = -1;
  for (int f = 1; f <= 50 && raised < 0; ++f) {
    rt.Step(0.02f);
    if (trigger->fire) raised = f * 0.02f;
  }
  // The tolerance admits the steps from 0.18 s to 0.26 s, frames 9 to 13. The fire rate of 2 set
  // above plays no part in this first trigger.
  EXPECT_NEAR(raised, 0.22f, 0.045f) << "the target is taken one frame, the timer runs out 0.2 s after placement";
}

}  // namespace
