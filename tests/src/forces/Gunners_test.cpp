// The SMG gunner, the machine gunner and the shotgun from their templates:
// accuracy bands, sight and the mega unit, latch orders, the shotgun's
// pellet fans, the machine-gun bullet's pierce and slow.
#include <algorithm>
#include <cmath>

#include "InfantryFixture.h"
#include "engine/animation/Animator.h"
#include "forces/M1Bullet.h"
#include "forces/MGBullet.h"
#include "forces/MGController.h"
#include "forces/SMGController.h"
#include "forces/ShotgunController.h"

using namespace engine;

namespace {

using GunnersTest = InfantryFixture;

// Builds gunners from their templates, gives them enemies directly through AddEnemy and checks
// what a few frames do to magazines, fields and bullets. Upgrade tests read the old values first,
// own the keys, then step, because latching happens as frames run. The machine-gun bullet tests
// hold a bullet still and call its trigger handler themselves, which fixes the order of contacts.
// The shotgun tests catch the pellets in the frame they leave. Pooled bullets outlive a round, so
// tests that repeat must switch them off or account for their return.
TEST_F(GunnersTest, SmgAndMgMeasureFromTheSphereRadiusAndMissTwoInFiveThenThreeInFive) {
  Unit* smg = Kind("Unit_SMG", {0, 0, 0});
  Unit* mg = Kind("Unit_Mg", {20, 0, 0});
  const float smgR = smg->rangeObject->GetComponent<SphereCollider>()->radius;
  const float mgR = mg->rangeObject->GetComponent<SphereCollider>()->radius;
  EXPECT_FLOAT_EQ(mg->GetComponent<MGController>()->RangeRadious(), mgR);
  struct Case {
    float share, v;
    bool misses;
  } cases[] = {{0.33f, 0, false},    {0.34f, 0.4f, true}, {0.34f, 0.41f, false}, {0.49f, 0.41f, false},
               {0.5f, 0.6f, true},   {0.5f, 0.61f, false}, {0.9f, 0.61f, false}};
  // Shares stand for fractions of the radius. Below a third even v = 0 hits; from there to a half,
  // v up to 0.4 misses; from a half on, v up to 0.6 misses. The values 0.41 and 0.61 sit just past
  // those limits, and 0.49 with 0.41 shows that the far band has not begun yet.
  for (const Case& c : cases) {
    EXPECT_EQ(combat::Misses(c.share * smgR, smgR, c.v, SMGController::accuracy), c.misses) << c.share;
    EXPECT_EQ(combat::Misses(c.share * mgR, mgR, c.v, MGController::accuracy), c.misses) << c.share;
  }
  // The sphere's radius, not twice it: R/3 of the SMG is a third of the radius.
  SMGController* control = smg->GetComponent<SMGController>();
  EXPECT_FLOAT_EQ(control->rangeRadious, smgR);
}

TEST_F(GunnersTest, AMegaSmgFiresAtATargetBehindAWallAndAnOrdinaryGunnerDoesNot) {
  for (const char* kind : {"Unit_SMG_Mega", "Unit_SMG"}) {
    Unit* u = Kind(kind, {0, 0, 0});
    // The wall stands halfway between the gunner and the enemy at z 10, blocking the straight line
    // of sight.
    GameObject* wall = Wall({0, 2, 5});
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 10});
    u->AddEnemy(e->gameObject());
    // Taken before any frame with the enemy known, so a single round fired shows as a smaller
    // count.
    const int full = u->magazine;
    Seconds(2);
    if (u->mega) EXPECT_LT(u->magazine, full) << kind;
    else EXPECT_EQ(u->magazine, full) << kind;
    EXPECT_EQ(u->GetComponent<SMGController>()->startFiring, u->mega) << kind;
    // The second gunner uses the same places, so the old wall and enemy must be gone before it is
    // made.
    for (GameObject* g : {u->gameObject(), wall, e->gameObject()}) Destroy(g);
    rt.Step();
  }
}

TEST_F(GunnersTest, TheSmgLatchesEveryOwnedKeyInOneFrameAndFillsFromItsTemplateMagazine) {
  Unit* u = Kind("Unit_SMG", {0, 0, 0});
  SMGController* c = u->GetComponent<SMGController>();
  EXPECT_EQ(u->magazine, 30) << "the template's Unit.magazine";
  const int cap = c->magazineCapacity;
  const float delay = c->relaodingDelay;
  const float radius = u->rangeObject->GetComponent<SphereCollider>()->radius;
  const int health = u->maxHealth;
  for (const char* k : {"SMGI0", "SMGI1", "SMGI2", "SMGI3"}) Own(k);
  // One step has to be enough for all four keys, unlike the shotgun, which takes one key a frame.
  rt.Step();
  EXPECT_TRUE(c->SMGI0 && c->SMGI1 && c->SMGI2 && c->SMGI3);
  EXPECT_EQ(c->magazineCapacity, cap + 15);
  EXPECT_FLOAT_EQ(c->relaodingDelay, delay * 0.7f);
  EXPECT_EQ(u->maxHealth, health + 20);
  EXPECT_FLOAT_EQ(u->rangeObject->GetComponent<SphereCollider>()->radius, radius * 1.3f);
  EXPECT_EQ(u->magazine, 30) << "the larger magazine comes at the next refill";
}

TEST_F(GunnersTest, MgLatchAndStartUpgrades) {
  Own("MGI4");
  Unit* u = Kind("Unit_Mg", {0, 0, 0});
  MGController* c = u->GetComponent<MGController>();
  // Both bonuses are cut to whole numbers separately: 150 x 0.25 = 37.5 adds 37, giving 187, and
  // 187 x 0.2 = 37.4 adds another 37, giving 224.
  const int raised = 150 + static_cast<int>(150 * 0.25f);
  EXPECT_EQ(u->maxHealth, raised + static_cast<int>(raised * 0.2f)) << "the placement's sandbag bonus on top";
  Own("MGI2");
  Seconds(2.3f);
  EXPECT_TRUE(c->Latched(2));
  EXPECT_FLOAT_EQ(c->relaodingDelay, 0);
  // "MGI3" gives 78 only to a gunner whose last child is no sphere.
  Own("MGI3");
  Unit* plain = MakeUnit(UnitWeapon::Mg, {30, 0, 0});
  GameObject* tail = GameObject::Create("Tail");
  // MakeUnit ends its children with the range sphere. Adding this plain object after it makes the
  // last child one without a sphere, the case in which 78 applies.
  tail->transform()->SetParent(plain->transform(), false);
  plain->gameObject()->AddComponent<MGController>();
  rt.Step();
  EXPECT_FLOAT_EQ(plain->GetComponent<MGController>()->RangeRadious(), 78);
}

TEST_F(GunnersTest, AnEmptyMgMagazineWithMGI2RefillsInTheFirstReloadStep) {
  Own("MGI2");
  Unit* u = Kind("Unit_Mg", {0, 0, 0});
  // Gives "MGI2" time to latch and bring the reload delay to 0; before that an empty magazine
  // would have to wait.
  Seconds(2.3f);
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 10});
  u->AddEnemy(e->gameObject());
  Frames(3);
  u->magazine = 0;
  rt.Step();
  EXPECT_EQ(u->magazine, u->GetComponent<MGController>()->magazineCapacity);
}

struct MgBulletTest : GunnersTest {
  MGBullet* Spawn(Unit* from, Vec3 at) {
    auto* b = pool->SpawnAs<MGBullet>(ObjectPooler::Pooltype::UnitMGBullet, "UnitMGBullet", at, Quat(1, 0, 0, 0));
    b->SetDamage(10);
    // With no speed the bullet stays at z 0, far from the enemies at 40 and beyond, so physics
    // adds no contacts to those the tests make by hand.
    b->SetSpeed(0);
    b->SetUnitTag(from);
    return b;
  }
};

TEST_F(MgBulletTest, WithMGI1EveryFlightPassesItsFirstEnemyAndStopsAtTheNext) {
  Own("MGI1");
  Unit* u = MakeUnit(UnitWeapon::Mg, {0, 0, 0});
  rt.Step();
  EnemyUnit* a = MakeEnemy(EnemyType::M1, {0, 0, 40});
  EnemyUnit* b = MakeEnemy(EnemyType::M1, {0, 0, 50});
  auto* ca = a->GetComponent<Collider>();
  auto* cb = b->GetComponent<Collider>();
  MGBullet* bullet = Spawn(u, {0, 2, 0});
  rt.Step();
  // Repeats with the same bullet, because the count of enemies passed must start again at each
  // spawn. A count carried over would stop the second flight at its first enemy.
  for (int flight = 0; flight < 3; ++flight) {
    bullet->OnTriggerEnter(*ca);
    EXPECT_TRUE(bullet->gameObject()->activeSelf()) << flight;
    bullet->OnTriggerEnter(*cb);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << flight;
    // The pool hands its bullets out round robin: this one comes back.
    MGBullet* again = nullptr;
    for (int i = 0; i < 200 && again != bullet; ++i) {
      again = Spawn(u, {0, 2, 0});
      // The other bullets are switched off at once, so the search leaves none of them active.
      if (again != bullet) again->gameObject()->SetActive(false);
    }
    ASSERT_EQ(again, bullet);
    EXPECT_EQ(bullet->BulletThrough(), 0);
  }
}

TEST_F(MgBulletTest, WithMGI2EveryHitSlowsAndABlockLeavesTheBulletFlying) {
  Own("MGI2");
  Unit* u = MakeUnit(UnitWeapon::Mg, {0, 0, 0});
  rt.Step();
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 40});
  MGBullet* bullet = Spawn(u, {0, 2, 0});
  bullet->SetSlowing(0.5f);
  rt.Step();
  GameObject* block = Wall({0, 2, 20});
  bullet->OnTriggerEnter(*block->GetComponent<Collider>());
  EXPECT_TRUE(bullet->gameObject()->activeSelf());
  // Read after the block and just before the hit. The enemy's own component is disabled, so the
  // bullet is what changes its speed.
  const float speed = e->speed;
  bullet->OnTriggerEnter(*e->GetComponent<Collider>());
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_NE(e->speed, speed) << "slowed";
}

struct ShotgunTest : GunnersTest {
  // The pellets of the soldier's first shot, taken in the frame they leave.
  std::vector<M1Bullet*> FirstShot(Unit* u) {
    std::vector<M1Bullet*> out;
    // Stops at the first frame with an active pellet, before the fan can spread or hit. It needs
    // no pellets left active from earlier, and returns an empty list if 240 frames bring no shot.
    for (int f = 0; f < 240 && out.empty(); ++f) {
      rt.Step();
      out = Active<M1Bullet>();
    }
    return out;
  }
  static float YawOff(M1Bullet* b, float base) {
    // Angles come back as 0 to 360, so a pellet 8 to the left of a base of 0 reads 352; the wrap
    // makes it -8. Rounding then removes float noise, so the yaws can be compared exactly.
    float d = b->transform()->eulerAngles().y - base;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return std::round(d);
  }
};

TEST_F(ShotgunTest, PelletFansCarryShareOfTheDamageAtTheirYaws) {
  struct Case {
    bool seven;
    int damage;
    std::vector<int> damages;
    std::vector<float> yaws;
  } cases[] = {{false, 10, {3, 3, 3, 3, 3, 3}, {-8, -8, 0, 0, 8, 8}},
               {true, 10, {2, 2, 2, 2, 3, 3, 3}, {-8, -4, -2, 0, 2, 4, 8}},
               {false, 2, {0, 0, 0, 0, 0, 0}, {-8, -8, 0, 0, 8, 8}}};
  // In the fan of six each pellet carries a whole-number third: 10 gives 3, and 2 gives 0, yet all
  // six still leave. The fan of seven mixes shares of 2 and 3.
  for (const Case& c : cases) {
    // Written directly rather than through Own, which can only set a key: the third case needs it
    // false again after the second made it true.
    upgrades->upgradesDic["ShotgunI4"] = c.seven;
    Unit* u = Kind("Unit_Shotgun", {0, 0, 0});
    u->damage = c.damage;
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 4});
    u->AddEnemy(e->gameObject());
    const int mag = u->magazine;
    std::vector<M1Bullet*> pellets = FirstShot(u);
    ASSERT_EQ(pellets.size(), c.damages.size()) << c.damage << " " << c.seven;
    EXPECT_EQ(u->magazine, mag - 1) << "one shot, one round";
    // The soldier may have turned towards the enemy, so the yaws are measured from the projector's
    // direction, not from the world axis.
    const float base = u->GetComponent<ShotgunController>()->bulletProjector->eulerAngles().y;
    std::vector<int> damages;
    std::vector<float> yaws;
    for (M1Bullet* b : pellets) {
      damages.push_back(b->damage);
      yaws.push_back(YawOff(b, base));
    }
    // The order in which the pool's pellets are found says nothing about the fan, so both lists
    // are sorted. They are sorted apart, so the test does not tie a share to a yaw.
    std::sort(damages.begin(), damages.end());
    std::sort(yaws.begin(), yaws.end());
    EXPECT_EQ(damages, c.damages);
    EXPECT_EQ(yaws, c.yaws);
    // Pellets still active here would be taken by FirstShot for the next soldier's shot.
    for (M1Bullet* b : pellets) b->gameObject()->SetActive(false);
    Destroy(u->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

TEST_F(ShotgunTest, LatchesI4BeforeI3AndTheReloadEventLeavesTheAnimatorRunning) {
  Unit* u = Kind("Unit_Shotgun", {0, 0, 0});
  auto* c = u->GetComponent<ShotgunController>();
  for (const char* k : {"ShotgunI3", "ShotgunI4"}) Own(k);
  // Both keys are owned already, so what latches in this one step shows the priority; the second
  // key needs a step of its own.
  rt.Step();
  EXPECT_TRUE(c->Latched(4));
  EXPECT_FALSE(c->Latched(3));
  rt.Step();
  EXPECT_TRUE(c->Latched(3));
  // Called directly, in place of the animation event that would trigger it.
  c->ReloadSound();
  EXPECT_TRUE(u->GetComponent<Animator>()->enabled());
}

}  // namespace
