/*
 * Tests the behaviour of EnemyUnit in a small simulated level: walking and changing lanes,
 * choosing and claiming targets, taking damage, dying, paying rewards, being slowed or stunned,
 * and being reset for reuse from the pool. EnemyFixture supplies the runtime, pool, spawner, money
 * and core objects. A typical test spawns an enemy, steps the runtime once, overwrites the fields
 * that matter, calls one method directly and checks the result. Tables of cases drive the
 * parameterised tests, each row carrying its inputs and the expected outcome. Several tests also
 * set shared static state, such as the random seed, time scale, difficulty and preferences, before
 * the call that reads it.
 */
#include <gtest/gtest.h>

#include "battle/ReSpawn.h"
#include "enemies/LandingPlane.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "forces/Healthbar.h"
#include "src/enemies/EnemyFixture.h"

using namespace engine;

namespace {

// A seed whose first Random::value() draws a lane change up (below 0.5) or down.
uint32_t SeedDrawing(bool up) {
  // Tries seeds from 1 upwards until one gives the wanted side of 0.5. The search itself uses up
  // the draw, so callers must pass the result to Random::Seed() again before the code under test
  // runs.
  for (uint32_t s = 1;; ++s) {
    Random::Seed(s);
    if ((Random::value() < 0.5f) == up) return s;
  }
}

// Puts a walking enemy 5 units before waypoint `heading` (1..10) of its lane,
// facing it, and returns where it stands.
Vec3 HeadFor(EnemyUnit& e, int lane, int heading) {
  // The pathCount is an index into Targets(), which holds one more entry than there are waypoints,
  // while Waypoint() counts from 0. Heading 5 therefore means Targets()[5], which stands at
  // Waypoint(lane, 4).
  const Vec3 at = EnemyFixture::Waypoint(lane, heading - 1) - Vec3(5, 0, 0);
  e.transform()->setPosition(at);
  e.transform()->LookAt(at + Vec3(1, 0, 0));
  e.pathCount = heading;
  e.target = e.Targets()[heading];
  // The transform was set by hand, so the physics scene is brought up to date here. Callers go on
  // to call probing and aiming methods without another runtime step in between.
  Physics::SyncTransforms();
  return at;
}

// ---- lane changes ----------------------------------------------------------------------

struct LaneCase {
  // The number of lanes in the level and the lane the enemy starts in, both counted from 1.
  int lanes, lane;
  bool up;
  // Number of the path the enemy must be on afterwards, compared as the tag "Path" plus this
  // number.
  int expected;
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing row, so it has to
// stay in the same namespace as the struct.
void PrintTo(const LaneCase& c, std::ostream* os) {
  *os << c.lanes << " lanes, lane " << c.lane << (c.up ? " +1" : " -1");
}

class LaneChange : public EnemyFixture, public ::testing::WithParamInterface<LaneCase> {
  // Takes the lane count from the row, so each case gets a level of its own width.
  void Configure() override { lanes = GetParam().lanes; }
};

// The probe meets a blocker 0.15 units ahead of an enemy heading for waypoint 5.
TEST_P(LaneChange, MovesByTheDrawButNeverIntoTheOuterLanes) {
  const LaneCase& c = GetParam();
  EnemyUnit* e = Spawn("Walker", c.lane);
  rt.Step();
  const Vec3 at = HeadFor(*e, c.lane, 5);
  // The wall is 0.1 thick and centred 0.2 ahead, so its near face lies at 0.2 - 0.05 = 0.15. Its
  // 200 units of width span the neighbouring lanes as well.
  MakeWall("Block", at + Vec3(0.2f, 2, 0), {0.1f, 2, 200});
  Random::Seed(SeedDrawing(c.up));
  e->GotoPointInPath();
  ASSERT_TRUE(e->path);
  EXPECT_EQ(e->path->tag, "Path" + std::to_string(c.expected));
  // Kept as designed: a change that keeps the lane still steps back one waypoint.
  EXPECT_EQ(e->pathCount, 4);
  // The target has to step back together with the count, or the enemy would walk to one waypoint
  // while counting another.
  EXPECT_EQ(e->Target(), e->Targets()[4].get());
  // The spawn lane number is left alone by a change; only the path and its targets move.
  EXPECT_EQ(e->pathSelecter, c.lane);
}

// A change may only end in an inner lane, 2 to lanes - 1. With five lanes, lane 3 goes to 4 or 2,
// but lane 4 drawing up stays at 4 because 5 is an outer lane. An enemy that starts in an outer
// lane may leave it inwards, as lane 5 going to 4 does, or stay there. With one or two lanes there
// is no inner lane, so nobody moves.
INSTANTIATE_TEST_SUITE_P(Table, LaneChange,
                         ::testing::Values(LaneCase{1, 1, true, 1}, LaneCase{1, 1, false, 1},
                                           LaneCase{2, 1, true, 1}, LaneCase{2, 1, false, 1},
                                           LaneCase{2, 2, true, 2}, LaneCase{2, 2, false, 2},
                                           LaneCase{3, 1, true, 2}, LaneCase{3, 1, false, 1},
                                           LaneCase{3, 2, true, 2}, LaneCase{3, 2, false, 2},
                                           LaneCase{3, 3, true, 3}, LaneCase{3, 3, false, 2},
                                           LaneCase{5, 1, true, 2}, LaneCase{5, 2, false, 2},
                                           LaneCase{5, 3, true, 4}, LaneCase{5, 3, false, 2},
                                           LaneCase{5, 4, true, 4}, LaneCase{5, 5, false, 4}));

// One reason for an enemy to keep its lane although something stands in front of it. Each row
// changes what that reason needs and otherwise uses lane 3 of five, from which an upward draw
// would lead to lane 4.
struct NoChangeCase {
  const char* name;
  int heading;
  const char* blocker;
  bool slowed;
  // How many times GotoPointInPath() runs with an upward draw before the call that is checked.
  int earlierChanges;
};
void PrintTo(const NoChangeCase& c, std::ostream* os) { *os << c.name; }

class NoLaneChange : public EnemyFixture, public ::testing::WithParamInterface<NoChangeCase> {
  void Configure() override { lanes = 5; }
};

TEST_P(NoLaneChange, KeepsItsLane) {
  const NoChangeCase& c = GetParam();
  EnemyUnit* e = Spawn("Walker", 3);
  rt.Step();
  const Vec3 at = HeadFor(*e, 3, c.heading);
  MakeWall(c.blocker, at + Vec3(0.2f, 2, 0), {0.1f, 2, 200});
  // Uses up the allowed changes first. The row that does this starts at heading 8, so three steps
  // back would still leave it at 5, clear of the first waypoint, where changes are refused for
  // another reason.
  for (int i = 0; i < c.earlierChanges; ++i) {
    Random::Seed(SeedDrawing(true));
    e->GotoPointInPath();
  }
  // Slightly below the walker's normal speed of 5, which is enough to count as slowed.
  if (c.slowed) e->speed = 4;
  // Lane and count are read after the earlier calls, so the test compares against wherever those
  // left the enemy and not against lane 3.
  const std::string lane = e->path->tag;
  const int count = e->pathCount;
  // Seeds again for an upward draw, so that a kept lane cannot be explained by an unlucky draw.
  Random::Seed(SeedDrawing(true));
  e->GotoPointInPath();
  EXPECT_EQ(e->path->tag, lane);
  EXPECT_EQ(e->pathCount, count);
}

INSTANTIATE_TEST_SUITE_P(Table, NoLaneChange,
                         ::testing::Values(NoChangeCase{"HeadingForWaypoint1", 1, "Block", false, 0},
                                           NoChangeCase{"HeadingForWaypoint10", 10, "Block", false, 0},
                                           NoChangeCase{"Slowed", 5, "HitMetal", true, 0},
                                           NoChangeCase{"AfterThreeChanges", 8, "EnemyUnit", false, 3},
                                           NoChangeCase{"NotABlocker", 5, "Untagged", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- arrival and the end of the path ----------------------------------------------------

struct ArrivalCase {
  // Tag of the pool entry to spawn, which also decides whether the ground or the air rule applies.
  const char* tag;
  float timeScale;
  float offset;  // from the waypoint (raised by 90 for the air kinds), across the lane
  bool arrives;
};
void PrintTo(const ArrivalCase& c, std::ostream* os) {
  *os << c.tag << " at x" << c.timeScale << ", " << c.offset << " off";
}

class Arrival : public EnemyFixture, public ::testing::WithParamInterface<ArrivalCase> {};

// The limit is 0.4 times the time scale, so 0.4 at normal speed and 1.0 at 2.5. For ground kinds
// 0.63 squared is 0.397 and arrives, though the plain distance would be too far. For the air kind
// 0.5 does not arrive, though its square of 0.25 would be near enough, so the two rules cannot be
// swapped unnoticed.
TEST_P(Arrival, AcceptsFourTenthsTimesTheTimeScale) {
  const ArrivalCase& c = GetParam();
  EnemyUnit* e = Spawn(c.tag, 1);
  rt.Step();
  const bool air = e->enemyType == EnemyType::JU87;
  e->speed = 0;  // stands still; a stopped enemy never probes for a lane change
  e->pathCount = 3;
  e->target = e->Targets()[3];
  // The third target is Waypoint(1, 2). The air kind is raised by 90 so that height adds nothing
  // to its distance and only the sideways offset counts.
  e->transform()->setPosition(Waypoint(1, 2) + Vec3(0, air ? 90.f : 0.f, c.offset));
  Time::setTimeScale(c.timeScale);
  e->GotoPointInPath();
  EXPECT_EQ(e->pathCount, c.arrives ? 4 : 3);
}

// Ground kinds measure the squared distance, the air kinds the plain one.
INSTANTIATE_TEST_SUITE_P(Table, Arrival,
                         ::testing::Values(ArrivalCase{"Walker", 1, 0.63f, true},    // 0.397
                                           ArrivalCase{"Walker", 1, 0.64f, false},   // 0.41
                                           ArrivalCase{"Walker", 2.5f, 0.99f, true},  // 0.98
                                           ArrivalCase{"Walker", 2.5f, 1.01f, false},
                                           ArrivalCase{"JU87", 1, 0.39f, true},
                                           ArrivalCase{"JU87", 1, 0.5f, false},
                                           ArrivalCase{"JU87", 2.5f, 0.99f, true},
                                           ArrivalCase{"JU87", 2.5f, 1.2f, false}));

// Index 10 is the last of ten waypoints, so arriving there raises the count to 11 and makes the
// base the target. From then on the enemy fights nothing but the base.
TEST_F(EnemyFixture, AfterTheLastWaypointTheBaseIsTheTargetAndTheEnemyStops) {
  EnemyUnit* e = Spawn("Walker", 2);
  rt.Step();
  e->transform()->setPosition(Waypoint(2, 9));
  e->pathCount = 10;
  e->target = e->Targets()[10];
  e->GotoPointInPath();
  EXPECT_EQ(e->pathCount, 11);
  EXPECT_EQ(e->Target(), base);
  EXPECT_EQ(e->GetTargetType(), "Core");
  EXPECT_TRUE(e->LastPointInPath());

  Unit* u = MakeUnit(UnitWeapon::M1, Waypoint(2, 9) + Vec3(0, 0, 5));
  // Puts a unit straight into the list, past AddUnit(), to show that the next path call empties
  // the list at the end of the path. The later AddUnit() shows that no unit is taken in again.
  e->units.emplace_back(u);
  e->GotoPointInPath();
  EXPECT_TRUE(e->units.empty());
  EXPECT_EQ(e->transform()->position(), Waypoint(2, 9));
  e->AddUnit(u);
  EXPECT_TRUE(e->units.empty());
}

// A level with one lane of seven waypoints, to show that the end of the path follows from the
// path's own length and not from a fixed ten.
struct ShortPath : EnemyFixture {
  void Configure() override {
    lanes = 1;
    waypoints = 7;
  }
};

// A path of seven waypoints ends after the seventh, and the level's check names it.
TEST_F(ShortPath, EndsAfterItsOwnLastWaypoint) {
  EXPECT_TRUE(rt.LogContains("path \"Path1\" ('Path1') has 7 waypoints"));
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  // Seven waypoints plus the entry at index 0, so index 7 is the last waypoint, Waypoint(1, 6).
  ASSERT_EQ(e->Targets().size(), 8u);
  e->transform()->setPosition(Waypoint(1, 6));
  e->pathCount = 7;
  e->target = e->Targets()[7];
  e->GotoPointInPath();
  EXPECT_EQ(e->Target(), base);
  EXPECT_TRUE(e->LastPointInPath());
}

TEST_F(EnemyFixture, APathNumberWithoutAPathIsReportedAndTheEnemyStaysPut) {
  // Goes to the pool directly in order to pass a path number the level does not have. The enemy
  // then has no path to follow, and both walking and aiming must cope with that without moving it
  // or firing.
  EnemyUnit* e = pool->SpawnEnemyUnitFromPool("Walker", Vec3(0), Quat(1, 0, 0, 0), 7);
  e->SetPlaced(true);
  rt.Step();
  EXPECT_TRUE(rt.LogContains("path number 7 is not one of the level's paths 1..3 (Path7)"));
  e->GotoPointInPath();
  EXPECT_FALSE(e->AimAndShoot());
  EXPECT_EQ(e->transform()->position(), Vec3(0));
}

// Raises the speed from 5 to 20 to keep the walk short. The loose tolerance along x allows for
// stopping just before the waypoint, while the tight one on z shows that the enemy does not drift
// out of its lane.
TEST_F(EnemyFixture, WalksTheWholePathInPhysicsStepsOfItsController) {
  EnemyUnit* e = Spawn("M1", 3);
  e->speed = 20;
  ASSERT_TRUE(StepUntil([&] { return e->LastPointInPath(); }, 10));
  EXPECT_NEAR(e->transform()->position().x, 90, 1);
  EXPECT_NEAR(e->transform()->position().z, 40, 0.01f);
}

// ---- target choice ---------------------------------------------------------------------------

enum class Setup { None, Blocked, NotPlaced, ClaimedByOther, Destroyed, DeadAndClaimed };

// One row of the target choice. The results are whether AimAndShoot() fires, whether the first
// unit stays in the list, and whether that unit is claimed by this enemy afterwards. The three are
// independent: a unit can stay listed without being fired at, and can be fired at without being
// claimed.
struct AimCase {
  const char* name;
  EnemyType enemy;
  UnitWeapon unit;
  int heading;
  int magazine;
  Setup setup;
  bool fires, stays, claimedByMe;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class Aim : public EnemyFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Aim, ConsidersOnlyTheFirstUnitOfItsList) {
  const AimCase& c = GetParam();
  EnemyUnit* e = Spawn("Walker", 1);
  EnemyUnit* other = Spawn("Walker", 2);
  Unit* u = MakeUnit(c.unit, Waypoint(1, 5) + Vec3(0, 0, 3), c.setup != Setup::NotPlaced);
  Unit* second = MakeUnit(UnitWeapon::M1, Waypoint(1, 5) - Vec3(0, 0, 3));
  rt.Step();
  // The enemy is always spawned as a walker and only its kind is overwritten, so the rows differ
  // in the rule for the kind and not in template or position.
  e->enemyType = c.enemy;
  e->units = {Ref<Unit>(u), Ref<Unit>(second)};
  // The wall stands 3 before the unit and covers the strip from the lane's line to 3 beside it,
  // which the line of sight to the unit has to cross.
  if (c.setup == Setup::Blocked) MakeWall("Block", Waypoint(1, 5) - Vec3(3, -3, -1.5f), {0.5f, 3, 3});
  if (c.setup == Setup::ClaimedByOther) u->SetTargetMe(other);
  if (c.setup == Setup::DeadAndClaimed) {
    // Kills the unit before claiming it, so the claim is placed on a unit that is already dead.
    // The row expects no shot, with the listing and the claim both left as they are.
    u->TakeDamage(1000, 0, u->transform()->position(), "Bullet", 0, Vec3(0));
    u->SetTargetMe(e);
  }
  if (c.setup == Setup::Destroyed) {
    Destroy(u->gameObject());
    // Runs a step so that the destruction has taken effect before the enemy aims. After this the
    // unit pointer may only be compared, which is why the checks on the unit itself are skipped
    // for this row.
    rt.Step();
  }
  HeadFor(*e, 1, c.heading);
  e->magazine = c.magazine;
  // Lets the other enemy hold the claim, so the check at the end shows that an empty magazine
  // clears a claim even when it belongs to someone else.
  if (c.magazine == 0) u->SetTargetMe(other);

  EXPECT_EQ(e->AimAndShoot(), c.fires);
  const bool listed = !e->units.empty() && e->units.front().raw() == u;
  EXPECT_EQ(listed, c.stays);
  EXPECT_EQ(e->units.back().get(), second);  // only the first entry is ever considered
  if (c.setup != Setup::Destroyed) {
    EXPECT_EQ(u->TargetMe() == e, c.claimedByMe);
    if (c.fires) {
      EXPECT_EQ(e->Target(), u->gameObject());
    }
  }
  if (c.magazine == 0) {
    EXPECT_FALSE(u->Targeted());  // an empty magazine releases any claim
  }
}

// Heading 2 is early on the path, where a sniper is held back as a target and a charging unit is
// not. The unsighted rows fire through the wall but place no claim, since the claim goes with a
// sighted shot. A claim by another enemy drops an ordinary unit from the list, while a plane is
// still fired at and its claim taken over.
INSTANTIATE_TEST_SUITE_P(
    Table, Aim,
    ::testing::Values(
        AimCase{"ClearSight", EnemyType::M1, UnitWeapon::M1, 5, 3, Setup::None, true, true, true},
        AimCase{"Blocked", EnemyType::M1, UnitWeapon::M1, 5, 3, Setup::Blocked, false, true, false},
        AimCase{"EmptyMagazine", EnemyType::M1, UnitWeapon::M1, 5, 0, Setup::None, false, false, false},
        AimCase{"EarlyOnlyBayonets", EnemyType::M1, UnitWeapon::Sniper, 2, 3, Setup::None, false, true, false},
        AimCase{"EarlyBayonet", EnemyType::M1, UnitWeapon::Charging, 2, 3, Setup::None, true, true, true},
        AimCase{"BazookaAtPlaneUnsighted", EnemyType::Bazooka, UnitWeapon::Plane01, 5, 3, Setup::Blocked, true,
                true, false},
        AimCase{"MortarUnsighted", EnemyType::M2_Mortar, UnitWeapon::M1, 5, 3, Setup::Blocked, true, true, false},
        AimCase{"AttackPlaneUnsighted", EnemyType::Plane, UnitWeapon::Mg, 5, 3, Setup::Blocked, true, true, false},
        AimCase{"ClaimedByAnother", EnemyType::M1, UnitWeapon::M1, 5, 3, Setup::ClaimedByOther, false, false,
                false},
        AimCase{"PlaneClaimedByAnother", EnemyType::M1, UnitWeapon::Plane01, 5, 3, Setup::ClaimedByOther, true,
                true, true},
        AimCase{"Destroyed", EnemyType::M1, UnitWeapon::M1, 5, 3, Setup::Destroyed, false, false, false},
        AimCase{"NotPlaced", EnemyType::M1, UnitWeapon::M1, 5, 3, Setup::NotPlaced, false, true, false},
        AimCase{"DeadAndClaimed", EnemyType::M1, UnitWeapon::M1, 5, 3, Setup::DeadAndClaimed, false, true, true},
        AimCase{"Motorcycle", EnemyType::Motorcycle, UnitWeapon::M1, 5, 3, Setup::None, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The range trigger admits placed units by the enemy's kind and lets them go again.
TEST_F(EnemyFixture, TheRangeTriggerAdmitsUnitsByTheEnemysKind) {
  struct Row {
    EnemyType enemy;
    UnitWeapon unit;
    bool admitted;
  } rows[] = {{EnemyType::M1, UnitWeapon::M1, true},          {EnemyType::M1, UnitWeapon::Medic, false},
              {EnemyType::M1, UnitWeapon::Plane01, false},    {EnemyType::Bazooka, UnitWeapon::Plane01, true},
              {EnemyType::Bazooka, UnitWeapon::Medic, false}, {EnemyType::M1Bayonet, UnitWeapon::Bofors40mm, false},
              {EnemyType::M1Bayonet, UnitWeapon::M3HalfTrack, false}, {EnemyType::M1, UnitWeapon::Bofors40mm, true}};
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  e->transform()->setPosition(Waypoint(1, 4));
  for (const Row& r : rows) {
    e->enemyType = r.enemy;
    // Starts 40 units away, outside the range, and is then moved to 6, so the trigger sees a real
    // entry. Moving it back to 40 must empty the list again, which also leaves it empty for the
    // next row.
    Unit* u = MakeUnit(r.unit, Waypoint(1, 4) + Vec3(0, 0, 40));
    rt.Step(0.02f);
    u->transform()->setPosition(Waypoint(1, 4) + Vec3(0, 0, 6));
    rt.Step(0.02f);
    rt.Step(0.02f);
    const bool listed = !e->units.empty() && e->units.back().get() == u;
    EXPECT_EQ(listed, r.admitted) << EnumToString(r.enemy) << " / " << UnitWeaponName(r.unit);
    u->transform()->setPosition(Waypoint(1, 4) + Vec3(0, 0, 40));
    rt.Step(0.02f);
    rt.Step(0.02f);
    EXPECT_TRUE(e->units.empty());
  }
  // An unplaced unit is not admitted when it enters.
  e->enemyType = EnemyType::M1;
  Unit* hand = MakeUnit(UnitWeapon::M1, Waypoint(1, 4) + Vec3(0, 0, 5), false);
  rt.Run(3, 0.02f);
  EXPECT_TRUE(e->units.empty());
  hand->placed = true;
}

// ---- damage, death and rewards -------------------------------------------------------------

TEST_F(EnemyFixture, TheDamageRuleIsKeptAsDesignedIncludingItsStepAtZero) {
  struct Row {
    float value;
    int armor, penetration;
    float taken;
  } rows[] = {{10, 12, 0, 2.5f}, {10, 12, 2, 0}, {10, 5, 0, 5}, {10, 0, 3, 10}};
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  for (const Row& r : rows) {
    e->armor = r.armor;
    const float before = e->Health();
    e->TakeDamage(r.value, 0, Vec3(0), nullptr, r.penetration, true);
    EXPECT_FLOAT_EQ(before - e->Health(), r.taken) << r.value << " vs " << r.armor << " pen " << r.penetration;
  }
}

struct MoneyCase {
  int difficulty, moneyValue, paid;
};
void PrintTo(const MoneyCase& c, std::ostream* os) {
  *os << "difficulty " << c.difficulty << ", value " << c.moneyValue;
}
class KillMoney : public EnemyFixture, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(KillMoney, PaysByDifficultyCutTowardsZero) {
  const MoneyCase& c = GetParam();
  ItemManager::difficulty = c.difficulty;
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  e->moneyValue = c.moneyValue;
  const int before = money->money;
  // The last argument is false here and the money is still paid. That flag matters for the XP,
  // which KillXp covers.
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, false);
  EXPECT_EQ(money->money - before, c.paid);
}

// The factors are 1.5 at difficulty 0, 1 at 1 and 0.7 at 2 and above. A value of 7 shows the cut:
// 10.5 pays 10 and 4.9 pays 4. The rows paying 7 and 35 are sensitive to rounding, because 0.7 has
// no exact binary form: a product of 0.7f kept in double precision would be cut to 6 and 34.
INSTANTIATE_TEST_SUITE_P(Table, KillMoney,
                         ::testing::Values(MoneyCase{0, 10, 15}, MoneyCase{1, 10, 10}, MoneyCase{2, 10, 7},
                                           MoneyCase{5, 10, 7}, MoneyCase{0, 7, 10}, MoneyCase{2, 7, 4},
                                           MoneyCase{2, 50, 35}, MoneyCase{0, 0, 0}));

struct XpCase {
  const char* name;
  EnemyType kind;
  bool money, tutorial;
  float factor;
  int xp;
};
void PrintTo(const XpCase& c, std::ostream* os) { *os << c.name; }
class KillXp : public EnemyFixture, public ::testing::WithParamInterface<XpCase> {};

TEST_P(KillXp, GivesXpByKindAndMoneyFlag) {
  const XpCase& c = GetParam();
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  e->enemyType = c.kind;
  // Far above the few XP a row can give, so the total read at the end never comes near the goal.
  core->xpGaol = 1000;
  core->xp = 0;
  WaveSpawner::enemyNumberFactor = c.factor;
  Prefs::SetString("Tutorial", c.tutorial ? "true" : "false");
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, c.money);
  EXPECT_EQ(core->xp, c.xp);
}

// A kill with the flag set gives 3 for each kind listed. Without it a rifleman gives nothing,
// while the sniper and the armoured car still give XP of their own. The tutorial gives 3 in both
// of its rows, even for the unpaid rifleman and for the armoured car.
INSTANTIATE_TEST_SUITE_P(Table, KillXp,
                         ::testing::Values(XpCase{"RiflemanPaid", EnemyType::M1, true, false, 0.7f, 3},
                                           XpCase{"RiflemanUnpaid", EnemyType::M1, false, false, 0.7f, 0},
                                           XpCase{"SniperUnpaid", EnemyType::Sniper, false, false, 0.5f, 4},
                                           XpCase{"ArmouredCarUnpaid", EnemyType::Mg, false, false, 0.9f, 6},
                                           XpCase{"CarPaid", EnemyType::Car, true, false, 1, 3},
                                           XpCase{"TutorialUnpaid", EnemyType::M1, false, true, 0.7f, 3},
                                           XpCase{"TutorialArmouredCar", EnemyType::Mg, true, true, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CounterCase {
  const char* name;
  EnemyType kind;
  const char* nameType;
  // Pointer to the counter this kind should raise, or null for a kind that has no counter of its
  // own.
  int WaveSpawner::*counter;
  // Whether the death also lowers the number of enemies left and raises the number killed.
  bool counted;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
class DeathCounters : public EnemyFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(DeathCounters, RaiseTheDirectorsCounterOfTheKind) {
  const CounterCase& c = GetParam();
  EnemyUnit* e = Spawn("Walker", 1);
  EnemyUnit* other = Spawn("Walker", 2);
  rt.Step();
  e->enemyType = c.kind;
  e->nameType = c.nameType;
  // The dying enemy is put second and another one first, so the checks show that the right entry
  // is removed and not simply the front one.
  spawner->instantiatedEnemy = {other->gameObject(), e->gameObject()};
  spawner->totalEnemy = 2;
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  if (c.counter) {
    EXPECT_EQ(spawner->*c.counter, 1);
  }
  // The sum over the counters catches a kill that raises a wrong counter or a second one besides
  // the expected one.
  int all = spawner->deadM1 + spawner->deadArmored + spawner->deadBicycle + spawner->deadBazooka +
            spawner->deadPlane + spawner->deadParachute + spawner->deadEnemyCar + spawner->deadEnemyCarBayonet +
            spawner->deadBayonet + spawner->deadBomber + spawner->deadTank;
  EXPECT_EQ(all, c.counter ? 1 : 0);
  EXPECT_EQ(spawner->totalEnemy, c.counted ? 1 : 2);
  EXPECT_EQ(spawner->totalEnemyKilled, c.counted ? 1 : 0);
  ASSERT_EQ(spawner->instantiatedEnemy.size(), 1u);
  EXPECT_EQ(spawner->instantiatedEnemy[0].get(), other->gameObject());
  EXPECT_EQ(e->gameObject()->name, "Enemy Dead!");
}

// The nameType goes before the kind: a rifleman marked "Parachute" counts as a paratrooper and not
// under deadM1. One marked "M1Car" leaves the totals alone, yet is still removed from the list of
// spawned enemies.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathCounters,
    ::testing::Values(CounterCase{"Rifleman", EnemyType::M1, "", &WaveSpawner::deadM1, true},
                      CounterCase{"Paratrooper", EnemyType::M1, "Parachute", &WaveSpawner::deadParachute, true},
                      CounterCase{"CarPassenger", EnemyType::M1, "M1Car", nullptr, false},
                      CounterCase{"Sniper", EnemyType::Sniper, "", nullptr, true},
                      CounterCase{"ArmouredCar", EnemyType::Mg, "", &WaveSpawner::deadArmored, true},
                      CounterCase{"Bayonet", EnemyType::M1Bayonet, "", &WaveSpawner::deadBayonet, true},
                      CounterCase{"Tank", EnemyType::Tank, "", &WaveSpawner::deadTank, true},
                      CounterCase{"BigTank", EnemyType::BigTank, "", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, AKillByAUnitCountsForItsKindAndPaysCommanderPointsAtTheWaveEnd) {
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  Unit* shooter = MakeUnit(UnitWeapon::SMG, Waypoint(1, 1));
  shooter->SetTargetMe(e);
  const float points = core->commanderPoints;
  // Passes the shooter as attacker, which credits the kill to its weapon kind. Its claim by the
  // dying enemy must be released too, or other enemies would go on treating it as taken.
  e->TakeDamage(150, 0, Vec3(0), shooter, 0, true);
  EXPECT_EQ(Core::unitsKills["SMG"], 1);
  EXPECT_FALSE(shooter->Targeted());
  core->AddPoints();
  EXPECT_FLOAT_EQ(core->commanderPoints, points + 3);  // 0.3 x the money value
  // The label of a rifleman's kill stands 5 above it.
  bool label = false;
  for (ReSpawn* r : FindObjectsOfType<ReSpawn>())
    if (math::Distance(r->transform()->position(), e->transform()->position() + Vec3(0, 5, 0)) < 0.01f) label = true;
  EXPECT_TRUE(label);
  // A blast without attacker counts no kind.
  EnemyUnit* next = Spawn("Walker", 2);
  rt.Step();
  next->TakeDamage(150, 0, Vec3(0), nullptr, 0, true);
  EXPECT_EQ(Core::unitsKills["SMG"], 1);
}

TEST_F(EnemyFixture, TwoLethalHitsInOneStepMakeOneDeath) {
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  const int before = money->money;
  e->TakeDamage(150, 0, Vec3(0), nullptr, 0, true);
  e->TakeDamage(150, 0, Vec3(0), nullptr, 0, true);
  EXPECT_EQ(money->money - before, 10);
  EXPECT_EQ(spawner->deadM1, 1);
  EXPECT_EQ(spawner->totalEnemyKilled, 1);
  // The second hit still lowers the health, 100 - 150 - 150 = -200, so the health alone does not
  // tell whether a death was already handled. Money and counters moved only once.
  EXPECT_FLOAT_EQ(e->Health(), -200);
  EXPECT_EQ(e->gameObject()->tag, "Untagged");
}

TEST_F(EnemyFixture, ABazookaOrMortarHitMakesTheEnemyIgnoreHitsForASecond) {
  EnemyUnit* e = Spawn("Walker", 1);
  Unit* bazooka = MakeUnit(UnitWeapon::Bazooka, Waypoint(1, 1));
  rt.Step();
  auto* fill = e->healthbar->transform()->GetChild(1)->gameObject()->GetComponent<Image>();
  e->TakeDamage(30, 0, Vec3(0), bazooka, 0, true);
  EXPECT_FLOAT_EQ(e->Health(), 70);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.7f);
  rt.RunFor(0.5f);
  // This bazooka hit falls inside the ignored second and must not start a new one. If it did, the
  // enemy would ignore hits until 1.5 seconds, and the last hit, at 1.1 seconds, would have no
  // effect.
  e->TakeDamage(30, 0, Vec3(1), bazooka, 0, true);
  e->TakeDamage(30, 0, Vec3(2), nullptr, 0, true);
  EXPECT_FLOAT_EQ(e->Health(), 70);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.7f);
  EXPECT_EQ(e->lastBulletPos, Vec3(2));  // noted even for an ignored hit
  rt.RunFor(0.6f);
  e->TakeDamage(30, 0, Vec3(0), nullptr, 0, true);
  EXPECT_FLOAT_EQ(e->Health(), 40);
}

TEST_F(EnemyFixture, ADeadEnemyTurnsSolidAndIsSwitchedOffFiveSecondsLater) {
  EnemyUnit* e = Spawn("M1", 1);
  rt.Step();
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  EXPECT_FALSE(e->cc->isTrigger);
  EXPECT_FALSE(e->myRB->isKinematic);
  // The range trigger is found as the last child, and it must be off so that a dead enemy takes in
  // no more units.
  EXPECT_FALSE(e->transform()->GetChild(e->transform()->childCount() - 1)->gameObject()->activeSelf());
  EXPECT_FALSE(e->healthbar->gameObject()->activeSelf());
  rt.RunFor(4.9f);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  // Pauses the game for longer than the time that is left. The enemy staying active shows that the
  // five seconds run on scaled time; the final 0.2 brings that time to 5.1.
  Time::setTimeScale(0);
  rt.RunFor(3);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  Time::setTimeScale(1);
  rt.RunFor(0.2f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(EnemyFixture, AWinMarkedKillEndsTheBattleAndStillPays) {
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  e->winTrigger = true;
  core->xpGaol = 1000;
  const int before = money->money;
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  EXPECT_EQ(spawner->state, WaveSpawner::SpawnState::STOP);
  EXPECT_TRUE(core->gameEnded);
  EXPECT_TRUE(core->gameIsPause);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(money->money - before, 10);
  EXPECT_EQ(core->xp, 3);
}

// The plane starts at the object tagged "LandingProjector", so that object has to exist before the
// kill. It takes over the carrier's lane and pathCount, so its troops go on from waypoint 6, and
// it drops them 50 above the place of death. The exact positions can be compared because no step
// runs after the kill.
TEST_F(EnemyFixture, ACarriersDeathCallsTheReinforcementPlaneOverItsPath) {
  GameObject* projector = GameObject::Create("LandingProjector");
  projector->tag = "LandingProjector";
  projector->transform()->setPosition({-50, 40, 0});
  EnemyUnit* e = Spawn("Walker", 2);
  rt.Step();
  e->lp = Templates::Get("Plane")->GetComponent<LandingPlane>();
  e->SetAirDrop();
  e->pathCount = 6;
  e->transform()->setPosition(Waypoint(2, 5));
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  auto planes = FindObjectsOfType<LandingPlane>();
  ASSERT_EQ(planes.size(), 1u);
  LandingPlane* p = planes[0];
  EXPECT_EQ(p->transform()->position(), Vec3(-50, 40, 0));
  EXPECT_EQ(p->dropPosition, Waypoint(2, 5) + Vec3(0, 50, 0));
  EXPECT_EQ(p->unitCount, 3);
  EXPECT_EQ(p->nextTarget, 6);
  EXPECT_EQ(p->targetPath, 2);
  EXPECT_EQ(p->speed, 20);
}

// ---- speed effects ---------------------------------------------------------------------------

TEST_F(EnemyFixture, ASlowTakenTwiceKeepsTheFirstAndEndsOnItsTimer) {
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  e->SlowEffect(0.1f);
  EXPECT_FLOAT_EQ(e->speed, 3);
  rt.RunFor(1);
  // Arrives one second into the first slow. It must neither change the speed nor restart the
  // timer, so the normal speed of 5 is back by 1.55 seconds.
  e->SlowEffect(0.9f);
  EXPECT_FLOAT_EQ(e->speed, 3);
  rt.RunFor(0.55f);
  EXPECT_FLOAT_EQ(e->speed, 5);
}

TEST_F(EnemyFixture, AStunStopsTheEnemyUnderItsIconUntilItsTimeIsUp) {
  EnemyUnit* e = Spawn("Walker", 1);
  rt.Step();
  Transform* t = e->transform();
  const int children = t->childCount();
  e->Stun(2);
  EXPECT_FLOAT_EQ(e->speed, 0);
  ASSERT_EQ(t->childCount(), children + 1);
  EXPECT_EQ(t->GetChild(children - 1)->gameObject()->name, "StunIcon(Clone)");
  // Code that looks up the range trigger as the last child would get the icon instead if the icon
  // were simply appended.
  EXPECT_EQ(t->GetChild(children)->gameObject()->name, "Range");  // the range trigger stays last
  rt.RunFor(1.9f);
  EXPECT_FLOAT_EQ(e->speed, 0);
  rt.RunFor(0.2f);
  EXPECT_FLOAT_EQ(e->speed, 5);

  // In the tutorial only the dialogue releases a stunned enemy.
  Prefs::SetString("Tutorial", "true");
  e->Stun(1);
  rt.RunFor(3);
  EXPECT_FLOAT_EQ(e->speed, 0);
}

// ---- the reuse reset -------------------------------------------------------------------------

TEST_F(EnemyFixture, TheReuseResetRestoresTheTemplateAndClearsTheMarks) {
  EnemyUnit* first = Spawn("M1", 2);
  // A second living enemy of the same kind, so the pool has to pick out the one that was switched
  // off.
  Spawn("M1", 1);
  rt.Step();
  first->speed = 1.5f;
  first->moneyValue = 0;  // as the self-destructing kinds leave it
  first->SetAirDrop();
  first->winTrigger = true;
  first->pathCount = 7;
  core->xpGaol = 1000;
  spawner->state = WaveSpawner::SpawnState::COUNTING;
  first->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  ASSERT_EQ(spawner->state, WaveSpawner::SpawnState::STOP);
  spawner->state = WaveSpawner::SpawnState::COUNTING;
  // The kill marked as winning stopped the time. Without this the enemy would never be switched
  // off, and the pool could not hand it out again.
  Time::setTimeScale(1);
  rt.RunFor(5.2f);
  ASSERT_FALSE(first->gameObject()->activeSelf());

  EnemyUnit* again = Spawn("M1", 3);
  // The same object must come back, otherwise the checks below would only describe a fresh enemy.
  ASSERT_EQ(again, first);
  EXPECT_FALSE(again->dead);
  EXPECT_FLOAT_EQ(again->Health(), 100);
  EXPECT_FLOAT_EQ(again->speed, 5);
  EXPECT_FLOAT_EQ(again->speedTemp, 5);
  EXPECT_EQ(again->moneyValue, 10);
  EXPECT_FALSE(again->AirDrop());
  EXPECT_FALSE(again->winTrigger);
  EXPECT_EQ(again->gameObject()->tag, "EnemyUnit");
  EXPECT_TRUE(again->cc->isTrigger);
  EXPECT_TRUE(again->myRB->isKinematic);
  EXPECT_TRUE(again->healthbar->gameObject()->activeSelf());
  EXPECT_TRUE(again->transform()->GetChild(again->transform()->childCount() - 1)->gameObject()->activeSelf());
  EXPECT_EQ(again->pathCount, 1);
  EXPECT_EQ(again->path->tag, "Path3");
  EXPECT_EQ(again->Target(), again->Targets()[1].get());
  EXPECT_EQ(again->magazine, 3);
  const int before = money->money;
  // A second death shows that the marks are really gone: it pays the template's 10 and not the 0
  // set before, and it does not end the battle again.
  again->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  EXPECT_EQ(money->money - before, 10);
  EXPECT_EQ(spawner->state, WaveSpawner::SpawnState::COUNTING);
}

// On death a bomber's box grows to 20 by 2 by 20 and its body stays kinematic, unlike the
// rifleman's. The reset has to undo the size and centre, or the reused bomber would fly with the
// large box.
TEST_F(EnemyFixture, TheReuseResetGivesADeadBomberItsOwnColliderBack) {
  EnemyUnit* e = Spawn("JU87", 1);
  rt.Step();
  auto* box = dynamic_cast<BoxCollider*>(e->cc.get());
  ASSERT_NE(box, nullptr);
  e->TakeDamage(500, 0, Vec3(0), nullptr, 0, true);
  EXPECT_EQ(box->size, Vec3(20, 2, 20));
  EXPECT_TRUE(e->myRB->isKinematic);
  // Called directly instead of waiting for the pool, which keeps the test to the reset itself.
  e->Restart();
  EXPECT_EQ(box->size, Vec3(1, 2, 1));
  EXPECT_EQ(box->center, Vec3(0, 1, 0));
}

}  // namespace
