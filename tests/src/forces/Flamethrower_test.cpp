// The flamethrower and its flame: the volume's growth and limit, reset at
// every spawn; who the flame burns with and without the chain upgrade; the
// refill with the rifleman's double magazine.
#include "InfantryFixture.h"
#include "forces/FlamethrowerBullet.h"
#include "forces/FlamethrowerController.h"

using namespace engine;

namespace {

struct FlameTest : InfantryFixture {
  FlamethrowerBullet* Flame(Unit* from, Vec3 at, Transform* aimedAt, bool chain = false, bool more = false) {
    auto* f = pool->SpawnAs<FlamethrowerBullet>(ObjectPooler::Pooltype::FlamethrowerBullet, "FlamethrowerBullet", at,
                                                Quat(1, 0, 0, 0));
    f->targeted = aimedAt;
    f->chainEffect = chain;
    f->moreRange = more;
    f->SetDamage(20);
    f->SetUnitTag(from);
    return f;
  }
};

TEST_F(FlameTest, GrowsSixtyASecondToEightyAndEveryFlameStartsFromTheNozzle) {
  Unit* u = MakeUnit(UnitWeapon::Flamethrower, {0, 0, -50});
  rt.Step();
  FlamethrowerBullet* f = Flame(u, {0, 2, 0}, nullptr);
  // At 60 a second, 1.2 s gives 72. The further 0.15 s brings the sum to 81, so the bounds allow
  // one frame's growth of 1 past the limit of 80.
  Seconds(1.2f);
  EXPECT_NEAR(f->Length(), 72, 1.5f);
  Seconds(0.15f);
  EXPECT_GE(f->Length(), 80);
  EXPECT_LT(f->Length(), 81.1f);
  // Under the range upgrade the limit rises each frame; a new flame starts over.
  f->moreRange = true;
  Frames(30);
  EXPECT_GT(f->BulletRange(), 80);
  // Spawns until the pool hands the same flame back, since only a used one can show leftover
  // growth.
  for (int i = 0; i < 40; ++i) {
    auto* next = Flame(u, {0, 2, 0}, nullptr);
    if (next == f) break;
  }
  // Read with no step after the spawn, so the reset has to happen in the spawn itself.
  EXPECT_FLOAT_EQ(f->Length(), 0);
  EXPECT_EQ(f->BulletRange(), FlamethrowerBullet::kStartRange);
}

TEST_F(FlameTest, BurnsTheEnemyItWasAimedAtOrWithTheChainEveryEnemyOnce) {
  Unit* u = MakeUnit(UnitWeapon::Flamethrower, {0, 0, -50});
  rt.Step();
  for (bool chain : {false, true}) {
    EnemyUnit* aimed = MakeEnemy(EnemyType::M1, {0, 0, 20});
    // Stands nearer than the aimed enemy, so the flame must sweep through it to reach its target;
    // without the chain it still loses nothing.
    EnemyUnit* other = MakeEnemy(EnemyType::M1, {0, 0, 10});
    const float a0 = HealthOf(*aimed), o0 = HealthOf(*other);
    FlamethrowerBullet* f = Flame(u, {0, 1, 0}, aimed->transform(), chain);
    Seconds(1.4f);
    // The flame overlaps the enemy for many frames, so a loss of exactly 20 also proves that it
    // burns once.
    EXPECT_FLOAT_EQ(HealthOf(*aimed), a0 - 20) << chain;
    EXPECT_FLOAT_EQ(HealthOf(*other), chain ? o0 - 20 : o0) << chain;
    // Switched off before the next round, whose enemies stand in the same places and would
    // otherwise be burnt by this flame too.
    f->gameObject()->SetActive(false);
    Destroy(aimed->gameObject());
    Destroy(other->gameObject());
    rt.Step();
  }
}

TEST_F(FlameTest, TheRiflemansDoubleMagazineDoublesTheRefill) {
  Own("M1I2");
  Unit* u = Kind("Unit_Flamethrower", {0, 0, 0});
  auto* c = u->GetComponent<FlamethrowerController>();
  c->magazineCapacity = 3;
  u->magazine = 0;
  Seconds(c->relaodingDelay + 0.1f);
  // The capacity of 3 is doubled to 6.
  EXPECT_EQ(u->magazine, 6);
}

TEST_F(FlameTest, FiresFlamesAtAVisibleEnemyThroughItsAnimation) {
  Unit* u = Kind("Unit_Flamethrower", {0, 0, 0});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {0, 0, 8});
  const float start = HealthOf(*e);
  // Hands the enemy over directly, so the test does not depend on the range sphere's contact.
  u->AddEnemy(e->gameObject());
  Seconds(3);
  EXPECT_LT(HealthOf(*e), start);
}

}  // namespace
