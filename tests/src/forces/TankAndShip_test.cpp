// The player tank's turret, gun and drive, and the gunboat's turns of
// muzzles and aim points.
#include "ForcesFixture.h"
#include "battle/Core.h"
#include "engine/animation/Animator.h"
#include "forces/PatrolingObject.h"
#include "forces/ShipAttack.h"
#include "forces/UnitTankController.h"
#include "enemies/WaveSpawner.h"

using namespace engine;

namespace {

struct TankTest : ForcesFixture {
  // The wreck's fire lives in the enemies' pool list; the tank spawns it too.
  void ConfigureForces() override {
    // The fire is spawned by its tag when the tank dies, so the pool has to be there beforehand.
    pool->pools.push_back({"TrackFire", Templates::Get("fx_TrackFire"), ObjectPooler::Pooltype::GameObject, 2});
  }

  // The tank is put together by hand, with one barrel object serving both as turret and as muzzle.
  // All references and the turning speed are set before a step runs, and the unit is placed last.
  UnitTankController* Tank(Vec3 at = {0, 0, 0}, int magazine = 5) {
    Unit* u = MakeUnit(UnitWeapon::Tank, at, 30);
    u->magazine = magazine;
    u->fireRate = 1;
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetParent(u->transform(), false);
    barrel->transform()->SetAsFirstSibling();
    barrel->transform()->setLocalPosition({0, 3, 0});
    auto* c = u->gameObject()->AddComponent<UnitTankController>();
    c->Barrel = barrel->transform();
    c->bulletProjector = barrel->transform();
    c->staticRotSpeed = 20;
    u->SetPlaced(true);
    return c;
  }
  static float Yaw(Transform* t) {
    float y = t->localEulerAngles().y;
    // Angles above 180 are folded to negative ones, so a turn of 25 degrees to the left reads as
    // -25 and not as 335.
    return y > 180 ? y - 360 : y;
  }
};

TEST_F(TankTest, WithNoTargetTheTurretSweepsTwentyFiveDegreesThenFiftyEachWay) {
  UnitTankController* tank = Tank();
  rt.Step(0.02f);
  // The sweep is measured from where the barrel stands after the first step, so later readings are
  // offsets from that heading.
  const float start = Yaw(tank->Barrel.get());
  // The idle turret turns 10 degrees a second, half of staticRotSpeed. It reaches -25 after 2.5
  // seconds, and then needs 5 seconds for each full swing of 50.
  Seconds(2.5f, 0.02f);
  EXPECT_NEAR(Yaw(tank->Barrel.get()) - start, -25, 1.f);
  Seconds(5, 0.02f);
  EXPECT_NEAR(Yaw(tank->Barrel.get()) - start, 25, 1.f);
  Seconds(5, 0.02f);
  EXPECT_NEAR(Yaw(tank->Barrel.get()) - start, -25, 1.f);
}

// It fires only with time, a round, and the target within 12 degrees of the
// barrel; with an empty magazine it keeps tracking and never fires.
TEST_F(TankTest, FiresWithinTheConeUntilItsMagazineIsSpent) {
  for (int magazine : {2, 0}) {
    UnitTankController* tank = Tank({0, 0, 0}, magazine);
    auto* anim = tank->gameObject()->AddComponent<Animator>();
    (void)anim;
    // The enemy stands to the left and slightly behind, so the turret has a long way to turn
    // before it may fire.
    EnemyUnit* e = MakeEnemy(EnemyType::M1, {-20, 0, -5});
    Unit* u = tank->GetComponent<Unit>();
    // A delay of 0.2 seconds is over long before the turret is round, so the first shot waits for
    // the cone and not for the timer.
    u->fireRate = 0.2f;
    u->rangeObject->SetActive(true);
    int shots = 0;
    float firstShot = -1;
    float lastElapsed = 0;
    rt.Step(0.02f);
    rt.Step(0.02f);
    // The aim is taken at height 10. From the barrel at 3 the enemy is about 103 degrees off, so
    // the cone is reached after roughly (103 - 12) / 100 = 0.91 seconds.
    const Vec3 b = tank->Barrel->position();
    const Vec3 t = e->transform()->position();
    // The turret turns at 5 x staticRotSpeed while tracking.
    const float cone = (math::Angle(Vec3(t.x - b.x, 10 - b.y, t.z - b.z), tank->Barrel->forward()) - 12) / 100;
    // 400 steps are 8 seconds, time for far more than two shots at this fire rate, so only the
    // empty magazine can hold the count at two or at none.
    for (int f = 0; f < 400; ++f) {
      rt.Step(0.02f);
      // The timer otherwise only grows and starts again at a shot, so a drop between two steps
      // marks one.
      if (tank->fireElapsedTime < lastElapsed) {
        if (shots++ == 0) firstShot = (f + 1) * 0.02f;
        tank->InstantiadBullet();  // what the clip's event does
      }
      lastElapsed = tank->fireElapsedTime;
    }
    if (magazine > 0) EXPECT_NEAR(firstShot, cone, 0.06f) << "the first shot waits for the 12-degree cone";
    ASSERT_TRUE(tank->myTarget) << "magazine " << magazine;
    EXPECT_EQ(shots, magazine) << "it never reloads";
    EXPECT_EQ(u->magazine, 0);
    Destroy(tank->gameObject());
    Destroy(e->gameObject());
    rt.Step();
  }
}

TEST_F(TankTest, FreezeStopsDriveTurretAndTimerButNotTheTargetChoice) {
  UnitTankController* tank = Tank();
  auto* drive = tank->gameObject()->AddComponent<PatrolingObject>();
  GameObject* track = GameObject::Create("TankTrack");
  // The points form a triangle with sides 10, 10 and about 14.1, and the tank starts 10 from the
  // first of them.
  for (Vec3 p : {Vec3(0, 0, 10), Vec3(10, 0, 10), Vec3(10, 0, 0)}) {
    GameObject* point = GameObject::Create("Point");
    point->transform()->SetParent(track->transform(), false);
    point->transform()->setLocalPosition(p);
    drive->points.emplace_back(point->transform());
  }
  drive->speed = 10;
  rt.Step(0.02f);
  Core::instance->stopAnimation = true;
  // Position, barrel and timer are noted after the freeze is set, while the enemy arrives only
  // afterwards, so its choice as target must happen during the freeze.
  const Vec3 pos = tank->transform()->position();
  const Quat barrel = tank->Barrel->rotation();
  const float elapsed = tank->fireElapsedTime;
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {-15, 0, 0});
  tank->GetComponent<Unit>()->rangeObject->SetActive(true);
  // Unfrozen, this second would drive the tank 10 units and turn its barrel, so exact equality is
  // a real test of the freeze.
  Seconds(1, 0.02f);
  EXPECT_EQ(tank->transform()->position(), pos);
  EXPECT_EQ(tank->Barrel->rotation(), barrel);
  EXPECT_EQ(tank->fireElapsedTime, elapsed);
  ASSERT_TRUE(tank->myTarget);
  EXPECT_EQ(tank->myTarget->gameObject(), e->gameObject());
  Core::instance->stopAnimation = false;

  // Three points in a loop, at its driving speed.
  std::vector<int> visited;
  // 12 seconds at speed 10 make 120 units. The way to the first point and once round the triangle
  // takes about 44, so the return to point 0 is certain to be seen.
  for (int f = 0; f < 600; ++f) {
    rt.Step(0.02f);
    // Only changes are noted, which turns hundreds of steps into the plain order of points: 0, 1,
    // 2 and 0 again.
    if (visited.empty() || visited.back() != drive->currentPoint()) visited.push_back(drive->currentPoint());
  }
  ASSERT_GE(visited.size(), 4u);
  EXPECT_EQ(visited[0], 0);
  EXPECT_EQ(visited[1], 1);
  EXPECT_EQ(visited[2], 2);
  EXPECT_EQ(visited[3], 0);
}

TEST_F(TankTest, ItsDeathStopsTheDriveAndLightsTheWreckBelowItsFirePoint) {
  UnitTankController* tank = Tank({5, 0, 5});
  auto* drive = tank->gameObject()->AddComponent<PatrolingObject>();
  drive->speed = 10;
  Unit* u = tank->GetComponent<Unit>();
  GameObject* firePos = GameObject::Create("DeathFirePos");
  firePos->transform()->SetParent(u->transform(), false);
  firePos->transform()->setLocalPosition({0, 4, 0});
  u->deathFirePos = firePos->transform();
  rt.Step();
  // No step follows the killing blow, so both the stopped drive and the fire must come from within
  // this call.
  u->TakeDamage(10000, 0, u->transform()->position(), "Explosion", 0, u->transform()->position());
  EXPECT_EQ(drive->speed, 0);
  GameObject* fire = GameObject::Find("fx_TrackFire(Clone)");
  ASSERT_NE(fire, nullptr);
  // The fire point is at (5, 4, 5) in the world, and the fire is put 5 below it, at height -1.
  EXPECT_EQ(fire->transform()->position(), Vec3(5, -1, 5));
}

TEST_F(TankTest, AnEmptyTrackLogsOneErrorNamingTheDrive) {
  auto* drive = MakeUnit(UnitWeapon::Tank, {0, 0, 0})->gameObject()->AddComponent<PatrolingObject>();
  // Several frames run so that an error repeated in each would be counted more than once.
  Frames(5);
  int errors = 0;
  // Only errors that name the drive count; other messages in the log do not disturb the result.
  for (auto& m : rt.log())
    if (m.kind == LogKind::Error && m.message.find("PatrolingObject") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  (void)drive;
}

struct ShipTest : ForcesFixture {
  void ConfigureForces() override {
    AddMarkerPool("ShipMuzzle");
    AddMarkerPool("TankExplosion");
  }
};

// The second and third cases are each one short, in muzzles or in aim points, and either shortage
// must disarm the ship.
TEST_F(ShipTest, UsesThreeMuzzlesAndSixAimPointsInTurnAndNeedsThemAll) {
  struct Case {
    int muzzles, aims;
    bool armed;
  } cases[] = {{3, 6, true}, {2, 6, false}, {3, 5, false}};
  GameObject* director = GameObject::Create("WaveSpawner");
  // The spawner is present but disabled, so it runs no waves of its own during the test.
  director->AddComponent<WaveSpawner>()->setEnabled(false);
  for (const Case& c : cases) {
    // Errors are counted per case, so those of the case before must not be carried over.
    rt.ClearLog();
    Unit* u = MakeUnit(UnitWeapon::Bazooka, {0, 0, -40});
    auto* ship = u->gameObject()->AddComponent<ShipAttack>();
    ship->tower = u->transform();
    // All muzzles share one transform, since the test follows the counters and not where the
    // shells leave.
    for (int i = 0; i < c.muzzles; ++i) ship->projectile.emplace_back(u->transform());
    for (int i = 0; i < c.aims; ++i) {
      GameObject* p = GameObject::Create("Aim");
      p->transform()->setPosition({i * 5.f, 0, 0});
      ship->myTarget.emplace_back(p->transform());
    }
    // The lists have to be full before this step, in which the ship first runs.
    rt.Step();
    std::vector<std::pair<int, int>> seen;
    // The counters are read before each shot. They advance together but wrap separately, at 3 and
    // at 6, so the seventh reading is back at (0, 0).
    for (int i = 0; i < 7; ++i) {
      seen.push_back({ship->FireCounter(), ship->TargetCounter()});
      ship->Fire();
    }
    int errors = 0;
    for (auto& m : rt.log()) errors += m.kind == LogKind::Error && m.message.find("ShipAttack") != std::string::npos;
    if (c.armed) {
      const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}, {2, 5}, {0, 0}};
      EXPECT_EQ(seen, expected);
      EXPECT_EQ(errors, 0);
    } else {
      // Seven calls to Fire must leave an unarmed ship's counter at 0, and its shortage is logged
      // once, not once per shot.
      EXPECT_EQ(ship->FireCounter(), 0);
      EXPECT_EQ(errors, 1);
    }
    Destroy(u->gameObject());
    rt.Step();
  }
}

}  // namespace
