// The anti-aircraft gun from its template: aircraft first in arrival order,
// its turning limit and 12-degree cone, the upgrades it latches, and its
// homing, bursting shell.
#include "ForcesFixture.h"
#include "engine/ui/RectTransform.h"
#include "forces/Bofors40MMBullet.h"
#include "forces/Bofors40MMController.h"

using namespace engine;

namespace {

struct GunTest : ForcesFixture {
  Unit* Gun(Vec3 pos = {0, 0, 0}) {
    Unit* u = FromTemplate("Unit_Bofors40mm", pos);
    rt.Step();
    u->SetPlaced(true);
    return u;
  }
  Bofors40MMController* Control(Unit* u) { return u->GetComponent<Bofors40MMController>(); }
  // An aircraft's body is centred on it and reaches beyond the shell's
  // homing cut-off of root 15.
  EnemyUnit* Plane(Vec3 pos) {
    // The body's height becomes the larger of 8 and 2 x 4.5, so 9, and it reaches 4.5 from its
    // centre in all directions. Root 15 is about 3.87, so a homing shell touches the body before
    // the cut-off can end its flight.
    EnemyUnit* e = MakeEnemy(EnemyType::Plane, pos, 8, 4.5f);
    e->GetComponent<CapsuleCollider>()->center = {0, 0, 0};
    return e;
  }
  int LiveShells() {
    int n = 0;
    for (auto* s : FindObjectsOfType<Bofors40MMBullet>()) n += s->gameObject()->activeInHierarchy();
    return n;
  }
};

TEST_F(GunTest, EngagesAircraftFirstInTheOrderTheyCameEvenWhenALaterOneIsNearer) {
  Unit* u = Gun();
  MakeEnemy(EnemyType::M1, {0, 0, 8});
  EnemyUnit* first = Plane({20, 20, 0});
  // These frames let the first aircraft enter the gun's list before the second exists; created
  // together, their order would not be settled by arrival.
  Frames(3);
  Plane({0, 10, 8});  // nearer, but listed second
  Frames(10);
  // The tank, nearest of the three at 8, is not counted among the planes. The first aircraft is
  // about 28 away and the second about 13, so a choice by distance would fail the check below.
  ASSERT_EQ(u->planes.size(), 2u);
  ASSERT_TRUE(Control(u)->myTarget);
  EXPECT_EQ(Control(u)->myTarget->gameObject(), first->gameObject());
}

// Each frame the mount turns by at most rotSpeed x 2 x dt towards an
// aircraft (rotSpeed x dt towards ground), and a fire order needs the aim
// error below 12 degrees.
TEST_F(GunTest, TurnsAtItsLimitAndFiresOnlyWithinTheCone) {
  struct Case {
    EnemyType type;
    Vec3 at;
    float factor;
  } cases[] = {{EnemyType::Plane, {30, 12, 0}, 2}, {EnemyType::M1, {-25, 0, 0}, 1}};
  // Both targets start a quarter turn from the gun's forward axis, so it has to turn for many
  // frames before the cone is reached. A fresh gun per case keeps the second from starting with
  // the first one's aim.
  for (const Case& c : cases) {
    Unit* u = Gun();
    Bofors40MMController* gun = Control(u);
    EnemyUnit* e = c.type == EnemyType::Plane ? Plane(c.at) : MakeEnemy(c.type, c.at);
    const float dt = 1.f / 60.f;
    float largestStep = 0;
    bool fired = false;
    for (int f = 0; f < 300 && !fired; ++f) {
      const Quat before = u->transform()->rotation();
      rt.Step(dt);
      // Keeps the largest turn made in one frame. The last frames before the aim settles can be
      // smaller, so an average would hide the limit.
      largestStep = std::max(largestStep, math::Angle(before, u->transform()->rotation()));
      if (gun->startFiring) {
        fired = true;
        const float error = math::Angle(e->transform()->position() - u->transform()->position(), u->transform()->forward());
        EXPECT_LT(error, Bofors40MMController::kFireCone) << EnumToString(c.type);
      }
    }
    EXPECT_TRUE(fired) << EnumToString(c.type);
    EXPECT_LE(largestStep, gun->rotSpeed * c.factor * dt + 0.01f) << EnumToString(c.type);
    // The lower bound matters as much as the upper: a gun that turned too slowly, or at the ground
    // rate towards an aircraft, would pass the upper check alone.
    EXPECT_GT(largestStep, gun->rotSpeed * c.factor * dt * 0.9f) << EnumToString(c.type) << " turned at its limit";
    Destroy(u->gameObject());
    Destroy(e->gameObject());
    // Destroyed objects go at the end of a frame, so this step clears the old gun and enemy before
    // the next case starts.
    rt.Step();
  }
}

struct ShellTest : GunTest {
  Bofors40MMBullet* Shell(Unit* shooter, Vec3 from, Vec3 to, int damage = 25, float radius = 9) {
    auto* s = pool->SpawnAs<Bofors40MMBullet>(ObjectPooler::Pooltype::UnitBofors40MMBullet, "Bofors40mmBullet", from,
                                              math::LookRotation(to - from));
    // Set at each spawn because pooled shells are used again: a burst leaves the speed at 0, and a
    // shell taken back with that value would hang in the air.
    s->damage = damage;
    s->speed = 90;
    s->damageRadius = radius;
    s->SetUnitTag(shooter);
    return s;
  }
};

TEST_F(ShellTest, AGroundBurstHitsInThreeBandsWithWholeNumbersAndAnAircraftAlone) {
  Unit* shooter = MakeUnit(UnitWeapon::Bofors40mm, {-40, 0, 0});
  rt.Step();
  EnemyUnit* touched = MakeEnemy(EnemyType::M1, {0, 0, 0});
  // With radius 9 the bands end at 3, 4.5 and 9. The damage of 25 is whole at 2, 25 / 2 cut to 12
  // at 4, 25 / 3 cut to 8 at 7, and nothing at 12.
  struct Band {
    float z, taken;
  } bands[] = {{2, 25}, {4, 12}, {7, 8}, {12, 0}};
  std::vector<EnemyUnit*> around;
  std::vector<float> before;
  for (const Band& b : bands) {
    // The shell flies along x and meets the first body near its side at x -0.8. Standing at x -1.4
    // keeps these enemies almost level with the burst, so their distance from it is close to their
    // z.
    around.push_back(MakeEnemy(EnemyType::M1, {-1.4f, 0, b.z}));
    before.push_back(HealthOf(*around.back()));
  }
  const float touchedBefore = HealthOf(*touched);
  Bofors40MMBullet* s = Shell(shooter, {-20, 0.5f, 0}, {0, 0.5f, 0});
  // Ends when the shell switches itself off; the cap of 120 frames keeps a shell that hits nothing
  // from looping for ever.
  for (int f = 0; f < 120 && s->gameObject()->activeSelf(); ++f) rt.Step();
  EXPECT_FLOAT_EQ(touchedBefore - HealthOf(*touched), 25);
  for (size_t i = 0; i < around.size(); ++i)
    EXPECT_FLOAT_EQ(before[i] - HealthOf(*around[i]), bands[i].taken) << "enemy " << bands[i].z << " off the line";
  EXPECT_EQ(s->speed, 0);

  // An aircraft takes the whole hit alone, whoever flies beside it.
  EnemyUnit* plane = MakeEnemy(EnemyType::JU87, {0, 30, 40}, 1);
  // A ground type only 2 from the aircraft, well inside the innermost band, so it would lose the
  // full 25 if this hit splashed.
  EnemyUnit* wingman = MakeEnemy(EnemyType::M1, {0, 30, 42}, 1);
  const float p0 = HealthOf(*plane), w0 = HealthOf(*wingman);
  Bofors40MMBullet* s2 = Shell(shooter, {0, 30, 10}, {0, 30, 40});
  for (int f = 0; f < 120 && s2->gameObject()->activeSelf(); ++f) rt.Step();
  EXPECT_FLOAT_EQ(p0 - HealthOf(*plane), 25);
  EXPECT_FLOAT_EQ(w0 - HealthOf(*wingman), 0);
}

TEST_F(ShellTest, AHomingShellThatComesWithinRoot15WithoutTouchingIsSpent) {
  Unit* shooter = MakeUnit(UnitWeapon::Bofors40mm, {0, 0, 0});
  rt.Step();
  // The body is made very small, 0.2 in radius, so that the shell gets within the cut-off distance
  // without touching it.
  EnemyUnit* plane = MakeEnemy(EnemyType::Plane, {0, 20, 30}, 1, 0.2f);
  const float before = HealthOf(*plane);
  Bofors40MMBullet* s = Shell(shooter, {0, 20, 0}, {5, 20, 0});  // launched off to the side
  s->target = plane->transform();
  s->canFollow = true;
  for (int f = 0; f < 120 && s->gameObject()->activeSelf(); ++f) rt.Step();
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(HealthOf(*plane), before);
  // Shows that the shell turned and closed in rather than running out elsewhere: it started 30
  // away, heading at right angles to the aircraft. The 5.7 leaves some room above root 15.
  EXPECT_LT(math::Distance(s->transform()->position(), plane->transform()->position()), 5.7f);
}

TEST_F(GunTest, ItsUpgradeKeysActOnceOrWhereTheyAreRead) {
  Own("BoforsI3");  // latched at start too
  // Not made through Gun(), because the reload delay and the circle's width have to be handled
  // before the first step, in which "BoforsI3" takes effect.
  Unit* u = FromTemplate("Unit_Bofors40mm", {0, 0, 0});
  Bofors40MMController* gun = Control(u);
  gun->relaodingDelay = 1;
  const float circle = u->rangeImg->sizeDelta.x;
  rt.Step();
  EXPECT_FLOAT_EQ(gun->rangeRadious, 2.4f * 35);
  EXPECT_FLOAT_EQ(u->rangeImg->sizeDelta.x, circle * 1.25f);
  // "BoforsI0" a second off the reload: from 1 it completes at once.
  Own("BoforsI0");
  // An empty magazine gives the reload something to fill. It stays pending until the gun is
  // placed, and with the delay at 1 - 1 = 0 a single step then brings the 4 rounds.
  u->magazine = 0;
  rt.Step();
  EXPECT_FLOAT_EQ(gun->relaodingDelay, 0);
  u->SetPlaced(true);
  rt.Step();
  EXPECT_EQ(u->magazine, 4);
  const float speed = gun->rotSpeed;
  Own("BoforsI4");
  // Three frames, not one, show that the factor is applied once: repeated each frame it would
  // reach 1.8 x 1.8 x 1.8, about 5.8 times the speed.
  Frames(3);
  EXPECT_FLOAT_EQ(gun->rotSpeed, speed * 1.8f);
  // "BoforsI2" repairs every timeToheal seconds while damaged, dead or not
  // (the wreck stays 5 s).
  Own("BoforsI2");
  gun->timeToheal = 1;
  u->TakeDamage(10000, 0, Vec3(0), "Bullet", 100, Vec3(0));
  ASSERT_TRUE(u->IsDead());
  // Read after the damage, so the check holds whatever value the killing hit leaves behind.
  const float wreck = u->health;
  // Long enough for the repairs at 1 s and 2 s, with a tenth to spare for frame rounding, and
  // short of the third. The wreck still exists then.
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(u->health, wreck + 2 * gun->amountToHeal);
  EXPECT_TRUE(u->IsDead());
}

TEST_F(GunTest, AKeyMissingFromTheCatalogueReadsAsNotOwnedAndIsReportedOnce) {
  // Erased before the gun is made, so that neither its start-up nor its later frames find a key.
  for (int i = 0; i < 5; ++i) upgrades->upgradesDic.erase("BoforsI" + std::to_string(i));
  rt.ClearLog();
  Gun();
  EnemyUnit* plane = Plane({20, 20, 0});
  const float before = HealthOf(*plane);
  // About 240 frames with the key missing throughout, which is what gives the single report its
  // meaning.
  Seconds(4);
  EXPECT_LT(HealthOf(*plane), before) << "the gun still fights";
  int reports = 0;
  for (auto& l : rt.log()) reports += l.message.find("no key \"BoforsI0\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
