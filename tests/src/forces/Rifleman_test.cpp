// The rifleman from its template: the fire-control cycle with its magazine,
// reload and grenade, the accuracy range and its upgrades, the parachute
// landing, and the rifle bullet and grenade it fires.
#include "ForcesFixture.h"
#include "battle/ReSpawnFx.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "forces/Grenade.h"
#include "forces/M1Bullet.h"
#include "forces/M1Controller.h"

using namespace engine;

namespace {

// The tests run the real template through whole frames and judge it by what can be seen from
// outside: magazine, health, range and the objects that appear.
struct RiflemanTest : ForcesFixture {
  void ConfigureForces() override {
    for (const char* tag : {"Blood", "Hitmetal", "MuzzleFlash"}) AddMarkerPool(tag);
  }
  // Steps once before placing, so the unit has started by then. A test that must change the unit
  // before its first frame calls FromTemplate itself.
  Unit* Rifleman(Vec3 pos, float yaw = 0) {
    Unit* u = FromTemplate("Unit_M1", pos, yaw);
    rt.Step();
    u->SetPlaced(true);
    return u;
  }
  M1Controller* Control(Unit* u) { return u->GetComponent<M1Controller>(); }
  // The wall is 1 thick along x and 10 wide along z, so unrotated it blocks a line of sight that
  // runs along x.
  GameObject* Wall(Vec3 pos) {
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = "Block";
    wall->layer = LayerMask::NameToLayer("Obstacle");
    wall->transform()->setPosition(pos);
    wall->AddComponent<BoxCollider>()->setSize({1, 10, 10});
    return wall;
  }
  // The height y is that of the surface: the slab is 1 thick, so its centre lies half a unit
  // lower.
  GameObject* Ground(const std::string& tag, float y = 0) {
    GameObject* g = GameObject::Create("Ground");
    g->tag = tag;
    g->layer = LayerMask::NameToLayer("Ground");
    g->transform()->setPosition({0, y - 0.5f, 0});
    g->AddComponent<BoxCollider>()->setSize({200, 1, 200});
    return g;
  }
  // The search finds active objects only, so grenades resting in the pool are not counted.
  std::vector<Grenade*> ActiveGrenades() {
    std::vector<Grenade*> out;
    for (Grenade* g : FindObjectsOfType<Grenade>()) out.push_back(g);
    return out;
  }
};

TEST_F(RiflemanTest, ShootsAVisibleEnemyThroughItsAnimationAndReloads) {
  Unit* u = Rifleman({0, 0, 0});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 12});
  e->armor = 0;
  float before = HealthOf(*e);
  int reloads = 0, lastMag = u->magazine;
  for (int f = 0; f < 60 * 8; ++f) {
    rt.Step();
    // Shots only lower the magazine, so a rise from one frame to the next is a reload.
    if (u->magazine > lastMag) ++reloads;
    lastMag = u->magazine;
  }
  EXPECT_LT(HealthOf(*e), before - 20) << "more than one hit";
  EXPECT_GE(reloads, 1);
  EXPECT_TRUE(Control(u)->startFiring);
}

TEST_F(RiflemanTest, M1I2DoublesTheRefillOnTopOfDoubleMag) {
  Own("M1I2");
  Unit* u = FromTemplate("Unit_M1", {0, 0, 0});
  u->doubleMag = true;
  // Must be set before the first step, which fills the magazine from it: 8 doubled by doubleMag
  // gives 16. The refill doubles that again through M1I2, to 32.
  Control(u)->magazineCapacity = 8;
  rt.Step();
  EXPECT_EQ(u->magazine, 16);
  u->SetPlaced(true);
  u->magazine = 0;
  Seconds(1.6f);  // an empty magazine reloads even with no enemy about
  EXPECT_EQ(u->magazine, 32);
}

TEST_F(RiflemanTest, AnEmptyMagazineWaitsForAHiddenTargetToShowAgain) {
  Unit* u = Rifleman({0, 0, 0});
  MakeEnemy(EnemyType::M1, {0, 0, 14});
  GameObject* wall = Wall({0, 3, 7});
  // The quarter turn lays the wall's wide side across the z axis, halfway between the unit and the
  // enemy at 14.
  wall->transform()->setRotation(math::Euler(0, 90, 0));
  Frames(5);
  u->magazine = 0;
  // Longer than the 1.6 s in which the test above sees a reload finish, so a magazine still at 0
  // means that it is waiting.
  Seconds(3);
  EXPECT_EQ(u->magazine, 0);
  Destroy(wall);
  Seconds(2);
  EXPECT_GT(u->magazine, 0) << "reloaded once the target showed";
}

TEST_F(RiflemanTest, WhileFiringIsStoppedItAimsButNeverShoots) {
  // Set before the unit exists, so that there is no frame in which it could fire.
  core->stopFire = true;
  Unit* u = Rifleman({0, 0, 0});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {10, 0, 0});
  const float before = HealthOf(*e);
  Seconds(5);
  EXPECT_FLOAT_EQ(HealthOf(*e), before);
  EXPECT_FALSE(Control(u)->startFiring);
  // Five is the template's full magazine, so not one round was spent.
  EXPECT_EQ(u->magazine, 5);
  // The enemy stands on +x, which is a yaw of 90 degrees from the starting direction along +z.
  EXPECT_NEAR(u->transform()->eulerAngles().y, 90, 0.5) << "it turned to face the enemy";
}

// One grenade per empty magazine, thrown from the muzzle shifted by -6 on z,
// and a pooled grenade's last flight does not carry over.
TEST_F(RiflemanTest, M1I0ThrowsOneGrenadePerEmptyMagazine) {
  std::vector<Rigidbody*> thrown;
  // Sends grenades flying along x at 80 and then puts them away, so that the pool holds some with
  // an old flight to forget.
  for (int i = 0; i < 6; ++i) {
    Rigidbody* b = pool->SpawnUnitM1GrenadeFromPool("UnitM1Grenade", {0, 50, 0}, Quat(1, 0, 0, 0));
    b->setVelocity({80, 0, 0});
    thrown.push_back(b);
  }
  Frames(3);
  for (Rigidbody* b : thrown) b->gameObject()->SetActive(false);
  Own("M1I0");
  Unit* u = Rifleman({0, 0, 0});
  MakeEnemy(EnemyType::M1, {0, 0, 15});
  // A magazine of 2 empties quickly, which gives several cycles within the loop.
  Control(u)->magazineCapacity = 2;
  u->magazine = 2;
  int empties = 0, throws = 0, last = 0;
  for (int f = 0; f < 60 * 9; ++f) {
    // Read before the step, since the throw happens inside it.
    const Vec3 muzzle = Control(u)->bulletProjector->position();
    const int magBefore = u->magazine;
    rt.Step();
    const int active = static_cast<int>(ActiveGrenades().size());
    if (active > last) {
      ++throws;
      Grenade* g = ActiveGrenades().back();
      // The shift of 6 is along the world's z axis, not the rifleman's own.
      EXPECT_NEAR(math::Distance(g->transform()->position(), muzzle - Vec3(0, 0, 6)), 0, 0.01);
      Frames(3);
      // The enemy is straight ahead on z, so a new throw has hardly any speed along x. A velocity
      // kept from before would show up as about 80.
      EXPECT_LT(std::abs(g->GetComponent<Rigidbody>()->velocity().x), 5) << "the old velocity was kept";
    }
    last = active;
    if (magBefore > 0 && u->magazine == 0) ++empties;
  }
  // With a single empty magazine, one grenade per magazine could not be told from one grenade
  // ever.
  EXPECT_GE(empties, 2);
  EXPECT_EQ(throws, empties);
}

TEST_F(RiflemanTest, M1I1SetsTheAccuracyRangeTo1Point4TimesTheStartRangeAtTheNextShot) {
  Unit* u = FromTemplate("Unit_M1", {0, 0, 0});
  // The radius is changed before the first step, so that the unit starts with 10 as its range
  // sphere.
  u->transform()->GetChild(u->transform()->childCount() - 1)->gameObject()->GetComponent<SphereCollider>()->radius = 10;
  MakeUnit(UnitWeapon::Sniper, {3, 0, 0});
  rt.Step();
  u->SetPlaced(true);
  // The sniper's bonus gives three times the sphere's radius of 10.
  EXPECT_FLOAT_EQ(Control(u)->rangeRadious, 30) << "the sniper's neighbour bonus";
  Own("M1I1");
  MakeEnemy(EnemyType::M1, {0, 0, 8});
  // Waits for the first shot, which takes the magazine below 5, and gives up after 600 frames.
  for (int f = 0; f < 600 && u->magazine == 5; ++f) rt.Step();
  // The upgrade sets the range anew and ignores the sniper's bonus: the start range is 20, twice
  // the sphere, and 1.4 x 20 = 28. Building on 30 would give 42.
  EXPECT_FLOAT_EQ(Control(u)->rangeRadious, 28);
}

TEST_F(RiflemanTest, M1I3WidensTheRangeSphereOnceWithTheUpgradeVisualForAUnitPlacedLongEnough) {
  Unit* u = Rifleman({0, 0, 0});
  auto* sphere = u->transform()->GetChild(u->transform()->childCount() - 1)->gameObject()->GetComponent<SphereCollider>();
  // The upgrade waits for longPlaced, which has become true by 2.5 s after placement.
  Seconds(2.5f);
  ASSERT_TRUE(u->longPlaced);
  Own("M1I3");
  Frames(5);
  // The template's sphere of 20 grows by 1.3 to 26. Five frames pass with the upgrade owned, and a
  // second widening would already give 33.8.
  EXPECT_FLOAT_EQ(sphere->radius, 26);
  EXPECT_TRUE(Control(u)->M1I3);
  int visuals = 0;
  for (ReSpawnFx* fx : FindObjectsOfType<ReSpawnFx>()) visuals += fx->gameObject()->name == "fx_UpgradeEffect(Clone)";
  EXPECT_EQ(visuals, 1);
}

TEST_F(RiflemanTest, AParatrooperIsPlacedOnlyWhereUnitsMayStand) {
  struct Case {
    const char* groundTag;
    bool placed;
  } cases[] = {{"CanPlaceOn", true}, {"EnemyPath", true}, {"Untagged", false}};
  for (const Case& c : cases) {
    GameObject* ground = Ground(c.groundTag);
    // Dropped from 8 at 5 a second, it reaches the ground after 1.6 s, well within the 3 s of the
    // test.
    Unit* u = FromTemplate("Unit_M1_Para", {0, 8, 0});
    Seconds(3);
    EXPECT_EQ(u->placed, c.placed) << c.groundTag;
    EXPECT_EQ(u->landing, !c.placed) << c.groundTag;
    auto* range = u->transform()->GetChild(u->transform()->childCount() - 1)->gameObject();
    EXPECT_TRUE(range->activeSelf()) << "switched on while coming down";
    // The range object is active in every case, so the sphere's own enabled state is what tells a
    // placed unit from one still falling.
    EXPECT_EQ(range->GetComponent<SphereCollider>()->enabled(), c.placed) << c.groundTag;
    Animator* chute = u->parachuteGO->GetComponent<Animator>();
    EXPECT_EQ(chute->GetBool("Close"), c.placed) << c.groundTag;
    if (c.placed) EXPECT_NEAR(u->transform()->position().y, 0, 0.5) << c.groundTag;
    else EXPECT_LT(u->transform()->position().y, 8 - 5 * 2.9f) << "keeps going down at 5 a second";
    Destroy(u->gameObject());
    Destroy(ground);
    rt.Step();
  }
}

// Fires single bullets without the fire-control cycle, so path, damage and shooter are all known.
struct BulletTest : RiflemanTest {
  // Turns the bullet from one point towards the other and writes what a shooter would: damage 20,
  // speed 60 and the tag that carries the penetration.
  M1Bullet* Fire(Unit* shooter, Vec3 from, Vec3 to) {
    auto* b = pool->SpawnAs<M1Bullet>(ObjectPooler::Pooltype::UnitM1Bullet, "UnitM1Bullet", from,
                                      math::LookRotation(to - from));
    b->damage = 20;
    b->SetSpeed(60);
    b->SetUnitTag(shooter);
    return b;
  }
};

TEST_F(BulletTest, HitEffectsGoToTheBulletOnMetalAndToTheEnemyOtherwise) {
  Unit* shooter = MakeUnit(UnitWeapon::M1, {0, 0, 0});
  rt.Step();
  // Each row names a different effect, so one left over from an earlier case cannot be mistaken
  // for the next.
  struct Case {
    EnemyType type;
    const char* effect;
    bool atBullet;
  } cases[] = {{EnemyType::Motorcycle, "Hitmetal(Clone)", true},
               {EnemyType::Car, "fx_Bofors40mmEx01(Clone)", false},
               {EnemyType::M1, "Blood(Clone)", false}};
  for (const Case& c : cases) {
    EnemyUnit* e = MakeEnemy(c.type, {0, 0, 20});
    M1Bullet* b = Fire(shooter, {0, 2, 0}, {0, 2, 20});
    for (int f = 0; f < 120 && b->gameObject()->activeSelf(); ++f) rt.Step();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    GameObject* fx = GameObject::Find(c.effect);
    ASSERT_NE(fx, nullptr) << c.effect;
    // The bullet flies at height 2 and the enemy's origin is on the ground. An effect at the
    // bullet is therefore well away from that origin, and one at the enemy lies on it.
    const float toEnemy = math::Distance(fx->transform()->position(), e->transform()->position());
    if (c.atBullet) EXPECT_GT(toEnemy, 0.5f) << c.effect;
    else EXPECT_LT(toEnemy, 0.01f) << c.effect;
    Destroy(e->gameObject());
    rt.Step();
  }
}

TEST_F(BulletTest, ABulletWhoseShooterIsGoneStillHitsWithTheShootersPenetration) {
  Unit* shooter = MakeUnit(UnitWeapon::M1, {0, 0, 0});
  shooter->armorPenetration = 5;
  rt.Step();
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 25});
  e->armor = 5;
  const float before = HealthOf(*e);
  M1Bullet* b = Fire(shooter, {0, 2, 0}, {0, 2, 25});
  // The bullet still has 25 to fly, so the shooter is gone long before the hit.
  Destroy(shooter->gameObject());
  for (int f = 0; f < 120 && b->gameObject()->activeSelf(); ++f) rt.Step();
  // Penetration 5 cancels armour 5 and the full 20 goes through. If it were lost with the shooter,
  // only 15 would.
  EXPECT_FLOAT_EQ(HealthOf(*e), before - 20);
}

TEST_F(BulletTest, AGrenadeOnThePathHitsInThreeBandsAndOnOtherGroundLiesStill) {
  struct Case {
    const char* groundTag;
    bool goesOff;
  } cases[] = {{"CanPlaceOn", false}, {"EnemyPath", true}};
  for (const Case& c : cases) {
    GameObject* ground = Ground(c.groundTag);
    std::vector<std::pair<EnemyUnit*, float>> enemies;  // distance from the blast
    for (float d : {2.f, 4.f, 8.f, 10.f}) enemies.push_back({MakeEnemy(EnemyType::M1, {d, 0, 0}), d});
    std::vector<float> before;
    for (auto& [e, d] : enemies) before.push_back(HealthOf(*e));
    // Let go at rest above the origin, the grenade falls straight down, so each enemy's x is its
    // distance from the blast.
    Rigidbody* body = pool->SpawnUnitM1GrenadeFromPool("UnitM1Grenade", {0, 1.5f, 0}, Quat(1, 0, 0, 0));
    body->setVelocity(Vec3(0));
    Grenade* g = body->GetComponent<Grenade>();
    g->damage = 45;
    g->radious = 9;
    Seconds(1.5f);
    // Radius 9 gives bands ending at 3, 4.5 and 9, with all, half and a third of the damage of 45.
    // The enemy at 10 is out of reach.
    const float full[] = {45, 22.5f, 15, 0};
    for (size_t i = 0; i < enemies.size(); ++i)
      EXPECT_FLOAT_EQ(before[i] - HealthOf(*enemies[i].first), c.goesOff ? full[i] : 0)
          << c.groundTag << ", enemy " << enemies[i].second << " away";
    EXPECT_EQ(g->gameObject()->activeSelf(), !c.goesOff) << c.groundTag;
    for (auto& [e, d] : enemies) Destroy(e->gameObject());
    Destroy(ground);
    // A grenade that did not go off is still active and would otherwise lie in the next case's
    // ground.
    g->gameObject()->SetActive(false);
    rt.Step();
  }
}

}  // namespace
