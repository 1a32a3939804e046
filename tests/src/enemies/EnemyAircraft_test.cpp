// The enemy air kinds: the attack plane and its bullets, the dive bomber and
// its bombs, the reinforcement plane with its paratroopers, and the parachute.
#include "enemies/EnemyPlaneAttackBullet.h"
#include "enemies/EnemyPlaneAttackController.h"
#include "enemies/JU87Controller.h"
#include "enemies/LandingPlane.h"
#include "enemies/ParachuteController.h"
#include "battle/Bomb.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "src/enemies/EnemyFixture.h"

namespace {

using namespace engine;
using P = ObjectPooler::Pooltype;

// Checks the enemy air kinds on a five-lane test map by stepping time in small measured amounts
// and reading the state on both sides of each expected moment. Aircraft are taken from the pool,
// placed and stepped once; a test then engages, freezes or shoots them and watches the
// controllers, the spawner's counters and the money. Transport adds a reinforcement plane that is
// instantiated from its template instead of pooled. Triggers and collisions are partly called by
// hand, which fixes distances and timing exactly.
struct Air : EnemyFixture {
  void Configure() override {
    lanes = 5;
    // The sizes matter: with one plane and one bomber in the pool, a second spawn has to return
    // the same object, which the reuse tests rely on. Sixteen bullets cover the fourteen of a full
    // attack, and three bombs cover one run.
    extraPools = {{"Plane", "AttackPlane", P::EnemyUnit, 1},
                  {"EnemyPlaneAttackBullet", "PlaneBullet", P::EnemyPlaneAttackBullet, 16},
                  {"Bomb", "DiveBomber", P::EnemyUnit, 1},
                  {"BomberBomb", "EnemyBomb", P::RigidBody, 3},
                  {"BombExplosion", "Blast", P::GameObject, 2},
                  {"EnemyParachute", "Paratrooper", P::EnemyUnit, 3}};
  }

  // A plane from the pool, high above the start of its lane and flying it.
  EnemyUnit* Plane(int lane = 1) {
    EnemyUnit* e = pool->SpawnEnemyUnitFromPool("Plane", Waypoint(lane, 0) + Vec3(0, 90, 0), Quat(1, 0, 0, 0), lane);
    e->SetPlaced(true);
    rt.Step();
    return e;
  }
  EnemyUnit* Bomber(int lane = 1) {
    // The pool key "Bomb" holds the bomber itself; its bombs are pooled under "BomberBomb".
    EnemyUnit* e = pool->SpawnEnemyUnitFromPool("Bomb", Waypoint(lane, 0) + Vec3(0, 90, 0), Quat(1, 0, 0, 0), lane);
    e->SetPlaced(true);
    rt.Step();
    return e;
  }
  // A unit the bullets fly through: no collider, so only the blast finds it.
  Unit* Ghost(Vec3 at) {
    GameObject* go = GameObject::Create("Ghost");
    go->tag = "Unit";
    go->transform()->setPosition(at);
    Unit* u = go->AddComponent<Unit>();
    u->placed = true;
    u->maxHealth = 100;
    u->health = 100;
    return u;
  }
  template <class T>
  int Active() {
    int n = 0;
    // Counts only what is active in the hierarchy, so pooled objects waiting for use do not add to
    // the number.
    for (T* c : FindObjectsOfType<T>()) n += c->gameObject()->activeInHierarchy();
    return n;
  }
  // The plane engages the unit as its range trigger would have told it, past
  // the first two waypoints.
  void Engage(EnemyUnit* e, Unit* u) {
    e->pathCount = 3;
    e->AddUnit(u);
  }
};

// ---- the attack plane ---------------------------------------------------------------------

TEST_F(Air, APlaneTurnsOnceFiresSevenPairedVolleysAfterItsTimerAndClimbsOutUnpaid) {
  EnemyUnit* e = Plane();
  auto* c = e->GetComponent<EnemyPlaneAttackController>();
  Unit* u = Ghost({60, 0, 30});
  Engage(e, u);
  const int before = money->money;
  // Stops just short of the first volley: none after 0.45 s, one after 0.55 s.
  rt.RunFor(0.45f);
  EXPECT_TRUE(c->Fired);
  EXPECT_EQ(c->firedBullet, 0) << "no volley before the timer exceeds fireRate";
  const Vec3 facing = e->transform()->forward();
  // A dot product above 0.99 means the nose is within about 8 degrees of the target.
  EXPECT_GT(glm::dot(facing, math::Normalized(u->transform()->position() - e->transform()->position())), 0.99f);
  rt.RunFor(0.1f);
  EXPECT_EQ(c->firedBullet, 1);
  EXPECT_EQ(Active<EnemyPlaneAttackBullet>(), 2);
  // The target jumps far away, so a plane that kept aiming would change its heading during the
  // next second.
  u->transform()->setPosition({500, 0, 500});
  rt.RunFor(1);
  EXPECT_EQ(e->transform()->forward(), facing) << "it turns only once";
  rt.RunFor(2.5f);
  // About 4 s have passed since the engagement, enough for seven volleys half a second apart; the
  // count must then stay at seven until the plane is gone.
  EXPECT_EQ(c->firedBullet, 7);
  EXPECT_EQ(Active<EnemyPlaneAttackBullet>(), 14);
  EXPECT_TRUE(e->units.empty()) << "the seventh volley drops the target";
  ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 30));
  EXPECT_EQ(c->firedBullet, 7);
  EXPECT_TRUE(e->dead);
  EXPECT_EQ(money->money, before) << "leaving pays nothing";
  EXPECT_EQ(spawner->deadPlane, 1) << "the unpaid kill still counts";
}

TEST_F(Air, AnAttackEndsWhenTheTargetIsGoneAndThePlaneLeaves) {
  EnemyUnit* e = Plane();
  auto* c = e->GetComponent<EnemyPlaneAttackController>();
  Unit* u = Ghost({60, 0, 30});
  Engage(e, u);
  rt.RunFor(1.2f);
  // Volleys come at about 0.5 s and 1.0 s, so 1.2 s falls between the second and the third.
  ASSERT_EQ(c->firedBullet, 2);
  Destroy(u->gameObject());
  // Gives the destruction and the cleaning of the target list a frame each.
  rt.Run(2);
  EXPECT_TRUE(e->units.empty());
  ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 30)) << "it climbs away";
  EXPECT_EQ(c->firedBullet, 2);
  // Tells a climb-out from a crash, which would end near the ground.
  EXPECT_GT(e->transform()->position().y, 140);
}

TEST_F(Air, APlaneWithAnEmptyMagazineNeverAttacksAndLeavesAtThePathsEnd) {
  EnemyUnit* e = Plane();
  auto* c = e->GetComponent<EnemyPlaneAttackController>();
  // Emptied before the unit is reported, so the plane has a target in range but nothing to fire.
  e->magazine = 0;
  Engage(e, Ghost({60, 0, 0}));
  ASSERT_TRUE(StepUntil([&] { return e->LastPointInPath(); }, 20));
  EXPECT_FALSE(c->Fired);
  ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 30));
  EXPECT_EQ(c->firedBullet, 0);
}

TEST_F(Air, APlaneShotWhileAttackingPaysOnceDivesEvenFrozenAndFliesAnewFromThePool) {
  EnemyUnit* e = Plane();
  auto* c = e->GetComponent<EnemyPlaneAttackController>();
  Engage(e, Ghost({60, 0, 30}));
  rt.RunFor(0.6f);
  ASSERT_EQ(c->firedBullet, 1);
  const int before = money->money;
  // The reward of 20 falls due at the kill, while the plane is still in the air; the later impact
  // must not pay again.
  e->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
  EXPECT_EQ(money->money - before, 20);
  // Frozen right after the kill, so the pitch of 50 degrees and the loss of height can only come
  // from a dive that ignores the freeze.
  core->stopAnimation = true;
  rt.RunFor(0.5f);
  EXPECT_TRUE(c->dead);
  EXPECT_EQ(c->firedBullet, 1);
  EXPECT_NEAR(e->transform()->eulerAngles().x, 50, 0.01f);
  EXPECT_LT(e->transform()->position().y, 90) << "the dive goes on while frozen";
  core->stopAnimation = false;
  ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 5));
  EXPECT_EQ(money->money - before, 20) << "paid once, at the kill";
  EXPECT_LT(e->transform()->position().y, 5);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Blast").size(), 1u);

  // The pool's only plane comes back on another lane, so whatever the first flight left in the
  // controller would show here.
  EnemyUnit* again = Plane(2);
  ASSERT_EQ(again, e);
  EXPECT_FALSE(c->dead);
  EXPECT_FALSE(c->Fired);
  EXPECT_EQ(c->firedBullet, 0);
  EXPECT_EQ(again->magazine, 1);
  const Vec3 at = again->transform()->position();
  rt.RunFor(0.5f);
  // More than 5 units in half a second: a plane still marked as dead or attacking would not follow
  // its path like this.
  EXPECT_GT(math::Distance(again->transform()->position(), at), 5) << "it flies its path";
}

struct BulletCase {
  float share;  // distance as a share of the radius
  float hurt;   // share of the damage taken
};

struct BulletBands : Air, ::testing::WithParamInterface<BulletCase> {};

// The burst radius is 9 and the damage 30. A share of 0.33 puts the unit at 2.97, where it takes
// all 30; 1/3 puts it at 3 and it takes 15; 0.5 puts it at 4.5 and it takes 10, leaving 90 health.
TEST_P(BulletBands, TheBurstHurtsUnitsPlacedOrNotByTheirBand) {
  const auto [share, hurt] = GetParam();
  EnemyUnit* shooter = Plane();
  auto* b = pool->SpawnAs<EnemyPlaneAttackBullet>(P::EnemyPlaneAttackBullet, "EnemyPlaneAttackBullet", {0, 1, 0},
                                                  Quat(1, 0, 0, 0));
  // Damage and shooter are set before the trigger is called, because the burst happens inside that
  // call.
  b->SetDamage(30);
  b->SetSoldierTag(shooter);
  Unit* u = MakeUnit(UnitWeapon::M1, {9 * share, 1, 0}, /*placed=*/false);
  Unit* far = MakeUnit(UnitWeapon::M1, {0, 1, 40});
  // A trigger of another kind lets it pass.
  GameObject* enemy = MakeWall("EnemyUnit", {0, 0, 0}, {1, 1, 1});
  // Calling the trigger directly, without a step, keeps the bullet where it was spawned, so the
  // distances are exact.
  b->OnTriggerEnter(*enemy->GetComponent<Collider>());
  ASSERT_TRUE(b->gameObject()->activeSelf());
  GameObject* ground = MakeWall("CanPlaceOn", {0, -1, 0}, {200, 1, 200});
  b->OnTriggerEnter(*ground->GetComponent<Collider>());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(u->health, 100 - 30 * hurt);
  EXPECT_FLOAT_EQ(far->health, 100);
}

// The cases sit on the band edges: a unit at exactly a third of the radius already belongs to the
// weaker band, and one at exactly the full radius is spared.
INSTANTIATE_TEST_SUITE_P(Cases, BulletBands,
                         ::testing::Values(BulletCase{0, 1}, BulletCase{0.33f, 1}, BulletCase{1.f / 3, 0.5f},
                                           BulletCase{0.5f, 1.f / 3}, BulletCase{0.99f, 1.f / 3},
                                           BulletCase{1, 0}));

// ---- the dive bomber ----------------------------------------------------------------------

TEST_F(Air, PastItsLastPointABomberDropsThreeBombsASecondApartAndLeavesUnpaidAt28s) {
  EnemyUnit* e = Bomber();
  const int before = money->money;
  // The first bomb is the zero point for all times below.
  ASSERT_TRUE(StepUntil([&] { return Active<Bomb>() == 1; }, 20));
  EXPECT_EQ(e->Target(), base);
  const float x = e->transform()->position().x;
  // The second bomb falls between 0.95 s and 1.05 s after the first, and the third is out by 2.05
  // s.
  rt.RunFor(0.95f);
  EXPECT_EQ(Active<Bomb>(), 1);
  rt.RunFor(0.1f);
  EXPECT_EQ(Active<Bomb>(), 2);
  rt.RunFor(1);
  EXPECT_EQ(Active<Bomb>(), 3);
  // 2.05 s at a speed of 20 makes 41 units along x, give or take 1.
  EXPECT_NEAR(e->transform()->position().x - x, 2.05f * 20, 1) << "straight on at its speed";
  // 2.05 s and 25.8 s make 27.85 s, still flying; the next 0.2 s pass the 28 s mark.
  rt.RunFor(25.8f);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  rt.RunFor(0.2f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(money->money, before);
}

TEST_F(Air, ABomberShotBeforeItsLastPointDropsNothingAndFallsBelow30) {
  EnemyUnit* e = Bomber();
  // Two seconds in, the bomber is still on its path and has not begun its run.
  rt.RunFor(2);
  e->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
  // Waits until 29 and then steps once more, so the controller has surely seen a height below 30
  // before the body is checked.
  ASSERT_TRUE(StepUntil([&] { return e->transform()->position().y < 29; }, 10));
  rt.Step();
  // No longer kinematic, the body is left to physics for the rest of the fall.
  EXPECT_FALSE(e->myRB->isKinematic);
  EXPECT_NEAR(e->transform()->eulerAngles().x, 50, 0.01f);
  rt.RunFor(2);
  EXPECT_EQ(Active<Bomb>(), 0);
}

TEST_F(Air, TheRunGoesOnThroughAFreezeAndAfterTheBombersDeath) {
  EnemyUnit* e = Bomber();
  ASSERT_TRUE(StepUntil([&] { return Active<Bomb>() == 1; }, 20));
  core->stopAnimation = true;
  const Vec3 at = e->transform()->position();
  // The freeze stops the flight but not the wait between bombs, so the second one falls at the
  // usual time from a standing plane.
  rt.RunFor(1.05f);
  EXPECT_EQ(Active<Bomb>(), 2);
  EXPECT_EQ(e->transform()->position(), at) << "frozen, it does not fly";
  core->stopAnimation = false;
  // Killed between the second and the third bomb: a run that has begun is finished even without
  // its bomber.
  e->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
  rt.RunFor(1);
  EXPECT_EQ(Active<Bomb>(), 3);
}

TEST_F(Air, ABomberWhoseListReportsATargetHoldsStill) {
  EnemyUnit* e = Bomber();
  e->magazine = 1;
  // The unit is far off at 500, 500; being in the list is what holds the bomber, not the distance.
  Engage(e, MakeUnit(UnitWeapon::M1, {500, 0, 500}));
  const Vec3 at = e->transform()->position();
  rt.RunFor(1);
  EXPECT_EQ(e->transform()->position(), at);
}

TEST_F(Air, ACrashedBomberHidesItsPartsAndComesBackWholeFromThePool) {
  EnemyUnit* e = Bomber();
  auto* c = e->GetComponent<JU87Controller>();
  // The kill comes first, so that the collision below meets a bomber already shot down.
  e->TakeDamage(1000, 0, Vec3(0), nullptr, 0, true);
  Collision hit;
  hit.collider = MakeWall("CanPlaceOn", {0, -1, 0}, {5, 1, 5})->GetComponent<Collider>();
  // A contact made by hand replaces the wait for the real fall to the ground.
  c->OnCollisionEnter(hit);
  EXPECT_FALSE(c->enabled());
  for (int i = 0; i < e->transform()->childCount(); ++i)
    EXPECT_FALSE(e->transform()->GetChild(i)->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !e->gameObject()->activeSelf(); }, 6));

  // The same object returns, so the disabled controller and the hidden children must all have been
  // switched back on.
  EnemyUnit* again = Bomber(2);
  ASSERT_EQ(again, e);
  EXPECT_TRUE(c->enabled());
  EXPECT_FALSE(c->started);
  for (int i = 0; i < e->transform()->childCount(); ++i)
    EXPECT_TRUE(e->transform()->GetChild(i)->gameObject()->activeSelf());
  const Vec3 at = again->transform()->position();
  rt.RunFor(0.5f);
  EXPECT_GT(math::Distance(again->transform()->position(), at), 5);
}

TEST_F(Air, AnEnemyBombBurstsOnTheRoadAmongTheUnitsInItsBands) {
  // The pool hands out the bomb's rigid body, and from a height of 3 it falls onto the road by
  // itself.
  auto* body = pool->SpawnUnitM1GrenadeFromPool("BomberBomb", {0, 3, 0}, Quat(1, 0, 0, 0));
  ASSERT_NE(body, nullptr);
  Unit* near = MakeUnit(UnitWeapon::M1, {2, 0, 0});
  // Not placed and still hurt: 5 units away it loses 30, while the unit at 2 loses 60.
  Unit* mid = MakeUnit(UnitWeapon::M1, {5, 0, 0}, /*placed=*/false);
  Unit* out = MakeUnit(UnitWeapon::M1, {0, 0, 30});
  EnemyUnit* walker = Spawn("Walker", 1);
  GameObject* road = MakeWall("EnemyPath", {0, -0.5f, 0}, {60, 1, 60});
  // Kinematic, so the road stays in place when the bomb hits it.
  road->AddComponent<Rigidbody>()->isKinematic = true;
  ASSERT_TRUE(StepUntil([&] { return !body->gameObject()->activeSelf(); }, 3));
  EXPECT_FLOAT_EQ(near->health, 40);
  EXPECT_FLOAT_EQ(mid->health, 70);
  EXPECT_FLOAT_EQ(out->health, 100);
  EXPECT_FLOAT_EQ(walker->Health(), 100) << "an enemy bomb spares the enemies";
}

// ---- the reinforcement plane --------------------------------------------------------------

struct Transport : Air {
  // Fills in the order before the copy's first step. dropPosition lies at height 50 while the
  // plane flies at 80; the drop happens above the point, not at its height.
  LandingPlane* Call(int path, int progress, Vec3 from = {-50, 80, 0}) {
    GameObject* copy = Instantiate(Templates::Get("Transport"), from, Quat(1, 0, 0, 0));
    auto* p = copy->GetComponent<LandingPlane>();
    p->dropPosition = {0, 50, 0};
    p->unitCount = 3;
    p->targetPath = path;
    p->nextTarget = progress;
    return p;
  }
  std::vector<EnemyUnit*> Paratroopers() {
    std::vector<EnemyUnit*> out;
    // Entries can be empty or belong to inactive units, so both are passed over.
    for (auto& g : spawner->instantiatedEnemy)
      if (g && g->activeSelf()) out.push_back(g->GetComponent<EnemyUnit>());
    return out;
  }
};

struct LaneCase {
  int carrier;
  std::vector<int> lanes;
};

struct TransportLanes : Transport, ::testing::WithParamInterface<LaneCase> {};

// A carrier on lane 5 sends its men to lanes 4, 3 and 2 and one on lane 4 to 3, 2 and 1, but from
// lane 2 all three go to lane 2.
TEST_P(TransportLanes, ThreeParatroopersDropOntoTheCarriersPathsShiftedAlongZ) {
  const LaneCase& c = GetParam();
  LandingPlane* p = Call(c.carrier, 4);
  ASSERT_TRUE(StepUntil([&] { return p->droped; }, 10));
  const Vec3 dropAt = p->transform()->position();
  // The squared distance is below 0.2, so the drop starts within about 0.45 units of the point
  // straight above the target.
  EXPECT_LT(math::SqrMagnitude(dropAt - Vec3(0, 80, 0)), 0.2f);
  core->stopAnimation = true;  // the plane stays where it dropped
  rt.RunFor(1);
  auto men = Paratroopers();
  ASSERT_EQ(men.size(), 3u);
  // Offsets along z from the drop point, in jumping order; the second and third man share the same
  // one.
  const float shift[] = {0.5f, 1.5f, 1.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(men[i]->pathSelecter, c.lanes[i]) << i;
    EXPECT_TRUE(men[i]->landing);
    // The men take over the progress given to the plane, here 4, instead of starting at the first
    // waypoint.
    EXPECT_EQ(men[i]->pathCount, 4);
    EXPECT_NEAR(men[i]->transform()->position().z, dropAt.z + shift[i], 0.05f) << i;
  }
  EXPECT_EQ(spawner->parachute, 3);
  EXPECT_EQ(spawner->totalEnemy, 3);
  EXPECT_EQ(spawner->totalEnemyInstantiate, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransportLanes,
                         ::testing::Values(LaneCase{5, {4, 3, 2}}, LaneCase{2, {2, 2, 2}}, LaneCase{4, {3, 2, 1}}));

TEST_F(Transport, AFreezeStopsTheApproachButADropGoesOnAtTimeScaleZero) {
  LandingPlane* p = Call(2, 3);
  // Frozen before the first step, so the plane must not have moved at all after a second.
  core->stopAnimation = true;
  const Vec3 at = p->transform()->position();
  rt.RunFor(1);
  EXPECT_EQ(p->transform()->position(), at);
  core->stopAnimation = false;
  ASSERT_TRUE(StepUntil([&] { return p->droped; }, 10));
  // Scaled time stands still from here, so three men can only appear if the waits between jumps
  // use real time.
  Time::setTimeScale(0);
  rt.RunFor(1);
  EXPECT_EQ(Paratroopers().size(), 3u) << "the drop waits in real time";
  Time::setTimeScale(1);
}

TEST_F(Transport, ThePlaneFliesOnAndIsGoneTenSecondsAfterItsFirstDrop) {
  LandingPlane* p = Call(2, 3);
  // The plane is destroyed and not pooled, so the test watches a Ref and no longer touches p at
  // the end.
  Ref<GameObject> plane = p->gameObject();
  ASSERT_TRUE(StepUntil([&] { return p->droped; }, 10));
  rt.RunFor(1);
  // After the drop the same field holds the exit point, which keeps the plane flying on.
  EXPECT_EQ(p->dropPosition, Vec3(200, 40, 0));
  EXPECT_GT(plane->transform()->position().x, 1) << "on towards dropEnd";
  // 1 s and 8.8 s make 9.8 s after the drop, with the plane still there; at 10.1 s it is gone.
  rt.RunFor(8.8f);
  EXPECT_TRUE(plane);
  rt.RunFor(0.3f);
  EXPECT_FALSE(plane);
}

TEST_F(Transport, AReusedParatrooperFollowsThePlanesPath) {
  // Uses up all three pooled paratroopers on lane 1 and switches them off, so the plane can only
  // get men who still carry another lane's data.
  EnemyUnit* old = pool->SpawnEnemyUnitFromPool("EnemyParachute", {0, 30, 0}, Quat(1, 0, 0, 0), 1);
  EnemyUnit* old2 = pool->SpawnEnemyUnitFromPool("EnemyParachute", {0, 30, 0}, Quat(1, 0, 0, 0), 1);
  EnemyUnit* old3 = pool->SpawnEnemyUnitFromPool("EnemyParachute", {0, 30, 0}, Quat(1, 0, 0, 0), 1);
  rt.Step();
  for (EnemyUnit* e : {old, old2, old3}) e->gameObject()->SetActive(false);
  LandingPlane* p = Call(2, 3);
  ASSERT_TRUE(StepUntil([&] { return p->droped; }, 10));
  rt.RunFor(0.1f);
  EnemyUnit* man = Paratroopers().at(0);
  // The same object as the first one spawned, which proves the reuse before its path is checked.
  ASSERT_EQ(man, old);
  EXPECT_EQ(man->pathSelecter, 2);
  EXPECT_EQ(man->path->tag, "Path2");
  // The target has to be entry 3 of the new lane, the progress given to the plane, and not a point
  // left over from lane 1.
  EXPECT_EQ(man->Target(), man->Targets()[3].get());
}

TEST_F(Transport, WithoutAParatrooperPoolTheDropGivesNothingAndThePlaneFliesOn) {
  pool->pools.clear();
  LandingPlane* p = Call(2, 3);
  ObjectPooler* kept = ObjectPooler::Instance;
  // The static instance is taken away only for the drop and put back before the checks, since the
  // fixture and later tests share it.
  ObjectPooler::Instance = nullptr;
  ASSERT_TRUE(StepUntil([&] { return p->droped; }, 10));
  rt.RunFor(1);
  ObjectPooler::Instance = kept;
  EXPECT_TRUE(Paratroopers().empty());
  EXPECT_EQ(spawner->totalEnemy, 0);
  // The exit point is set even though no man could be spawned.
  EXPECT_EQ(p->dropPosition, Vec3(200, 40, 0));
}

// ---- the parachute ------------------------------------------------------------------------

TEST_F(Air, TheParachuteHidesWhenItsClosingClipHasPlayed) {
  GameObject* chute = GameObject::Create("Parachute");
  auto* anim = chute->AddComponent<Animator>();
  anim->controller = "Chute";
  chute->AddComponent<ParachuteController>();
  rt.RunFor(0.5f);
  // Called by hand while the opening clip is on: the call must have no effect until the parachute
  // is closing.
  chute->GetComponent<ParachuteController>()->DisableParachute();
  EXPECT_TRUE(chute->activeSelf()) << "kept while opening";
  anim->SetBool("Close", true);
  // The closing clip is still running after 0.5 s and over by 0.8 s.
  rt.RunFor(0.5f);
  EXPECT_TRUE(chute->activeSelf());
  rt.RunFor(0.3f);
  EXPECT_FALSE(chute->activeSelf());
}

}  // namespace
