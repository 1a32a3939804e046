// The projectile shape: what a pool reuse resets and what it carries over,
// the shooter tag outliving its shooter, the side filter and the blast bands.
#include <functional>

#include "battle/Projectile.h"
#include "enemies/EnemyM1Bullet.h"
#include "engine/core/Templates.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Bofors40MMBullet.h"
#include "forces/M1Bullet.h"
#include "src/forces/ForcesFixture.h"

using namespace engine;
using P = ObjectPooler::Pooltype;

namespace {

// With a single copy in each pool, a second spawn must return the projectile already in use, so
// the tests can compare one object before and after its reuse.
struct ProjectileTest : ForcesFixture {
  // One-copy pools: every spawn hands out the same object again.
  void ConfigureForces() override {
    // Each pool has a tag of its own next to the shared type, so a spawn by that tag draws on the
    // single copy and not on a larger pool of the same type.
    pool->pools.push_back({"OneM1Bullet", Templates::Get("UnitM1Bullet"), P::UnitM1Bullet, 1});
    pool->pools.push_back({"OneBofors", Templates::Get("Bofors40mmBullet"), P::UnitBofors40MMBullet, 1});
    pool->pools.push_back({"OneEnemyM1Bullet", Templates::Get("EnemyM1Bullet"), P::EnemyM1Bullet, 1});
  }

  // The identity rotation faces +z, so distance flown can be read from z alone. Height 80 keeps
  // the flight clear of the bodies near the ground.
  template <class T>
  T* Take(P type, const char* tag) {
    // High above everything, flying along +z.
    return pool->SpawnAs<T>(type, tag, {0, 80, 0}, Quat(1, 0, 0, 0));
  }

  // Projectiles come in two shapes, with whole-number or fractional damage. The cast gives null
  // for the other shape, and callers use that to tell them apart.
  static Projectile<int>* IntShape(Component* c) { return dynamic_cast<Projectile<int>*>(c); }
  static Projectile<float>* FloatShape(Component* c) { return dynamic_cast<Projectile<float>*>(c); }
  // Needs a component of one of the two shapes: whatever is not the int shape is read as the float
  // one.
  static float LifeLeft(Component* c) { return IntShape(c) ? IntShape(c)->waitAfterDie : FloatShape(c)->waitAfterDie; }

  // Makes a tagged trigger sphere with no unit or enemy component, so a test can combine tag and
  // component freely.
  GameObject* Body(const char* tag, Vec3 at) {
    GameObject* g = GameObject::Create("Body");
    g->tag = tag;
    g->transform()->setPosition(at);
    g->AddComponent<SphereCollider>()->isTrigger = true;
    return g;
  }
};

TEST_F(ProjectileTest, AReuseRestoresTheLifetimeAndKeepsWhatTheKindDoesNotReset) {
  Unit* gunner = MakeUnit(UnitWeapon::Bofors40mm, {0, 0, -30});
  gunner->armorPenetration = 3;
  EnemyUnit* rifleman = MakeEnemy(EnemyType::M1, {0, 0, 300});
  rifleman->armorPenetration = 2;
  // The aim lies straight ahead at the same height of 80, so a shell that follows it still flies
  // along z and the distance check holds for it too.
  GameObject* aim = GameObject::Create("Aim");
  aim->transform()->setPosition({0, 80, 400});
  rt.Step();

  // Each row runs the same steps with a projectile of another kind. The functions hide the
  // concrete type, so the loop below needs only the Component.
  struct Case {
    const char* kind;
    float lifetime;  // the template's
    std::function<Component*()> take;
    std::function<void(Component*)> shoot;  // what the shooter writes
    std::function<void(Component*)> check;  // after the flight, a later damage write and a reuse
  } cases[] = {
      {"M1Bullet", 1.5f, [&] { return Take<M1Bullet>(P::UnitM1Bullet, "OneM1Bullet"); },
       [&](Component* c) {
         auto* b = static_cast<M1Bullet*>(c);
         b->damage = 20;
         b->SetSpeed(10);
         b->SetSlowing(0.4f);
         b->SetUnitTag(gunner);
       },
       [&](Component* c) {
         auto* b = static_cast<M1Bullet*>(c);
         EXPECT_EQ(b->damage, 99) << "carried over";
         EXPECT_EQ(b->speed, 10);
         EXPECT_FLOAT_EQ(b->slowing, 0.4f);
         EXPECT_FLOAT_EQ(b->force, 5);
       }},
      {"Bofors40MMBullet", 3, [&] { return Take<Bofors40MMBullet>(P::UnitBofors40MMBullet, "OneBofors"); },
       [&](Component* c) {
         auto* s = static_cast<Bofors40MMBullet*>(c);
         // Written after the spawn but before the first step, so 25 is the damage the shell has at
         // its start and goes back to. The 99 written later in flight is dropped on reuse.
         s->damage = 25;
         s->speed = 10;
         s->target = aim->transform();
         s->canFollow = true;
         s->damageRadius = 9;
         s->SetUnitTag(gunner);
       },
       [&](Component* c) {
         auto* s = static_cast<Bofors40MMBullet*>(c);
         EXPECT_FALSE(s->canFollow) << "cleared at every spawn";
         EXPECT_EQ(s->damage, 25) << "back to the damage it had at its start";
         EXPECT_EQ(s->speed, 10);
         EXPECT_EQ(s->target.get(), aim->transform());
         EXPECT_FLOAT_EQ(s->damageRadius, 9);
         EXPECT_FLOAT_EQ(s->force, 20);
       }},
      {"EnemyM1Bullet", 1.5f, [&] { return Take<EnemyM1Bullet>(P::EnemyM1Bullet, "OneEnemyM1Bullet"); },
       [&](Component* c) {
         auto* b = static_cast<EnemyM1Bullet*>(c);
         // A fractional value, which the int shape could not hold.
         b->damage = 4.5f;
         b->speed = 10;
         b->soldierTag = rifleman;
       },
       [&](Component* c) {
         auto* b = static_cast<EnemyM1Bullet*>(c);
         EXPECT_FLOAT_EQ(b->damage, 99) << "carried over";
         EXPECT_EQ(b->speed, 10);
         EXPECT_EQ(b->soldierTag.get(), rifleman);
         // The tag travels with the bullet through the reuse, and the penetration of 2 with it.
         EXPECT_EQ(b->soldierTag.armorPenetration(), 2);
         EXPECT_FLOAT_EQ(b->force, 20);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Component* p = c.take();
    ASSERT_NE(p, nullptr);
    c.shoot(p);
    // At speed 10, half a second brings the projectile to z = 5 and leaves 1 s of a lifetime of
    // 1.5 s, or 2.5 s of 3 s.
    Seconds(0.5f);
    EXPECT_NEAR(LifeLeft(p), c.lifetime - 0.5f, 0.05f) << "counts down in flight";
    EXPECT_NEAR(p->transform()->position().z, 5, 0.2f) << "flies along its facing";
    // The value 99 differs from every damage the shooters write, so the check after the reuse can
    // tell a kept damage from a restored one.
    if (IntShape(p)) IntShape(p)->SetDamage(99);
    else FloatShape(p)->SetDamage(99);
    // The projectile is still in flight when it is taken again, so the reuse has to put back
    // position and lifetime without a deactivation by the test. A different object would make the
    // remaining checks meaningless, hence the assert.
    ASSERT_EQ(c.take(), p) << "a one-copy pool hands out the same object";
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_NEAR(p->transform()->position().z, 0, 1e-4f);
    EXPECT_FLOAT_EQ(LifeLeft(p), c.lifetime);
    c.check(p);
    // A second flight lasts the template lifetime again.
    Seconds(c.lifetime - 0.1f);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // The first wait ends 0.1 s before the lifetime runs out, this one 0.1 s after it. Time left
    // over from the first flight would have ended it too early.
    Seconds(0.2f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
  }
}

// A tag holds a reference to the shooter and values taken from it. The reference goes empty with
// the shooter, while the values stay.
TEST_F(ProjectileTest, TheShooterTagKeepsPenetrationAndKindWhenTheShooterIsGone) {
  Unit* sniper = MakeUnit(UnitWeapon::Sniper, {0, 0, 0});
  sniper->armorPenetration = 7;
  EnemyUnit* tank = MakeEnemy(EnemyType::Tank, {10, 0, 0});
  tank->armorPenetration = 4;
  ShooterTag<Unit> unitTag;
  ShooterTag<EnemyUnit> soldierTag;
  EXPECT_FALSE(unitTag.fired());
  // The two tags are filled in different ways, one from a raw pointer and the other from a Ref.
  unitTag = sniper;
  soldierTag = Ref<EnemyUnit>(tank);
  EXPECT_EQ(unitTag.get(), sniper);
  EXPECT_EQ(soldierTag.get(), tank);
  Destroy(sniper->gameObject());
  Destroy(tank->gameObject());
  // The step completes the destruction, after which the references read as empty.
  rt.Step();

  // An empty tag can mean two things: nobody has fired, or the shooter is gone. Only fired()
  // separates them, so code that needs the penetration must not go by the reference.
  EXPECT_FALSE(unitTag);
  EXPECT_EQ(unitTag.get(), nullptr);
  EXPECT_TRUE(unitTag.fired());
  EXPECT_EQ(unitTag.armorPenetration(), 7);
  EXPECT_EQ(unitTag.kind(), UnitWeapon::Sniper);
  EXPECT_FALSE(soldierTag);
  EXPECT_TRUE(soldierTag.fired());
  EXPECT_EQ(soldierTag.armorPenetration(), 4);
  EXPECT_EQ(soldierTag.kind(), EnemyType::Tank);

  // Assigning a null shooter puts the tag back to its unfired state, and the remembered 7 becomes
  // 0.
  unitTag = static_cast<Unit*>(nullptr);
  EXPECT_FALSE(unitTag.fired());
  EXPECT_EQ(unitTag.armorPenetration(), 0);
}

TEST_F(ProjectileTest, AnEnemyBulletWhoseShooterIsGoneStillHitsWithItsPenetration) {
  Unit* u = MakeUnit(UnitWeapon::M1, {0, 0, 20});
  u->armor = 3;
  EnemyUnit* shooter = MakeEnemy(EnemyType::M1, {0, 0, -10});
  shooter->armorPenetration = 2;
  rt.Step();
  const float before = HealthOf(*u);
  auto* b = pool->SpawnAs<EnemyM1Bullet>(P::EnemyM1Bullet, "OneEnemyM1Bullet", {0, 1, 0}, Quat(1, 0, 0, 0));
  b->damage = 4;
  b->speed = 30;
  b->soldierTag = shooter;
  // The shooter goes before the bullet's first step, so the whole flight and the hit take place
  // without it.
  Destroy(shooter->gameObject());
  // The 90 steps make 1.8 s, longer than the bullet's lifetime of 1.5 s. The bullet would be
  // inactive after a miss as well, so it is the health check that proves the hit.
  for (int f = 0; f < 90 && b->gameObject()->activeSelf(); ++f) rt.Step(0.02f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // Had the penetration been lost with the shooter, the full armour of 3 would count and only 1
  // damage would remain.
  EXPECT_FLOAT_EQ(before - HealthOf(*u), 3);  // 4 - max(3 - 2, 0)
}

TEST_F(ProjectileTest, TheSideFilterTakesATaggedColliderOnlyWithItsSidesComponent) {
  // Tag and component must agree for a strike. A unit may also be found on the parent, which is
  // how a hit on one of its parts counts for the whole.
  struct Case {
    const char* what;
    const char* tag;
    bool enemy, unit, unitOnParent;
    bool enemyStruck, unitStruck;
  } cases[] = {
      {"an enemy", "EnemyUnit", true, false, false, true, false},
      {"an enemy tag on scenery", "EnemyUnit", false, false, false, false, false},
      {"an enemy tagged Block", "Block", true, false, false, false, false},
      {"a unit", "Unit", false, true, false, false, true},
      {"a unit's part", "Unit", false, false, true, false, true},
      {"a unit tag on scenery", "Unit", false, false, false, false, false},
      {"a unit tagged as an enemy", "EnemyUnit", false, true, false, false, false},
      {"an enemy tagged as a unit", "Unit", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    GameObject* g = Body(c.tag, {0, 0, 0});
    // A disabled component is still found on its object but does not run its own frame updates, so
    // the bare body needs none of a real soldier's setup.
    if (c.enemy) g->AddComponent<EnemyUnit>()->setEnabled(false);
    if (c.unit) g->AddComponent<Unit>()->setEnabled(false);
    GameObject* parent = nullptr;
    if (c.unitOnParent) {
      parent = GameObject::Create("UnitRoot");
      parent->AddComponent<Unit>()->setEnabled(false);
      g->transform()->SetParent(parent->transform(), false);
    }
    Collider& other = *g->GetComponent<Collider>();
    EXPECT_EQ(projectile::EnemyStruck(other) != nullptr, c.enemyStruck) << c.what;
    EXPECT_EQ(projectile::UnitStruck(other) != nullptr, c.unitStruck) << c.what;
    // Destroying the root takes the child with it, so one call clears either arrangement.
    Destroy(parent ? parent : g);
    rt.Step();
  }
}

TEST_F(ProjectileTest, ABlastHitsEachSideInItsThreeBands) {
  // The limits of the inner bands are the radius divided by each share. For enemies 9 / 3 = 3 and
  // 9 / 2 = 4.5, so distances 2, 4 and 8 fall into bands 1, 2 and 3. For units 35 / 3.5 = 10 and
  // 35 / 2.5 = 14, so 9, 12 and 30 do the same. Beyond the radius nothing is called.
  struct Case {
    bool units;
    float radius, innerShare, middleShare;
    float distance;
    int band;  // 0: not hit
  } cases[] = {
      {false, 9, 3, 2, 2, 1},     {false, 9, 3, 2, 4, 2},     {false, 9, 3, 2, 8, 3},
      {false, 9, 3, 2, 10, 0},    {true, 35, 3.5f, 2.5f, 9, 1}, {true, 35, 3.5f, 2.5f, 12, 2},
      {true, 35, 3.5f, 2.5f, 30, 3}, {true, 35, 3.5f, 2.5f, 36, 0},
  };
  for (const Case& c : cases) {
    const Vec3 center{0, 0, 0};
    GameObject* g = nullptr;
    if (c.units) g = MakeUnit(UnitWeapon::M1, {c.distance, 0, 0})->gameObject();
    else g = MakeEnemy(EnemyType::M1, {c.distance, 0, 0})->gameObject();
    rt.Step();
    // Band 0 stands for no call at all.
    int band = 0, calls = 0;
    if (c.units)
      projectile::ForEachUnitInBlast(
          center, c.radius, [&](Unit&, int b) {
            band = b;
            ++calls;
          }, c.innerShare, c.middleShare);
    else
      projectile::ForEachEnemyInBlast(
          center, c.radius, [&](EnemyUnit&, int b) {
            band = b;
            ++calls;
          }, c.innerShare, c.middleShare);
    EXPECT_EQ(band, c.band) << (c.units ? "unit " : "enemy ") << c.distance << " away";
    // Counting the calls catches a target struck twice in one blast, which the band alone would
    // not show.
    EXPECT_EQ(calls, c.band ? 1 : 0);
    Destroy(g);
    rt.Step();
  }
}

}  // namespace
