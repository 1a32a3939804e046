// The mortar and the grenade launcher: their impulse table, the armoured
// car taken first, the 50-unit drop and the launcher's clip-only refill;
// and the half-track's staged upgrades, its riders at its death and its wreck.
#include "ForcesFixture.h"
#include "enemies/ArmoredController.h"
#include "engine/physics/BoxCollider.h"
#include "forces/GrenadeLuncherController.h"
#include "forces/M2MortarBullet.h"
#include "forces/M2MortarController.h"
#include "forces/M3_HalfTrackController.h"

using namespace engine;

namespace {

// The argument is a squared distance, so 2500 means 50 units. A row's upper bound belongs to that
// row: 2000 still gives 20 and 2000.5 gives 25. The last row has no end, so 1e6, which is 1000
// units, still gives 44.
TEST(MortarImpulse, FirstRowThatHoldsBySquaredDistance) {
  struct Case {
    float s, impulse;
  } cases[] = {{100, 20},   {2000, 20}, {2000.5f, 25}, {2500, 25},  {2500.5f, 28}, {3100.5f, 32},
               {4500.5f, 35}, {6100.5f, 38}, {8000.5f, 41}, {11000, 41}, {11000.5f, 44}, {1e6f, 44}};
  for (const Case& c : cases) EXPECT_EQ(M2MortarController::ImpulseFor(c.s), c.impulse) << c.s;
}

// Battle for both lobbing weapons. One plain shell serves as the template of both bullet pools,
// and it stays inactive so that only pooled copies take part.
struct LobTest : ForcesFixture {
  void ConfigureForces() override {
    AddMarkerPool("MortarMuzzle");
    AddMarkerPool("BombExplosion");
    GameObject* shell = GameObject::Create("Shell");
    shell->AddComponent<SphereCollider>()->isTrigger = true;
    shell->AddComponent<Rigidbody>()->useGravity = false;
    shell->AddComponent<M2MortarBullet>();
    shell->SetActive(false);
    pool->pools.push_back({"UnitM2MortarBullet", shell, ObjectPooler::Pooltype::UnitM2MortarBullet, 6});
    pool->pools.push_back({"UnitM7Bullet", shell, ObjectPooler::Pooltype::UnitM2MortarBullet, 6});
  }
  // Builds a placed weapon of either controller type at the origin. The barrel is made the first
  // child and is also handed over as the projector. The frame before SetPlaced lets the unit and
  // its controller start with the barrel and capacity already set.
  template <class C>
  C* Lobber(UnitWeapon kind, int capacity = 3) {
    Unit* u = MakeUnit(kind, {0, 0, 0}, 70);
    u->fireRate = 0.1f;
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetParent(u->transform(), false);
    barrel->transform()->SetAsFirstSibling();
    barrel->transform()->setLocalPosition({0, 1, 0});
    C* c = u->gameObject()->AddComponent<C>();
    c->bulletProjector = barrel->transform();
    c->magazineCapacity = capacity;
    rt.Step();
    u->SetPlaced(true);
    u->rangeObject->SetActive(true);
    return c;
  }
};

// Pins the edge of the drop rule: at exactly 50 the enemy leaves the list, at 50.01 it stays
// listed and remains the target.
TEST_F(LobTest, AnEnemyShotAtWithinFiftyLeavesTheListOneAtFiftyAndABitStays) {
  struct Case {
    float distance;
    bool dropped;
  } cases[] = {{50, true}, {50.01f, false}};
  for (const Case& c : cases) {
    auto* m = Lobber<M2MortarController>(UnitWeapon::M2Mortar);
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {c.distance, 0, 0}, 2);
    Unit* u = m->GetComponent<Unit>();
    bool listed = false, gone = false;
    for (int f = 0; f < 30; ++f) {
      rt.Step(0.02f);
      // The list is also empty before the enemy is first noticed, so an empty list counts as a
      // drop only after the enemy has been seen in it.
      listed |= !u->enemies.empty();
      gone |= listed && u->enemies.empty();
    }
    ASSERT_TRUE(listed) << c.distance;
    EXPECT_EQ(gone, c.dropped) << c.distance;
    if (!c.dropped) EXPECT_TRUE(m->myTarget);
    // The next pass puts its weapon at the origin too, so this pair has to be gone first or the
    // old enemy could be listed again.
    Destroy(u->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

// The car is about 61 units away and the other enemy only 10, so choosing by distance would pick
// the wrong one.
TEST_F(LobTest, BothTakeAnEnemyArmouredCarBeforeANearerEnemyUnseen) {
  auto* m = Lobber<M2MortarController>(UnitWeapon::M2Mortar);
  auto* l = Lobber<GrenadeLuncherController>(UnitWeapon::M7);
  MakeEnemy(EnemyType::M1, {10, 0, 0}, 2);
  EnemyUnit* car = MakeEnemy(EnemyType::Car, {60, 0, 10}, 2);
  car->gameObject()->AddComponent<ArmoredController>();
  // A wall between them and the car: neither needs to see it.
  GameObject* wall = GameObject::Create("Wall");
  // The straight line from the weapons to the car crosses x = 30 at z = 5, the middle of this
  // wall. The nearer enemy stands in front of it, in plain view, so a sight check would also favor
  // that one.
  wall->layer = LayerMask::NameToLayer("Obstacle");
  wall->transform()->setPosition({30, 0, 5});
  wall->AddComponent<BoxCollider>()->size = {2, 20, 40};
  Frames(10);
  ASSERT_TRUE(m->myTarget);
  ASSERT_TRUE(l->myTarget);
  EXPECT_EQ(m->myTarget->gameObject(), car->gameObject());
  EXPECT_EQ(l->myTarget->gameObject(), car->gameObject());
}

// With a capacity of one, a single grenade empties the magazine. The 200 frames of 0.02 seconds
// give a timer 4 seconds to refill it, and only the direct call to FillMagazine may bring the
// round back.
TEST_F(LobTest, ALauncherOfCapacityOneWaitsForItsReloadClipForEveryGrenade) {
  auto* l = Lobber<GrenadeLuncherController>(UnitWeapon::M7, 1);
  Unit* u = l->GetComponent<Unit>();
  MakeEnemy(EnemyType::M1, {60, 0, 0}, 2);
  Frames(10, 0.02f);
  ASSERT_TRUE(l->myTarget);
  l->InstantiadBullet();
  EXPECT_EQ(u->magazine, 0);
  Frames(200, 0.02f);
  EXPECT_EQ(u->magazine, 0) << "no timer refills it";
  l->FillMagazine();
  EXPECT_EQ(u->magazine, 1);
}

// Battle for the half-track, with marker pools for the effects it uses in these tests.
struct HalfTrackTest : ForcesFixture {
  void ConfigureForces() override {
    for (const char* tag : {"TrackFire", "BazookaExplosion", "Disolve"}) AddMarkerPool(tag);
  }
  // Builds a placed half-track with three riders. The drop point sits 2.1 above its origin and
  // doubles as the place of the death fire.
  M3_HalfTrackController* HalfTrack(Vec3 at = {0, 0, 0}) {
    Unit* u = MakeUnit(UnitWeapon::M3HalfTrack, at, 30);
    auto* c = u->gameObject()->AddComponent<M3_HalfTrackController>();
    GameObject* drop = GameObject::Create("DropPos");
    drop->transform()->SetParent(u->transform(), false);
    drop->transform()->SetAsFirstSibling();
    drop->transform()->setLocalPosition({0, 2.1f, 0});
    c->dropPos = drop->transform();
    c->deathFirePos = drop->transform();
    for (int k = 0; k < 3; ++k) {
      Unit* rider = MakeUnit(UnitWeapon::M1, at + Vec3(k, 2, 0));
      rider->transform()->SetParent(u->transform(), true);
      // Each rider goes to the front of the children, so they end up in reverse order with the
      // drop point behind them. The order of insideSoldiers is still that of creation.
      rider->transform()->SetAsFirstSibling();
      GameObject* figure = GameObject::Create("Figure");
      figure->transform()->SetParent(rider->transform(), false);
      // The list holds the riders' figures, not the riders, so a rider's Unit is reached through
      // the figure's parent.
      c->insideSoldiers.emplace_back(figure);
    }
    rt.Step();
    u->SetPlaced(true);
    return c;
  }
};

// I3 and I4 are owned first and must change nothing until I2 has swapped the riders. The fire rate
// is then checked one frame after the swap.
TEST_F(HalfTrackTest, LaterStagesWaitForTheBazookaSwap) {
  Own("M3HalfTrackI3");
  Own("M3HalfTrackI4");
  auto* ht = HalfTrack();
  Unit* u = ht->GetComponent<Unit>();
  const float rate = u->fireRate;
  Frames(5);
  EXPECT_FLOAT_EQ(u->fireRate, rate) << "nothing without M3HalfTrackI2";
  GameObject* baz = GameObject::Create("BazookaTemplate");
  baz->AddComponent<Unit>()->unitWeapon = UnitWeapon::Bazooka;
  // The swap fills insideSoldiers with the last child of each new soldier, so the template needs a
  // child that can be told by its name.
  GameObject::Create("Last")->transform()->SetParent(baz->transform(), false);
  ht->bazookaUnit = baz;
  bar->battlefieldUnitNumb = 4;
  Own("M3HalfTrackI2");
  rt.Step();
  // Both halves of the swap must be counted: missing the deaths would leave 7, missing the
  // arrivals would leave 1.
  EXPECT_EQ(bar->battlefieldUnitNumb, 4 + 3 - 3) << "three riders die as three bazooka soldiers come";
  for (auto& s : ht->insideSoldiers) {
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "Last") << "the new soldier's last child";
  }
  rt.Step();
  EXPECT_FLOAT_EQ(u->fireRate, rate * 0.7f);
}

// Each case sets both upgrades outright, so nothing carries over from the pass before.
TEST_F(HalfTrackTest, AtItsDeathTheRidersDismountWithTheUpgradeOrDieAndTheWreckStays) {
  struct Case {
    bool dismount, quickWreck;
    float wreck;
  } cases[] = {{true, false, 25}, {false, true, 10}};
  for (const Case& c : cases) {
    upgrades->upgradesDic["M3HalfTrackI0"] = c.dismount;
    upgrades->upgradesDic["M3HalfTrackI1"] = c.quickWreck;
    auto* ht = HalfTrack({20, 0, 0});
    Unit* u = ht->GetComponent<Unit>();
    std::vector<Ref<Unit>> riders;
    // These references are kept because a rider may be destroyed during the wait; the cleanup
    // below skips those that have become null.
    for (auto& s : ht->insideSoldiers) riders.emplace_back(s->transform()->parent()->gameObject()->GetComponent<Unit>());
    u->TakeDamage(10000, 0, u->transform()->position(), "Bullet", 0, u->transform()->position());
    const Vec3 drop = ht->dropPos->position();
    // With the half-track at x = 20 the drop point is (20, 2.1, 0), so the riders land at (16.5,
    // 0, -5), (16.5, 0, 0) and (13, 0, 0). The -2.1 brings them down to the ground.
    const Vec3 expected[] = {drop + Vec3(-3.5f, -2.1f, -5), drop + Vec3(-3.5f, -2.1f, 0), drop + Vec3(-7, -2.1f, 0)};
    for (int k = 0; k < 3; ++k) {
      if (c.dismount) {
        EXPECT_EQ(riders[k]->transform()->parent(), nullptr);
        EXPECT_EQ(riders[k]->transform()->position(), expected[k]) << k;
        EXPECT_FALSE(riders[k]->IsDead());
      } else {
        EXPECT_TRUE(riders[k]->IsDead()) << k;
      }
    }
    ASSERT_TRUE(ht->DeathFire());
    // Fetched before the wait, since the controller goes with the wreck. The fire object outlives
    // it and is only switched off.
    GameObject* fire = ht->DeathFire();
    GameObject* wreck = u->gameObject();
    // The two waits look half a second before and half a second after the wreck's time: at 24.5
    // and 25.5 seconds, or at 9.5 and 10.5 with the quick wreck.
    Seconds(c.wreck - 0.5f, 0.05f);
    EXPECT_TRUE(GameObject::Find(wreck->name) != nullptr) << "wreck before " << c.wreck << " s";
    Seconds(1, 0.05f);
    EXPECT_FALSE(fire->activeSelf()) << "the wreck's fire goes with it";
    for (auto& r : riders)
      if (r) Destroy(r->gameObject());
    rt.Step();
  }
}

}  // namespace
