// What each level-up card does to the battle, card by card; then the cards
// that act on the field (artillery, paratroopers) on the abilities' field.
#include <gtest/gtest.h>

#include "battle/Bomb.h"
#include "battle/LandingUnit.h"
#include "enemies/EnemyUnit.h"
#include "src/battle/AbilityFixture.h"
#include "src/battle/LevelUpFixture.h"

using namespace engine;

namespace {

// A row runs in a fixed order: configure from the Configure override, then act, then check. The
// three are plain function pointers, so their lambdas can't capture anything; a value that check
// needs from act has to travel through the fixture, as the coin rush row does with memo.
struct EffectCase {
  const char* name;
  void (*configure)(LevelUpFixture&);  // before the first frame, or nullptr
  void (*act)(LevelUpFixture&);        // the panels and the clicks
  void (*check)(LevelUpFixture&);      // the battle afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name when it reports the
// parameter, in place of the raw bytes of three pointers and a string address.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

// Joins the level-up fixture to the table. GetParam can be used inside Configure because
// GoogleTest sets the parameter before it builds the fixture object.
class CardEffect : public LevelUpFixture, public ::testing::WithParamInterface<EffectCase> {
  void Configure() override {
    if (GetParam().configure) GetParam().configure(*this);
  }
};

// The checks after c.check hold for every row: the panel is shut, the blur is off, none of the
// three stop flags is left up and the speed button works again. A new row therefore states its own
// effect and gets these for nothing.
TEST_P(CardEffect, ActsAndClosesThePanel) {
  const EffectCase& c = GetParam();
  c.act(*this);
  c.check(*this);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(blur->activeSelf());
  EXPECT_FALSE(core->stopFire || core->stopMove || core->stopAnimation);
  EXPECT_TRUE(speedButton->interactable);
}

// With nextWave at 2 the card acts on waves[3], the entry one past it. The raise is a half, held
// as a whole number: 150 becomes 225, and 75 becomes 112, since the half of 112.5 is dropped. The
// award is written before the card is taken, so the raise starts from a known figure.
void ExtraRewardAfterWaveTwo(LevelUpFixture& f, int award) {
  f.director->nextWave = 2;
  f.director->waves[3].waveAward = award;
  f.Take("extra_reward_passive");
}

// Rows share no state, as GoogleTest builds a new fixture for each. The two bandage rows at the
// end belong together: 380 gains 100 and ends at 480, while 450 would reach 550 and is held at
// 500.
const EffectCase kEffects[] = {
    {"unit card: a slot, the upgrade count raised, banner and countdown back",
     [](LevelUpFixture& f) { f.Unlock(3, {0, 1}); }, [](LevelUpFixture& f) { f.Take("MG_name"); },
     [](LevelUpFixture& f) {
       EXPECT_TRUE(f.InBar(3));
       EXPECT_EQ(f.items->allAvaliabeUpgrade, 2);
       EXPECT_TRUE(f.banner->activeSelf());
       EXPECT_TRUE(f.countdown->activeSelf());
     }},
    {"upgrade, tier 1", [](LevelUpFixture& f) { f.Unlock(0, {0}); }, [](LevelUpFixture& f) { f.Take("M1_name"); },
     [](LevelUpFixture& f) {
       EXPECT_TRUE(f.upgrades->upgradesDic["M1I0"]);
       // Tiers count from 0 here, so the first upgrade leaves 0 in the dictionary, matching the 0
       // at the end of the key M1I0.
       EXPECT_EQ(f.core->upgradesDictionary["M1"], 0);
       EXPECT_EQ(f.items->allAvaliabeUpgrade, 0);
       EXPECT_TRUE(f.items->soldierUpgradeEquiped[0].soldierUpgrade[0].equiped);
       EXPECT_FALSE(f.banner->activeSelf()) << "only a unit card shows the banner again";
       EXPECT_FALSE(f.countdown->activeSelf());
     }},
    {"upgrade, tier 2", [](LevelUpFixture& f) { f.Unlock(0, {0, 1}); },
     [](LevelUpFixture& f) {
       // Rebuilds by hand what taking the first tier leaves behind, as the row above checks it:
       // dictionary at 0 and the first entry equipped. Both have to be set, or the unit would be
       // in a state that no card produces.
       f.core->upgradesDictionary["M1"] = 0;
       f.items->soldierUpgradeEquiped[0].soldierUpgrade[0].equiped = true;
       f.Take("M1_name");
     },
     [](LevelUpFixture& f) {
       EXPECT_TRUE(f.upgrades->upgradesDic["M1I1"]);
       EXPECT_EQ(f.core->upgradesDictionary["M1"], 1);
       EXPECT_EQ(f.items->allAvaliabeUpgrade, 1);
       EXPECT_TRUE(f.items->soldierUpgradeEquiped[0].soldierUpgrade[1].equiped);
     }},
    {"upgrade, fallback to tier 1", [](LevelUpFixture& f) { f.Unlock(0, {0, 2}); },
     [](LevelUpFixture& f) {
       // Tiers 0 and 2 are unlocked and the one between them is missing. The unit already stands
       // on tier 0, so the card moves it towards a tier that it does not own.
       f.core->upgradesDictionary["M1"] = 0;
       f.items->soldierUpgradeEquiped[0].soldierUpgrade[0].equiped = true;
       f.Take("M1_name");
     },
     [](LevelUpFixture& f) {
       // M1I0 was not set in the act step, so its being true comes from the card: it falls back to
       // the owned lower tier and does not jump ahead to tier 2. The dictionary and the equipped
       // entry still move to index 1, as if that tier had been taken.
       EXPECT_TRUE(f.upgrades->upgradesDic["M1I0"]);
       EXPECT_FALSE(f.upgrades->upgradesDic["M1I1"]);
       EXPECT_EQ(f.core->upgradesDictionary["M1"], 1);
       EXPECT_EQ(f.items->allAvaliabeUpgrade, 1);
       EXPECT_TRUE(f.items->soldierUpgradeEquiped[0].soldierUpgrade[1].equiped);
       EXPECT_FALSE(f.items->soldierUpgradeEquiped[0].soldierUpgrade[2].equiped);
     }},
    {"coin rush", nullptr,
     [](LevelUpFixture& f) {
       // Remembers the money before the click so that the check measures the gain and does not
       // depend on the starting sum.
       f.memo = f.money->money;
       f.Take("coin_rush_passive");
     },
     [](LevelUpFixture& f) { EXPECT_EQ(f.money->money, f.memo + 200); }},
    {"extra reward, 150", nullptr, [](LevelUpFixture& f) { ExtraRewardAfterWaveTwo(f, 150); },
     [](LevelUpFixture& f) {
       EXPECT_EQ(f.director->waves[3].waveAward, 225);
       EXPECT_TRUE(f.core->extraReward);
     }},
    {"extra reward, 75", nullptr, [](LevelUpFixture& f) { ExtraRewardAfterWaveTwo(f, 75); },
     [](LevelUpFixture& f) { EXPECT_EQ(f.director->waves[3].waveAward, 112); }},
    {"a second extra reward in one wave", nullptr,
     [](LevelUpFixture& f) {
       // The first card takes the award from 150 to 225 and raises extraReward. While that flag is
       // up, a second card still closes its panel but leaves the award at 225.
       ExtraRewardAfterWaveTwo(f, 150);
       f.Take("extra_reward_passive");
     },
     [](LevelUpFixture& f) { EXPECT_EQ(f.director->waves[3].waveAward, 225); }},
    {"extra reward again after the wave end", nullptr,
     [](LevelUpFixture& f) {
       ExtraRewardAfterWaveTwo(f, 150);
       // With the flag down the next card counts again and builds on the raised award: 225 and a
       // half more is 337.5, kept as 337.
       f.core->extraReward = false;  // the director's wave end
       f.Take("extra_reward_passive");
     },
     [](LevelUpFixture& f) { EXPECT_EQ(f.director->waves[3].waveAward, 337); }},
    {"extra reward in the last wave", nullptr,
     [](LevelUpFixture& f) {
       f.director->nextWave = 5;
       f.Take("extra_reward_passive");
     },
     [](LevelUpFixture& f) {
       // With nextWave at 5 the card records no raise: extraReward stays false, and the panel must
       // close all the same.
       EXPECT_EQ(f.director->waves[5].waveAward, 300);
       EXPECT_FALSE(f.core->extraReward);
     }},
    {"bandage at 450", [](LevelUpFixture& f) { f.startHealth = 450; },
     [](LevelUpFixture& f) { f.Take("healing_bandage_passive"); },
     [](LevelUpFixture& f) { EXPECT_EQ(f.core->realHealth(), 500); }},
    {"bandage at 380", [](LevelUpFixture& f) { f.startHealth = 380; },
     [](LevelUpFixture& f) { f.Take("healing_bandage_passive"); },
     [](LevelUpFixture& f) { EXPECT_EQ(f.core->realHealth(), 480); }},
};
// No name generator is passed, so these tests are numbered by their place in the table. Inserting
// a row in the middle renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Table, CardEffect, ::testing::ValuesIn(kEffects));

// A card also lifts a freeze the player had set.
TEST_F(LevelUpFixture, ACardLiftsTheFreezeWhateverSetIt) {
  LevelUp();
  rt.Run(25, 0.02f);
  // Set after the panel has had its 25 steps, so these flags come on top of whatever the panel did
  // on opening. The card has to clear all three, not just put back what it found.
  core->stopFire = core->stopMove = core->stopAnimation = true;
  Click(CardTitled("coin_rush_passive"));
  EXPECT_FALSE(Frozen());
}

// The same cards under the other game mode. Round opens a panel through CheckForStes, lets 26
// steps of 0.02 s pass and clicks the card with the given title.
struct HoldTheLineEffects : LevelUpFixture {
  Core::GameMode Mode() const override { return Core::GameMode::HoldTheLine; }
  void Round(const char* title) {
    core->CheckForStes();
    rt.Step(0.02f);
    rt.Run(25, 0.02f);
    // A missing card is recorded as a failure under its title and the test goes on, so Click never
    // gets a null object.
    if (GameObject* c = CardTitled(title)) Click(c);
    else ADD_FAILURE() << title;
  }
};

TEST_F(HoldTheLineEffects, CoinRushPaysAHundredAndExtraRewardRaisesTheRoundRecord) {
  const int money0 = money->money;
  Round("coin_rush_passive");
  EXPECT_EQ(money->money, money0 + 100);
  Round("extra_reward_passive");
  EXPECT_EQ(holder->waves[0].waveAward, 150);
  // The second raise starts from the first one's result: 150 and a half more is 225. In the wave
  // mode's table a repeat within one wave leaves the award alone.
  Round("extra_reward_passive");
  EXPECT_EQ(holder->waves[0].waveAward, 225) << "every card counts in hold-the-line";
  EXPECT_FALSE(Open());
}

// ---- on the field ----------------------------------------------------------------------------

struct FieldCards : AbilityFixture {
  // The drop plane's points as the card sets them (the plane flies 50 above).
  LandingUnit* Plane() { return Newest<LandingUnit>(); }
  // Takes the plane's height off again, so the expected points can be written at ground level:
  // (25, 50, 100) is compared as (25, 0, 100).
  static Vec3 Down(Vec3 v) { return v - Vec3(0, 50, 0); }
  // Hands back an inactive object: the weapon is set and the Unit disabled before it first becomes
  // active. The caller has to activate it, and destroy it if a later search by tag must not find
  // it.
  GameObject* PlaceAt(Vec3 at, UnitWeapon kind) {
    GameObject* g = GameObject::Create("Placed");
    g->tag = "Unit";
    g->transform()->setPosition(at);
    g->SetActive(false);
    Unit* u = g->AddComponent<Unit>();
    u->unitWeapon = kind;
    u->setEnabled(false);  // a marker of where a unit stands, nothing more
    return g;
  }
};

TEST_F(FieldCards, ArtilleryDropsFiveShellsFromAStrikePointThatHurtTheEnemiesBelow) {
  // The shells come down slanting from 80 above the point: each point is
  // moved so that its first shell meets the road (z = 10), where an enemy waits.
  Transform* points = core->transform()->GetChild(1);
  // The direction of fall is the forward axis pitched by 130 degrees, about (0, -0.766, -0.643):
  // down and towards smaller z.
  const Vec3 fall = math::Euler(130, 0, 0) * Vec3(0, 0, 1);
  std::vector<EnemyUnit*> enemies;
  for (int i = 0; i < points->childCount(); ++i) {
    const Vec3 road(points->GetChild(i)->position().x, 0, 10);
    // Falling 80 takes 80 / 0.766, about 104.4 units of travel, which carries a shell about 67.1
    // back in z. The point is therefore moved to z = 77.1, and its first shell comes down at z =
    // 10.
    points->GetChild(i)->setPosition(road - Vec3(0, 0, fall.z * (80 / -fall.y)));
    // One enemy goes under every point, since the card picks the point itself and the test doesn't
    // know which.
    enemies.push_back(Instantiate(Templates::Get("Walker"), road, Quat(1, 0, 0, 0))->GetComponent<EnemyUnit>());
  }
  std::vector<float> health;
  Frames();
  for (EnemyUnit* e : enemies) health.push_back(e->Health());
  core->Passive(3);
  std::vector<Bomb*> shells;
  for (int f = 0; f < 400; ++f) {
    for (Bomb* b : FindObjectsOfType<Bomb>()) {
      // Keeps one entry per shell however many frames it lives. The stored pointers are compared
      // and never followed, as a shell may be gone by then.
      if (std::find(shells.begin(), shells.end(), b) == shells.end()) shells.push_back(b);
    }
    Frames();
  }
  EXPECT_EQ(shells.size(), 5u);
  int hurt = 0;
  for (size_t i = 0; i < enemies.size(); ++i) hurt += enemies[i]->Health() < health[i] || enemies[i]->dead;
  // One hurt enemy is enough: the shells after the first land at random offsets, so the number hit
  // isn't fixed.
  EXPECT_GE(hurt, 1);
}

TEST_F(FieldCards, ParatroopersWithNobodyPlacedDropNearTheFixedPoint) {
  Random::Seed(99);
  // Draws the two offsets ahead of the card, x first and then z; seeding again with 99 makes
  // Passive draw the same pair. One more draw inside Passive before these would break the match.
  const float a = static_cast<float>(Random::Range(-10, 10)), b = static_cast<float>(Random::Range(-10, 10));
  Random::Seed(99);
  core->Passive(0);
  ASSERT_NE(Plane(), nullptr);
  EXPECT_EQ(Down(Plane()->dropPosition), Vec3(a + 20, 0, b + 105));
  EXPECT_EQ(Down(Plane()->minDrop), Vec3(a + 15, 1, b + 105));
  EXPECT_EQ(Down(Plane()->lastDrop), Vec3(a, 1, b + 105));
  EXPECT_EQ(Plane()->unitCount, 3);
  EXPECT_FLOAT_EQ(core->cooldownTimes[1], core->cooldownTimesStatic[1]) << "the drop cooldown restarts";
}

TEST_F(FieldCards, ParatroopersAlongPlacedUnitsAFighterCountingAsTheBase) {
  struct Case {
    std::vector<std::pair<Vec3, UnitWeapon>> placed;
  };
  const Vec3 base = core->transform()->position();
  const Case cases[] = {{{{Vec3(5, 0, 5), UnitWeapon::Plane01}}},
                        {{{Vec3(-10, 0, -2), UnitWeapon::M1}, {Vec3(12, 0, 4), UnitWeapon::Bazooka}}}};
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (auto& [at, kind] : c.placed) made.push_back(PlaceAt(at, kind));
    for (GameObject* g : made) g->SetActive(true);
    std::vector<Vec3> at;
    // The positions are collected in the order of the tag search, not that of the table, because
    // the random index chosen below counts in that order. A fighter's own position is replaced by
    // the base's.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Unit"))
      at.push_back(g->GetComponent<Unit>()->unitWeapon == UnitWeapon::Plane01 ? base : g->transform()->position());
    Random::Seed(5);
    const int k = Random::Range(0, static_cast<int>(at.size()));
    // This draw has its own statement because C++ leaves the order of evaluating constructor
    // arguments open; two draws inside one call could swap x and z.
    const float dx = static_cast<float>(Random::Range(-10, 10));
    const Vec3 d(dx, 0, static_cast<float>(Random::Range(-10, 10)));
    Random::Seed(5);
    core->Passive(0);
    // The other two drop points hang on the unit before the chosen one. For k = 1 they use at[0];
    // for k = 0 there is none before, so all three points share at[0].
    const Vec3 p = at[k], q = at[k == 0 ? 0 : k - 1];
    EXPECT_EQ(Down(Plane()->dropPosition), p + d);
    EXPECT_EQ(Down(Plane()->minDrop), q + d);
    EXPECT_EQ(Down(Plane()->lastDrop), q + d - Vec3(10, 0, 0));
    if (c.placed.size() == 1) {
      EXPECT_EQ(Down(Plane()->dropPosition), base + d);
    }
    // The frame after Destroy lets the removal take effect, or the next case would find these
    // units by their tag too.
    for (GameObject* g : made) Destroy(g);
    Frames();
  }
}

TEST_F(FieldCards, ThePlaneDropsThreeSoldiersWhoLand) {
  PlaceAt(Vec3(0, 0, -2), UnitWeapon::M1)->SetActive(true);
  auto soldiers = [] { return GameObject::FindGameObjectsWithTag("Unit").size(); };
  const size_t before = soldiers();
  core->Passive(0);
  // Stops as soon as three more units carry the tag; the 3000 frames, a minute at 0.02 s each, are
  // just a limit for a plane that never delivers.
  for (int f = 0; f < 3000 && soldiers() < before + 3; ++f) Frames();
  EXPECT_EQ(soldiers(), before + 3);
}

}  // namespace
