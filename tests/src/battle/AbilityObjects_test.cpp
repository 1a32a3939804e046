// The objects the abilities leave behind: bombs, shells, mines, the heavy
// bomb and barbed wire.
#include <gtest/gtest.h>

#include "battle/Barbwire.h"
#include "battle/Bomb.h"
#include "battle/Mine.h"
#include "battle/TsarBomb.h"
#include "enemies/EnemyUnit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "src/battle/AbilityFixture.h"

using namespace engine;

namespace {

// Each test gets a fresh runtime and scene from the base fixture, so nothing spawned here outlives
// its test. Several tests call the trigger handlers by hand with a collider of the scene, which
// fixes the contact and its order; the others let physics steps bring the contact about.
struct AbilityObjects : AbilityFixture {
  GameObject* Make(const char* templ, Vec3 at, Quat rot = Quat(1, 0, 0, 0)) {
    return Instantiate(Templates::Get(templ), at, rot);
  }
  EnemyUnit* Enemy(Vec3 at) { return Make("Walker", at)->GetComponent<EnemyUnit>(); }
  // The name must belong to an object of the scene that carries a Collider, since both lookups are
  // dereferenced unchecked.
  Collider& Named(const char* name) { return *GameObject::Find(name)->GetComponent<Collider>(); }
  // Pooled sound sources handed out with the bomb's clip.
  static int Playing() {
    // Counts by the clip assigned, not by whether the source still sounds, so a result only means
    // something against a count taken earlier.
    int n = 0;
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->clip == "explosion") ++n;
    return n;
  }
};

// ---- bands --------------------------------------------------------------------

struct BandCase {
  float d;
  int bomb;  // band of a bomb of radius 10
  int mine;  // band of a mine or the heavy bomb of radius 10
};
// Named by its index alone in test lists.
void PrintTo(const BandCase&, std::ostream* os) { *os << "case"; }
class BandTest : public ::testing::TestWithParam<BandCase> {};
TEST_P(BandTest, RadiusTenSplitsIntoThreeBands) {
  const BandCase c = GetParam();
  // The distance goes into the message because PrintTo shows no more than "case".
  EXPECT_EQ(Bomb::Band(c.d, 10), c.bomb) << c.d;
  EXPECT_EQ(combat::SplashBand(c.d, 10), c.mine) << c.d;
}
// The rows sit on both sides of each edge. At radius 10 a bomb's bands end at about 2.857 (10 /
// 3.5) and 4 (10 / 2.5), those of a mine at 3.333 (10 / 3) and 5 (10 / 2). A distance right on an
// edge belongs to the outer band: 4 gives a bomb band 3, and 10 gives band 0, out of reach.
INSTANTIATE_TEST_SUITE_P(Table, BandTest,
                         ::testing::Values(BandCase{0, 1, 1}, BandCase{2.857f, 1, 1}, BandCase{2.8572f, 2, 1},
                                           BandCase{3.333f, 2, 1}, BandCase{3.334f, 2, 2}, BandCase{3.999f, 2, 2},
                                           BandCase{4, 3, 2}, BandCase{4.999f, 3, 2}, BandCase{5, 3, 3},
                                           BandCase{9.999f, 3, 3}, BandCase{10, 0, 0}));

// ---- bombs -------------------------------------------------------------------------

TEST_F(AbilityObjects, ABombHurtsOnlyItsOwnSidesTargetsByBand) {
  // The targets stand 2, 3 and 7 from the bomb and lose 120, 60 and 40: the full damage, a half
  // and a third. An Allie bomb takes it from the two enemies and leaves the unit at 1000; an Enemy
  // bomb does the reverse.
  for (auto type : {Bomb::BombType::Allie, Bomb::BombType::Enemy}) {
    EnemyUnit* nearEnemy = Enemy(Vec3(2, 0, 10));
    EnemyUnit* farEnemy = Enemy(Vec3(-7, 0, 10));
    Unit* unit = Make("AbPara", Vec3(0, 0, 13))->GetComponent<Unit>();
    Frames();
    Bomb* bomb = Make("AbBomb", Vec3(0, 0, 10))->GetComponent<Bomb>();
    bomb->bombType = type;
    Frames();
    bomb->OnTriggerEnter(Named("Road"));
    const bool allie = type == Bomb::BombType::Allie;
    EXPECT_FLOAT_EQ(nearEnemy->Health(), allie ? 1000 - 120 : 1000);
    EXPECT_FLOAT_EQ(farEnemy->Health(), allie ? 1000 - 40 : 1000);
    EXPECT_FLOAT_EQ(unit->health, allie ? 1000 : 1000 - 60);
    // A burst deactivates the bomb instead of destroying it, so the pointer can still be read and
    // an inactive object serves as the sign of a burst.
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    // Clears this round's targets before the next round spawns new ones on the same spots.
    for (auto* g : {nearEnemy->gameObject(), farEnemy->gameObject(), unit->gameObject()}) Destroy(g);
    Frames();
  }
}

// Road sets a bomb off whoever released it, Field only when the releaser is empty, Lane and Rock
// not at all.
struct GroundCase {
  const char* ground;
  const char* releaser;
  bool bursts;
};
// Named by its index alone in test lists.
void PrintTo(const GroundCase&, std::ostream* os) { *os << "case"; }
class BombGroundTest : public AbilityObjects, public ::testing::WithParamInterface<GroundCase> {};
TEST_P(BombGroundTest, ABombBurstsOnTheRoadAndOnGroundUnlessAFighterDroppedIt) {
  const GroundCase c = GetParam();
  // Starts 5 up so that the single frame before the call brings no contact of its own.
  Bomb* bomb = Make("AbBomb", Vec3(0, 5, 0))->GetComponent<Bomb>();
  bomb->releaser = c.releaser;
  Frames();
  bomb->OnTriggerEnter(Named(c.ground));
  EXPECT_EQ(bomb->gameObject()->activeSelf(), !c.bursts) << c.ground << " " << c.releaser;
}
INSTANTIATE_TEST_SUITE_P(Table, BombGroundTest,
                         ::testing::Values(GroundCase{"Road", "", true}, GroundCase{"Road", "Unit", true},
                                           GroundCase{"Field", "", true}, GroundCase{"Field", "Unit", false},
                                           GroundCase{"Lane", "", false}, GroundCase{"Rock", "", false}),
                         [](const auto& i) {
                           // Road and Field appear twice, so the releaser is needed to keep the
                           // names unique; an empty one becomes "none", as in "Road_none".
                           return std::string(i.param.ground) + "_" + (*i.param.releaser ? i.param.releaser : "none");
                         });

TEST_F(AbilityObjects, ABombWithNoSoundBurstsSilently) {
  Bomb* bomb = Make("AbBomb", Vec3(0, 5, 0))->GetComponent<Bomb>();
  bomb->explosionsAudio.clear();
  Frames();
  const int before = Playing();
  bomb->OnTriggerEnter(Named("Road"));
  EXPECT_FALSE(bomb->gameObject()->activeSelf());
  EXPECT_EQ(Playing(), before);
  // The second bomb keeps its sounds and must raise the count by one, which shows that the silent
  // result above was not just a counter that misses bursts.
  Bomb* loud = Make("AbBomb", Vec3(0, 5, 0))->GetComponent<Bomb>();
  Frames();
  loud->OnTriggerEnter(Named("Road"));
  EXPECT_EQ(Playing(), before + 1);
}

TEST_F(AbilityObjects, AFallingBombAndAShellBurstOnTheRoadByThemselves) {
  Bomb* bomb = Make("AbBomb", Vec3(0, 20, 10), math::Euler(-90, 0, 0))->GetComponent<Bomb>();
  // A shell 80 up, pitched 130, lands about 67 towards -z.
  Bomb* shell = Make("AbShell", Vec3(0, 80, 77), math::Euler(130, 0, 0))->GetComponent<Bomb>();
  // The enemy stands where both come down: the bomb falls straight onto z = 10, and the shell
  // covers 67 from z = 77 to the same place.
  EnemyUnit* e = Enemy(Vec3(0, 0, 10));
  Frames(150);
  EXPECT_FALSE(bomb->gameObject()->activeSelf());
  EXPECT_FALSE(shell->gameObject()->activeSelf());
  // One hit of 120 would leave exactly 880, so the strict comparison asks for damage beyond that.
  EXPECT_LT(e->Health(), 1000 - 120);
}

// ---- mines ---------------------------------------------------------------------------

TEST_F(AbilityObjects, AnArmedMineBlowsOnceForTwoEnemiesWalkingInTogether) {
  ::Mine* mine = Make("AbMine", Vec3(0, 0.15f, 10), math::Euler(-90, 0, 0))->GetComponent<::Mine>();
  // A mine that is thrown becomes a trigger on landing; these two are set down by hand, so the
  // test switches it on itself.
  mine->GetComponent<SphereCollider>()->setTrigger(true);
  ::Mine* inert = Make("AbMine", Vec3(-30, 0.15f, 10), math::Euler(-90, 0, 0))->GetComponent<::Mine>();
  inert->GetComponent<SphereCollider>()->setTrigger(true);
  mine->placed = true;
  // The Ref turns false once the mine is destroyed, where the raw pointer would dangle.
  Ref<::Mine> armed(mine);
  EnemyUnit* a = Enemy(Vec3(0, 0, 30));
  EnemyUnit* b = Enemy(Vec3(1, 0, 30));
  EnemyUnit* c = Enemy(Vec3(-30, 0, 30));
  Frames(2);
  // The enemies settle 20 away first, then move in between two steps, so that a and b reach the
  // mine in the same one. A mine that blew once per contact would take 180 from each instead of
  // 90.
  a->transform()->setPosition(Vec3(0, 0, 10));
  b->transform()->setPosition(Vec3(1, 0, 10));
  c->transform()->setPosition(Vec3(-30, 0, 10));
  Frames(3);
  EXPECT_FLOAT_EQ(a->Health(), 1000 - 90);
  EXPECT_FLOAT_EQ(b->Health(), 1000 - 90);
  EXPECT_FALSE(static_cast<bool>(armed));
  EXPECT_FLOAT_EQ(c->Health(), 1000);  // an unarmed mine is walked over
  EXPECT_TRUE(inert->gameObject()->activeSelf());
}

struct ThrownCase {
  const char* ground;
  Vec3 at;
  bool lies;
};
// Named by its index alone in test lists.
void PrintTo(const ThrownCase&, std::ostream* os) { *os << "case"; }
class ThrownMineTest : public AbilityObjects, public ::testing::WithParamInterface<ThrownCase> {};
TEST_P(ThrownMineTest, AThrownMineLiesArmedOnARoadAndIsLostOnPlaceableGround) {
  const ThrownCase c = GetParam();
  ::Mine* mine = Make("AbMine", c.at + Vec3(0, 4, 0))->GetComponent<::Mine>();
  auto* body = mine->GetComponent<Rigidbody>();
  body->isKinematic = false;
  body->useGravity = true;
  Frames(80);
  EXPECT_EQ(mine->gameObject()->activeSelf(), c.lies) << c.ground;
  // The remaining checks need a mine that lies armed.
  if (!c.lies) return;
  EXPECT_TRUE(mine->placed);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(mine->GetComponent<SphereCollider>()->isTrigger);
  // The resting height is the same on road and lane.
  EXPECT_NEAR(mine->transform()->position().y, 1.6f, 1e-4f);
  EnemyUnit* e = Enemy(c.at + Vec3(0, 0, 20));
  Frames();
  e->transform()->setPosition(c.at);
  Frames(3);
  EXPECT_LT(e->Health(), 1000);
}
INSTANTIATE_TEST_SUITE_P(Table, ThrownMineTest,
                         ::testing::Values(ThrownCase{"road", kRoad, true}, ThrownCase{"lane", kLane, true},
                                           ThrownCase{"field", kField, false}),
                         [](const auto& i) { return std::string(i.param.ground); });

// ---- heavy bomb -------------------------------------------------------------------------

TEST_F(AbilityObjects, TheHeavyBombPassesEnemiesLogsEveryContactAndBurstsOnce) {
  EnemyUnit* e = Enemy(Vec3(3, 0, 10));
  Frames();
  // No step before the calls: the ground would be its first contact.
  TsarBomb* bomb = Make("AbTsarBomb", Vec3(0, 0, 10))->GetComponent<TsarBomb>();
  rt.ClearLog();
  bomb->OnTriggerEnter(*e->GetComponent<Collider>());
  EXPECT_TRUE(rt.LogContains("Tsar bomb"));
  EXPECT_FALSE(bomb->exploded());
  // The enemy's "Range" child has a collider of its own, which must not set the bomb off either.
  bomb->OnTriggerEnter(*e->transform()->Find("Range")->gameObject()->GetComponent<Collider>());
  EXPECT_FALSE(bomb->exploded());
  bomb->OnTriggerEnter(Named("Road"));
  EXPECT_TRUE(bomb->exploded());
  // From (0, 0, 10) to the enemy at (3, 0, 10) is 3, the distance logged.
  EXPECT_TRUE(rt.LogContains("Distance between Walker(Clone) and mine is: 3 do damage: 500"));
  // Emptied so that the checks below see the second ground contact alone: it is logged, but with
  // no new distance line there was no second burst.
  rt.ClearLog();
  bomb->OnTriggerEnter(Named("Field"));
  EXPECT_TRUE(rt.LogContains("Tsar bomb"));
  EXPECT_FALSE(rt.LogContains("Distance between"));
  EXPECT_FLOAT_EQ(e->Health(), 1000);  // its own code hurts nobody
  Frames();
  EXPECT_EQ(GameObject::Find("AbTsarBomb(Clone)"), nullptr);
  EXPECT_NE(GameObject::Find("AbBlast(Clone)"), nullptr);
  // The blast left in the bomb's place removes itself within these 1.6 s.
  Frames(80);
  EXPECT_EQ(GameObject::Find("AbBlast(Clone)"), nullptr);
}

// ---- barbed wire -----------------------------------------------------------------------

TEST_F(AbilityObjects, WireSlowsByItsShareAndRestoresFullSpeedAfterLeavingAny) {
  auto* w1 = Make("AbWire", Vec3(0, 0, 10))->GetComponent<Barbwire>();
  auto* w2 = Make("AbWire", Vec3(0, 0, 10))->GetComponent<Barbwire>();
  EnemyUnit* e = Enemy(Vec3(0, 0, 40));
  Frames();
  // speedTemp holds the full speed that is given back later. Each wire halves the current speed,
  // so two take 5 to 2.5 and then 1.25.
  e->speed = e->speedTemp = 5;
  Collider& body = *e->GetComponent<Collider>();
  w1->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  w2->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(e->speed, 1.25f);
  w1->OnTriggerExit(body);
  // Still slow after 1.4 s and restored by 1.6 s, which brackets the delay between leaving and
  // recovering.
  rt.RunFor(1.4f, 1.f / 50.f);
  EXPECT_FLOAT_EQ(e->speed, 1.25f);
  rt.RunFor(0.2f, 1.f / 50.f);
  EXPECT_FLOAT_EQ(e->speed, 5);  // full speed, although still inside the second wire
}

// The override works because SetUp writes the preference before it loads the scene.
struct TutorialWire : AbilityObjects {
  const char* Tutorial() const override { return "true"; }
};
TEST_F(TutorialWire, InTheTutorialAnEnemyStaysSlowAfterTheWire) {
  auto* w = Make("AbWire", Vec3(0, 0, 10))->GetComponent<Barbwire>();
  EnemyUnit* e = Enemy(Vec3(0, 0, 40));
  Frames();
  e->speed = e->speedTemp = 5;
  w->OnTriggerEnter(*e->GetComponent<Collider>());
  w->OnTriggerExit(*e->GetComponent<Collider>());
  // Longer than the 1.6 s by which an enemy outside the tutorial has its speed back.
  rt.RunFor(2, 1.f / 50.f);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
}

}  // namespace
