// The unit component: its price, target lists and claim, line of sight,
// hits with the health bar, healing, and death with its per-kind effects and
// removal.
#include <functional>

#include "ForcesFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "battle/ReSpawnFx.h"
#include "forces/Grenade.h"

using namespace engine;

namespace {

// Adds two helpers to the shared fixture. Effects are counted by clone name and deaths are forced
// through the normal damage path, so the tests see what a battle hit would cause.
struct UnitTest : ForcesFixture {
  // Pooled effects stay active until the pool hands them out again.
  int ActiveEffects(const std::string& templ) {
    int n = 0;
    // A clone carries its template's name plus "(Clone)", and the comparison adds 0 or 1 to the
    // sum. Effects from earlier hits can still be included, so compare the result with a count
    // taken beforehand, not with zero.
    for (auto* fx : FindObjectsOfType<ReSpawnFx>()) n += fx->gameObject()->name == templ + "(Clone)";
    return n;
  }
  // The damage is far above the health the tests give a unit. The tag matters as well as the
  // amount: "ToMega" marks a merge into a mega unit, which the bar's lists treat differently from
  // a death by "Bullet".
  void Kill(Unit* u, const std::string& tag = "Bullet") { u->TakeDamage(100000, 0, Vec3(0), tag, 0, Vec3(0)); }
};

TEST_F(UnitTest, PriceIsTwiceTheBaseOutsideTheTutorialAndHoldTheLine) {
  struct Case {
    const char* tutorial;
    Core::GameMode mode;
    UnitWeapon kind;
    int bazookaDiscount;
    int price;
  } cases[] = {
      {"true", Core::GameMode::Normal, UnitWeapon::M1, 0, 40},
      {"false", Core::GameMode::Normal, UnitWeapon::M1, 0, 80},
      {"false", Core::GameMode::HoldTheLine, UnitWeapon::M1, 0, 40},
      // The fighter plane stops before the second pass.
      {"false", Core::GameMode::HoldTheLine, UnitWeapon::Plane01, 0, 80},
      // A bazooka made once its discount is applied keeps the first pass.
      {"false", Core::GameMode::HoldTheLine, UnitWeapon::Bazooka, 2, 80},
      {"true", Core::GameMode::HoldTheLine, UnitWeapon::Bazooka, 2, 40},
  };
  // Every row starts from a list price of 40, so 80 means the price was doubled and 40 means it
  // stayed at, or came back to, the base.
  for (const Case& c : cases) {
    // Everything the price depends on, staticUnitPrice included, is in place before the unit's
    // first frame, and the price is read right after it.
    Prefs::SetString("Tutorial", c.tutorial);
    core->gameMode = c.mode;
    bar->bazookaDiscount = c.bazookaDiscount;
    Unit* u = MakeUnit(c.kind, {0, 0, 0});
    u->staticUnitPrice = 40;
    rt.Step();
    EXPECT_EQ(u->unitPrice, c.price) << "tutorial " << c.tutorial << ", kind " << EnumToString(c.kind);
    Destroy(u->gameObject());
    // The extra frame lets the destruction finish, so the next row starts without this unit.
    rt.Step();
  }
}

TEST_F(UnitTest, RangeTriggerSortsAirAndGroundAndFreesTheClaimAtOnce) {
  Unit* rifle = MakeUnit(UnitWeapon::M1, {0, 0, 0}, 10);
  // The units stand 60 apart with a range of 10, so neither reaches the other's enemies: the
  // bomber and car are 3 and 4 from the rifleman, and the second car is 2 from the bayonet
  // charger.
  Unit* bayonet = MakeUnit(UnitWeapon::Charging, {60, 0, 0}, 10);
  rt.Step();
  rifle->SetPlaced(true);
  bayonet->SetPlaced(true);
  EnemyUnit* bomber = MakeEnemy(EnemyType::JU87, {3, 0, 0});
  EnemyUnit* car = MakeEnemy(EnemyType::Car, {4, 0, 0});
  MakeEnemy(EnemyType::Car, {62, 0, 0});  // in the bayonet charger's range
  // Range triggers report overlaps from the physics step, so a few frames must pass before the
  // lists are read.
  Frames(3);
  ASSERT_EQ(rifle->planes.size(), 1u);
  EXPECT_EQ(rifle->planes[0].get(), bomber->gameObject());
  ASSERT_EQ(rifle->enemies.size(), 1u);
  EXPECT_EQ(rifle->enemies[0].get(), car->gameObject());
  EXPECT_TRUE(bayonet->enemies.empty()) << "bayonet chargers never list cars";

  // A claim lapses 3 s later unless renewed...
  rifle->SetTargetMe(bomber);
  // 2.9 s and then 0.2 s more put one check on each side of the 3 s limit, with about 0.1 s of
  // slack for frame rounding.
  Seconds(2.9f);
  EXPECT_TRUE(rifle->Targeted());
  Seconds(0.2f);
  EXPECT_FALSE(rifle->Targeted());
  // ...and the range frees it at once when the claiming enemy leaves.
  rifle->SetTargetMe(car);
  car->transform()->setPosition({30, 0, 0});
  // Three frames after a fresh claim are far less than 3 s, so the claim can't have lapsed by
  // itself; it must have been freed because the car left the range.
  Frames(3);
  EXPECT_FALSE(rifle->Targeted());
  EXPECT_TRUE(rifle->enemies.empty());
}

TEST_F(UnitTest, LineOfSightNeedsAHitThatIsNoBlock) {
  Unit* u = MakeUnit(UnitWeapon::M1, {0, 0, 0});
  EnemyUnit* e = MakeEnemy(EnemyType::M1, {20, 0, 0});
  EnemyUnit* offMask = MakeEnemy(EnemyType::M1, {0, 0, 20});
  offMask->gameObject()->layer = LayerMask::NameToLayer("Water");
  rt.Step();
  EXPECT_TRUE(u->TargetVisible(e->transform()));
  GameObject* wall = GameObject::Create("Wall");
  wall->tag = "Block";
  wall->layer = LayerMask::NameToLayer("Obstacle");
  wall->transform()->setPosition({10, 3, 0});
  // The wall stands halfway to the enemy at x = 20. With its centre at y = 3 and a height of 10 it
  // covers y from -2 to 8, so it crosses the line between the two units.
  wall->AddComponent<BoxCollider>()->setSize({1, 10, 10});
  EXPECT_FALSE(u->TargetVisible(e->transform()));
  Destroy(wall);
  // Removing the wall takes a frame to finish, while the check just after creating it needs no
  // step: a new collider must block sight at once.
  rt.Step();
  EXPECT_TRUE(u->TargetVisible(e->transform()));
  // A target off the mask's layers with nothing in the way is missed: not visible.
  EXPECT_FALSE(u->TargetVisible(offMask->transform()));
}

TEST_F(UnitTest, AHitShowsTheBarForOneFrameAndHealingStopsAtTheMaximum) {
  Unit* u = FromTemplate("Unit_M1", {0, 0, 0});
  rt.Step();
  Canvas* barCanvas = u->healthbar->transform()->parent()->gameObject()->GetComponent<Canvas>();
  u->armor = 10;
  // The fifth argument cuts into the armour of 10. Here 10 - 4 leaves 6 against a damage of 5, so
  // the floor applies; in the next hit 10 - 6 leaves 4 and 75 gets through. Health ends at 100 -
  // 2.5 - 75 = 22.5.
  u->TakeDamage(5, 0, Vec3(0), "Bullet", 4, Vec3(0));  // the floor of 2.5
  u->TakeDamage(79, 0, Vec3(0), "Bullet", 6, Vec3(0));  // 79 - 4
  EXPECT_FLOAT_EQ(u->health, 22.5f);
  EXPECT_FLOAT_EQ(u->healthbar->fillAmount, 0.225f);
  EXPECT_TRUE(barCanvas->enabled());
  rt.Step();
  EXPECT_FALSE(barCanvas->enabled());

  // The baseline is taken after the hits and before healing, so the difference at the end counts
  // the heals alone.
  const int effects = ActiveEffects("fx_HealFx");
  u->Heal(10);
  EXPECT_FLOAT_EQ(u->health, 32.5f);
  EXPECT_FLOAT_EQ(u->healthbar->fillAmount, 0.325f);
  // 32.5 + 500 is cut to the maximum of 100. The capped heal still shows its effect, which makes
  // two effects for the two calls.
  u->Heal(500);
  EXPECT_FLOAT_EQ(u->health, 100);
  EXPECT_FLOAT_EQ(u->healthbar->fillAmount, 1);
  EXPECT_EQ(ActiveEffects("fx_HealFx"), effects + 2);
}

// The bar is levelled every frame it is not level already: after its unit
// turns, and after anything else tilts it.
TEST_F(UnitTest, TheHealthBarStaysLevel) {
  Unit* u = FromTemplate("Unit_M1", {0, 0, 0});
  Transform* bar = u->healthbar->transform()->parent();
  // The rows run in order on the same unit and build on each other. The bar is tilted while the
  // unit stands still at 90 degrees, so levelling the bar just when its unit turns would not pass.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"as made", [] {}},
      {"the unit turned", [&] { u->transform()->setEulerAngles(Vec3(0, 90, 0)); }},
      {"nothing changed", [] {}},
      {"the bar tilted", [&] { bar->setLocalEulerAngles(Vec3(30, 0, 0)); }},
      {"the unit turned back", [&] { u->transform()->setEulerAngles(Vec3(0)); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    rt.Step();
    // This is the world rotation; the local one must differ from zero while the unit is turned. A
    // quaternion without rotation has w = 1 or w = -1, both the same orientation, hence the
    // absolute value.
    EXPECT_NEAR(std::abs(bar->rotation().w), 1.f, 1e-6f);
  }
}

TEST_F(UnitTest, DeathRunsOnceAndRemovesTheBodyAfterItsKindsDelay) {
  struct Case {
    UnitWeapon kind;
    const char* key;
    float delay;
  } cases[] = {
      {UnitWeapon::M1, nullptr, 5},
      {UnitWeapon::M3HalfTrack, nullptr, 25},
      {UnitWeapon::M3HalfTrack, "M3HalfTrackI1", 10},
      {UnitWeapon::Tank, nullptr, 10},
  };
  for (const Case& c : cases) {
    if (c.key) Own(c.key);
    Unit* u = MakeUnit(c.kind, {0, 0, 0});
    rt.Step();
    u->SetPlaced(true);
    // Set after SetPlaced, so the count starts at 3 whatever placing the unit did to it.
    bar->battlefieldUnitNumb = 3;
    core->haveTank = true;
    Kill(u);
    // The second hit lands on a dead unit. It must still lower health, but must not run the death
    // again, so the field count goes from 3 to 2 and not to 1.
    Kill(u);
    EXPECT_TRUE(u->IsDead());
    // The unit starts with health above zero, so one hit of 100000 can't bring it below -100000;
    // reaching that proves the second was subtracted too.
    EXPECT_LT(u->health, -100000) << "a later hit still lowers health";
    EXPECT_EQ(bar->battlefieldUnitNumb, 2) << "one death only";
    // The handle turns false once the unit is destroyed. The raw pointer would dangle by then and
    // must not be used after the wait.
    Ref<Unit> handle(u);
    Seconds(c.delay - 0.1f);
    EXPECT_TRUE(handle) << EnumToString(c.kind) << " gone before " << c.delay << " s";
    Seconds(0.2f);
    EXPECT_FALSE(handle) << EnumToString(c.kind) << " still there after " << c.delay << " s";
    EXPECT_EQ(core->haveTank, c.kind != UnitWeapon::Tank);
    // Ownership is taken back so that it does not carry over into the next row.
    if (c.key) upgrades->upgradesDic[c.key] = false;
  }
}

TEST_F(UnitTest, ADyingRiflemanWithM1I4HealsCloseNeighboursBy70PercentOfTheirHealth) {
  Own("M1I4");
  Unit* rifle = MakeUnit(UnitWeapon::M1, {0, 0, 0});
  Unit* hurt = MakeUnit(UnitWeapon::Mg, {5, 0, 0});
  Unit* empty = MakeUnit(UnitWeapon::Sniper, {0, 0, 6});
  Unit* far = MakeUnit(UnitWeapon::Mg, {15, 0, 0});
  rt.Step();
  // Set after the first frame, because a unit's start refills its health to the maximum and would
  // overwrite these values.
  hurt->health = 40;
  empty->health = 0;
  far->health = 40;
  Kill(rifle);
  // The heal is a share of the neighbour's current health: 40 + 0.7 * 40 = 68. That is why a
  // neighbour at 0 gains nothing although it is in reach, at a distance of 6. The unit 15 away is
  // out of reach.
  EXPECT_FLOAT_EQ(hurt->health, 68);
  EXPECT_FLOAT_EQ(empty->health, 0);
  EXPECT_FLOAT_EQ(far->health, 40);
}

TEST_F(UnitTest, DeathUpdatesTheBarsListsAndCounters) {
  Unit* sniper = MakeUnit(UnitWeapon::Sniper, {0, 0, 0});
  Unit* smg = MakeUnit(UnitWeapon::SMG, {30, 0, 0});
  Unit* mega = MakeUnit(UnitWeapon::SMG, {60, 0, 0});
  mega->mega = true;
  Unit* plane = MakeUnit(UnitWeapon::Plane01, {0, 40, 60});
  rt.Step();
  sniper->SetPlaced(true);
  ASSERT_EQ(bar->sniperUnits.size(), 1u);
  // The list and the counter are filled by hand, as these two units are never placed. The sniper
  // above joined its list through SetPlaced.
  bar->smgs = {smg, mega};
  bar->smgInField = 2;
  plane->JoinSpitfireCount(bar);  // as the bar's purchase does
  ASSERT_EQ(bar->spitfireCounter, 1);
  bar->battlefieldUnitNumb = 10;
  Kill(sniper);
  Kill(smg);
  // A mega unit hit with "ToMega" keeps its place in the list and does not lower smgInField, so
  // that counter drops once, from 2 to 1, for the plain unit.
  Kill(mega, "ToMega");
  Kill(plane);
  EXPECT_TRUE(bar->sniperUnits.empty());
  EXPECT_EQ(bar->smgInField, 1);
  ASSERT_EQ(bar->smgs.size(), 1u);
  EXPECT_EQ(bar->smgs[0].get(), mega);
  // The plane finds the bar for its counter, but never counted in the field.
  EXPECT_EQ(bar->spitfireCounter, 0);
  // 10 less the sniper and the two SMG units; the plane takes nothing off.
  EXPECT_EQ(bar->battlefieldUnitNumb, 7);
  EXPECT_FALSE(plane->GetComponent<Rigidbody>()->isKinematic) << "a dead plane falls";
}

TEST_F(UnitTest, AnArmouredCarWithArmoredI1DropsAPlacedRiflemanThatGetsItsBonuses) {
  Own("ArmoredI1");
  // With a single template to choose from, the unit dropped can't be anything but the rifleman
  // searched for below.
  bar->allUnits = {Templates::Get("Unit_M1")};
  Unit* car = MakeUnit(UnitWeapon::Armored, {10, 0, 5});
  rt.Step();
  car->SetPlaced(true);
  Kill(car);
  Unit* drop = nullptr;
  for (Unit* u : FindObjectsOfType<Unit>())
    if (u->gameObject()->name == "Unit_M1(Clone)") drop = u;
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->placed);
  EXPECT_EQ(drop->transform()->position(), Vec3(10, 0, 5));
  // Placed before its own start, next to the dying car: the bonus and the
  // armour icon need the bar, which the unit looks up itself.
  EXPECT_EQ(drop->maxHealth, 125);
  int icons = 0;
  for (Transform* c : drop->transform()->children()) icons += c->gameObject()->name == "FeedBackIconArmored(Clone)";
  // Exactly one icon: the bonus must not be given a second time by the placing that follows the
  // drop.
  EXPECT_EQ(icons, 1);
  // The icon goes in ahead of Range, which stays the last child.
  EXPECT_EQ(drop->transform()->GetChild(drop->transform()->childCount() - 1)->gameObject()->name, "Range");
  rt.Step();
  EXPECT_FLOAT_EQ(drop->health, 125) << "its start refills health to the raised maximum";
}

// The merge into a mega unit hides children 1 and 2, switches the body off
// and hides an armour icon at child 4; a unit with fewer children is safe.
TEST_F(UnitTest, AMergeHitHidesItsPartsWhateverChildrenTheUnitHas) {
  Unit* full = MakeUnit(UnitWeapon::SMG, {0, 0, 0});
  std::vector<GameObject*> parts;
  for (const char* name : {"A", "B", "C", "D", "FeedBackIconArmored(Clone)"}) {
    parts.push_back(GameObject::Create(name));
    parts.back()->transform()->SetParent(full->transform());
    // SetParent appends behind Range, so each part is moved to the place just before it. With A
    // added there are 2 children and A goes to index 0; the icon ends at index 4 and Range at 5.
    parts.back()->transform()->SetSiblingIndex(full->transform()->childCount() - 2);
  }
  // This unit has no added parts, so the indices 1, 2 and 4 that a merge hides don't exist on it.
  // The hit must still kill it and switch its collider off.
  Unit* bare = MakeUnit(UnitWeapon::SMG, {30, 0, 0});
  rt.Step();
  for (Unit* u : {full, bare}) u->TakeDamage(2000, 50, Vec3(0), "ToMega", 0, Vec3(0));
  // Children: A, B, C, D, the icon, Range.
  EXPECT_TRUE(parts[0]->activeSelf());
  EXPECT_FALSE(parts[1]->activeSelf());
  EXPECT_FALSE(parts[2]->activeSelf());
  EXPECT_TRUE(parts[3]->activeSelf());
  EXPECT_FALSE(parts[4]->activeSelf());
  EXPECT_FALSE(full->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(bare->IsDead());
  EXPECT_FALSE(bare->GetComponent<Collider>()->enabled());
}

TEST_F(UnitTest, ADyingShieldBearerThrowsMinesAndGrenadesAndCountsEach100Lost) {
  Own("ShiledI3");
  Own("ShiledI4");
  GameObject* mine = GameObject::Create("Mine");
  mine->transform()->setPosition({0, -100, 0});
  // The prototype is kinematic so it stays parked below the field. The copies thrown at death must
  // have this switched off, or they would hang in the air.
  mine->AddComponent<Rigidbody>()->isKinematic = true;
  core->mine = mine;
  Unit* shield = MakeUnit(UnitWeapon::Shield, {0, 0, 0});
  // Raised before the first frame, whose refill brings health to 500, so the two hits of 60 leave
  // the unit alive.
  shield->maxHealth = 500;
  rt.Step();
  // The tally is static and outlives a test, so the checks compare with its value at this point.
  const int before = Core::unitsKills["Shield"];
  shield->TakeDamage(60, 0, Vec3(0), "Bullet", 0, Vec3(0));
  EXPECT_EQ(Core::unitsKills["Shield"], before);
  // The losses add up across hits: 60 is short of 100, and 120 passes it once, giving one count.
  shield->TakeDamage(60, 0, Vec3(0), "Bullet", 0, Vec3(0));
  EXPECT_EQ(Core::unitsKills["Shield"], before + 1);
  Kill(shield);
  std::vector<float> yaws;
  for (Rigidbody* b : FindObjectsOfType<Rigidbody>())
    if (b->gameObject()->name == "Mine(Clone)") {
      EXPECT_FALSE(b->isKinematic);
      yaws.push_back(b->transform()->eulerAngles().y);
    }
  ASSERT_EQ(yaws.size(), 2u);
  // Angles read back between 0 and 360, so turns of -45 and -90 degrees appear as 315 and 270.
  EXPECT_NEAR(yaws[0], 315, 0.01);
  EXPECT_NEAR(yaws[1], 270, 0.01);
  int grenades = 0;
  // Inactive grenades, such as ones waiting in a pool, add 0, so this counts the thrown ones.
  for (Grenade* g : FindObjectsOfType<Grenade>()) grenades += g->gameObject()->activeInHierarchy();
  EXPECT_EQ(grenades, 3);
  // Pitch 0, -5, -15 and roll 0, +1, +3 over the three throws.
  EXPECT_NEAR(shield->transform()->eulerAngles().x, 345, 0.01);
  EXPECT_NEAR(shield->transform()->eulerAngles().z, 3, 0.01);
}

}  // namespace
