// The medic: the tent makes its soldier once placed, searches for the
// wounded it may serve, and the soldier heals them by the rules of its
// upgrades, each heal counted as a "Medic" kill.
#include "InfantryFixture.h"
#include "engine/ui/RectTransform.h"
#include "forces/MedicSoldierController.h"
#include "forces/MedicTentController.h"

using namespace engine;

namespace {

// Tents with a working soldier, and patients whose health is set by hand.
struct MedicTest : InfantryFixture {
  MedicTentController* Tent(Vec3 pos) {
    Unit* u = Kind("Unit_Medic", pos);
    rt.Step();  // the first placed frame makes the soldier
    rt.Step();  // which starts in the next
    auto* tent = u->GetComponent<MedicTentController>();
    // The rate belongs to the soldier, so it can be set only after the frames above have made one.
    tent->medicSoldier->healRate = 0.1f;
    return tent;
  }
  // A placed rifleman beside the tent's soldier, at `health` of `max`.
  Unit* Wounded(MedicTentController* tent, float health, int max = 100, UnitWeapon kind = UnitWeapon::M1) {
    Unit* u = MakeUnit(kind, tent->medicSoldier->transform()->position() + Vec3(1, 0, 1));
    // Health is written after the unit's first frame, so nothing done at its start can replace the
    // test's values.
    rt.Step();
    u->maxHealth = max;
    u->health = health;
    u->placed = true;
    return u;
  }
  // Replaces whatever the tent found by its own search. The list becoming empty is the sign that
  // the patient was served; 60 frames is the limit.
  void ServeOnce(MedicTentController* tent, Unit* u) {
    tent->woundedUnits = {Ref<Unit>(u)};
    for (int f = 0; f < 60 && !tent->woundedUnits.empty(); ++f) rt.Step();
  }
};

// The heal is not a flat amount. Without MedicI0 a patient at 50 gains 12, but one at 85 is filled
// up. With it the gains are 40 percent of the missing health: 20 of 50 and 6 of 15. At 99 the
// patient is simply filled to 100.
TEST_F(MedicTest, HealsByTheRulesAndCountsEachHealAsAKill) {
  struct Case {
    bool strong;
    float health;
    float after;
  } cases[] = {{false, 85, 100}, {true, 85, 91}, {false, 50, 62}, {true, 50, 70}, {true, 99, 100}};
  MedicTentController* tent = Tent({0, 0, 0});
  for (const Case& c : cases) {
    upgrades->upgradesDic["MedicI0"] = c.strong;
    Unit* u = Wounded(tent, c.health);
    const int kills = Core::unitsKills["Medic"];
    ServeOnce(tent, u);
    EXPECT_FLOAT_EQ(u->health, c.after) << c.strong << " " << c.health;
    EXPECT_EQ(Core::unitsKills["Medic"], kills + 1);
    // The claim must be released after the heal, or the patient would still count as taken.
    EXPECT_FALSE(u->Healer());
    Destroy(u->gameObject());
    rt.Step();
  }
}

// All but the whole rifleman are at 10 of 100, so the nine listed kinds can be left out only for
// their kind.
TEST_F(MedicTest, TheSearchListsOnlyPlacedWoundedKindsItMayServe) {
  MedicTentController* tent = Tent({0, 0, 0});
  tent->woundedUnits.clear();
  std::vector<Unit*> never;
  for (UnitWeapon k : {UnitWeapon::Shield, UnitWeapon::Bicycle, UnitWeapon::Plane01, UnitWeapon::Charging,
                       UnitWeapon::Medic, UnitWeapon::Armored, UnitWeapon::Bofors40mm, UnitWeapon::M3HalfTrack,
                       UnitWeapon::Tank})
    never.push_back(Wounded(tent, 10, 100, k));
  Unit* sniper = Wounded(tent, 10, 100, UnitWeapon::Sniper);
  Unit* whole = Wounded(tent, 100, 100, UnitWeapon::M1);
  Unit* unplaced = Wounded(tent, 10, 100, UnitWeapon::M1);
  // No frame runs between Wounded marking this one placed and the search, so the tent never sees
  // it as placed.
  unplaced->placed = false;
  tent->GetAllWoundedSoldier();
  ASSERT_EQ(tent->woundedUnits.size(), 1u);
  EXPECT_EQ(tent->woundedUnits[0].get(), sniper);
  (void)whole;
}

// The patient stands by the first tent, about 40 units from the second, and is claimed by the
// first soldier. Emptying the first tent's list leaves only the second to give the 12 points.
TEST_F(MedicTest, ASecondTentHealsAUnitClaimedByTheFirstFromAfar) {
  MedicTentController* a = Tent({0, 0, 0});
  MedicTentController* b = Tent({0, 0, 40});
  Unit* u = Wounded(a, 50);
  u->SetHealer(a->medicSoldier.get());
  b->woundedUnits = {Ref<Unit>(u)};
  a->woundedUnits.clear();
  const Vec3 at = b->medicSoldier->transform()->position();
  for (int f = 0; f < 30 && !b->woundedUnits.empty(); ++f) rt.Step();
  EXPECT_FLOAT_EQ(u->health, 62);
  EXPECT_LT(math::Distance(b->medicSoldier->transform()->position(), at), 0.5f) << "it stayed where it stood";
}

// Until a tent has made its own soldier, its reference leads to the template's. Raising the speed
// there would speed up the soldiers of later tents too, so the raise must wait for the tent's own
// soldier.
TEST_F(MedicTest, MedicI2BeforeTheSoldierExistsLeavesTheSharedTemplateAlone) {
  Own("MedicI2");
  auto* shared = Templates::Get("Unit_Medic")->GetComponent<MedicTentController>()->medicSoldier.get();
  const float speed = shared->speed;
  MedicTentController* tent = Tent({0, 0, 0});
  EXPECT_TRUE(tent->MedicI2);
  EXPECT_FLOAT_EQ(shared->speed, speed);
  EXPECT_FLOAT_EQ(tent->medicSoldier->speed, tent->medicSoldier->staticSpeed * 1.25f);
}

// The blow falls on the soldier, not the tent. The references turn false once their objects are
// destroyed, which is how the loss of tent and circle is seen.
TEST_F(MedicTest, ADyingSoldierTakesItsTentAndItsCircleOutOfTheBar) {
  MedicTentController* tent = Tent({0, 0, 0});
  Unit* tentUnit = tent->unit.get();
  // This tent was not bought through the bar, so it is entered in the list by hand.
  bar->medics.emplace_back(tentUnit);
  GameObject* circle = tentUnit->rangeImg->gameObject();
  Ref<GameObject> tentObject = tent->gameObject();
  Ref<GameObject> circleRef = circle;
  tent->medicSoldier->GetComponent<Unit>()->TakeDamage(1000, 0, {0, 0, 0}, "Bullet", 0, {0, 0, 0});
  rt.Step();
  EXPECT_TRUE(bar->medics.empty());
  EXPECT_FALSE(tentObject);
  EXPECT_FALSE(circleRef);
}

}  // namespace
