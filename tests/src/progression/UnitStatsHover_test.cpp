// The unit stats panel: the nine rows with their bars, bonus bars and bonus
// texts, the "no" texts, the title and description, the panel's place by
// the pointer, and sources sharing one panel.
#include <gtest/gtest.h>

#include "control/MouseController.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "forces/Unit.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"
#include "progression/UnitStatsHover.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The fixture builds the panel, a catalogue of three kinds and two unit templates before each
// test. A test then adds sources with Source, runs a frame so they start, and either calls
// GetUnitInfo directly or moves the pointer with MoveTo. Index i in numbers, bonusTexts, bars and
// redBars is the same row, so a test checks a whole row by one number.
struct StatsTest : ::testing::Test {
  TempFolder data;
  // Built from data, so it must stay declared after it: members are destroyed in reverse order,
  // and the folder then outlives the runtime.
  Runtime rt{RuntimeIn(data)};
  Canvas* canvas = nullptr;
  GameObject* frame = nullptr;  // the panel's grandparent, whose x scale converts pointer pixels
  GameObject* panel = nullptr;
  MouseController* mc = nullptr;
  Unit* unit = nullptr;  // the template of catalogue entry 0
  std::vector<Text*> numbers, bonusTexts;
  std::vector<Image*> bars, redBars;
  Text *name = nullptr, *title = nullptr, *des = nullptr;

  // The order of the calls sets the sibling order under the parent, so moving a call changes which
  // child index an object gets. With a null parent the object stays at the root.
  static GameObject* Child(GameObject* parent, const std::string& n) {
    GameObject* go = GameObject::Create(n);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    RectTransform::Ensure(go);
    return go;
  }
  // A text that carries its own localiser from the start, unlike the number texts, which get none
  // here.
  static Text* Keyed(GameObject* parent, const std::string& n) {
    GameObject* go = Child(parent, n);
    auto* t = go->AddComponent<Text>();
    t->fontSize = 30;
    go->AddComponent<TextLocaliserUI>();
    return t;
  }

  void SetUp() override {
    LocalisationSystem::Reset();
    // Both statics get the same value, so a test begins without a language difference; a test that
    // wants a switch changes language alone.
    LocalisationSystem::language = LocalisationSystem::oldLang = LocalisationSystem::Language::English;
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    frame = Child(canvas->gameObject(), "Frame");
    GameObject* holder = Child(frame, "Holder");
    panel = Child(holder, "Stats");
    // No source is handed the panel or its rows, so the tag, the nesting under frame and holder
    // and the child order below are a contract with UnitStatsHover; change them together.
    panel->tag = "UnitStats";
    panel->GetComponent<RectTransform>()->sizeDelta = {400, 440};
    name = Keyed(panel, "Name");
    // A braced list is evaluated left to right, so these become children 1, 2 and 3 after Name.
    // Icons stays empty and just holds its place.
    GameObject* rows[] = {Child(panel, "Numbers"), Child(panel, "Bonus"), Child(panel, "Icons")};
    GameObject* titleGo = Child(panel, "Title");
    title = titleGo->AddComponent<Text>();
    titleGo->AddComponent<TextLocaliserUI>();
    des = Keyed(titleGo, "Description");
    // Made before Bars and so an earlier sibling: the bonus bars lie beneath the main bars, and
    // the part beyond the main fill is what shows.
    GameObject* red = Child(panel, "RedBars");
    GameObject* main = Child(panel, "Bars");
    for (int i = 0; i < 9; ++i) {
      numbers.push_back(Child(rows[0], "N" + std::to_string(i))->AddComponent<Text>());
      numbers.back()->fontSize = 30;
      // A colour unlike red and white, so a test can tell a restored number from a red one. The
      // description takes this same colour when a source has a bonus.
      numbers.back()->color = Color(0.2f, 0.3f, 0.4f, 1);
      bonusTexts.push_back(Child(rows[1], "B" + std::to_string(i))->AddComponent<Text>());
      redBars.push_back(Child(red, "R" + std::to_string(i))->AddComponent<Image>());
      bars.push_back(Child(main, "M" + std::to_string(i))->AddComponent<Image>());
    }

    GameObject* store = GameObject::Create("ItemManager");
    // Inactive while it is filled, so that the catalogue is complete by the time the object
    // becomes active.
    store->SetActive(false);
    auto* im = store->AddComponent<ItemManager>();
    im->items.resize(3);
    im->items[0].name = "M1";
    im->items[1].name = "Sniper";
    im->items[2].name = "Canon";  // no template
    store->SetActive(true);
    GameObject* templ = GameObject::Create("M1Template");
    templ->SetActive(false);
    unit = templ->AddComponent<Unit>();
    GameObject* sniper = GameObject::Create("SniperTemplate");
    sniper->SetActive(false);
    Unit* s = sniper->AddComponent<Unit>();
    // Values unlike those of entry 0: the 60 turns up in the damage row when a source with unitID
    // 1 fills the panel.
    s->damage = 60;
    s->maxHealth = 80;
    mc = GameObject::Create("MouseController")->AddComponent<MouseController>();
    // The index here is the catalogue index, and the list is one shorter than items, which leaves
    // entry 2 without a template.
    mc->allUnits = {templ, sniper};
  }
  // The language is static and outlives the fixture; one test leaves it on Russian, which would
  // leak into the next without this.
  void TearDown() override { LocalisationSystem::Reset(); }

  // The image gives the card something for the pointer to hit. The fields are set after
  // AddComponent but before the next frame, so a caller must run rt.Step() before it uses the
  // source. Without a toAdd the source has nine zero bonuses.
  UnitStatsHover* Source(int id, Vec2 pos, std::vector<int> toAdd = std::vector<int>(9, 0)) {
    GameObject* go = Child(canvas->gameObject(), "Card" + std::to_string(id));
    go->GetComponent<RectTransform>()->anchoredPosition = pos;
    go->AddComponent<Image>();
    auto* h = go->AddComponent<UnitStatsHover>();
    h->unitID = id;
    h->toAdd = std::move(toAdd);
    return h;
  }
  // The event is just queued by the first line; it takes the frame that follows for enter, move or
  // exit to reach a source.
  void MoveTo(Vec2 at) {
    Input::Enqueue(InputEvent::MouseMove(at));
    rt.Step();
  }
};

// A unit with every stat at a plain value; each case changes one.
void Plain(Unit& u) {
  // Most of these land on round fractions of their scales: health 200 of 400, range 80 of 160,
  // blast radius 30 of 60 and armour 25 of 50 fill half a bar, while penetration 10 of 50 and
  // speed 7 of 35 fill a fifth.
  u.damage = 10;
  u.fireRateTemp = 50;
  u.maxHealth = 200;
  u.rangeRad = 80;
  // Without this flag the explosion row shows its "no" text, whatever explosionRad holds.
  u.haveExplosion = true;
  u.explosionRad = 30;
  u.reloadTime = 6;
  u.armor = 25;
  u.armorPenetration = 10;
  u.speed = 7;
}

// Small values are stretched so they stay visible: damage below 30 is multiplied by 1.5 on a scale
// of 120, so 29 fills 0.3625 while 30 fills 0.25. Fire rate below 100 is doubled on a scale of
// 300, so 99 fills 0.66.
TEST_F(StatsTest, EachRowShowsItsValueBarAndBonusByItsScale) {
  UnitStatsHover* h = Source(0, {0, 0});
  rt.Step();
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*set)(Unit&);
    int row;
    std::vector<int> toAdd;
    const char* number;
    // The bonus bar runs to value plus bonus, not the bonus alone, and the base value picks the
    // factor: damage 29 with +5 gives 34 * 1.5 / 120 = 0.425, though 34 is past the limit of 30.
    // Penetration differs: without a bonus its red bar is empty instead of matching the main one.
    float bar, bonusBar;
    const char* bonusText;
  } cases[] = {
      {"damage 29", [](Unit& u) { u.damage = 29; }, 0, {5}, "29", 29 * 1.5f / 120, 34 * 1.5f / 120, "+5"},
      {"damage 30", [](Unit& u) { u.damage = 30; }, 0, {}, "30", 0.25f, 0.25f, ""},
      {"fire rate 99", [](Unit& u) { u.fireRateTemp = 99; }, 1, {}, "99", 99 * 2.f / 300, 99 * 2.f / 300, ""},
      {"fire rate 100", [](Unit& u) { u.fireRateTemp = 100; }, 1, {}, "100", 0.5f, 0.5f, ""},
      {"fire rate 150", [](Unit& u) { u.fireRateTemp = 150; }, 1, {0, 3}, "150", 0.5f, 153.f / 300, "+3"},
      {"fire rate 1.5", [](Unit& u) { u.fireRateTemp = 1.5f; }, 1, {}, "1.5", 1.5f * 2 / 300, 1.5f * 2 / 300, ""},
      {"health 200", [](Unit& u) { u.maxHealth = 200; }, 2, {0, 0, 40}, "200", 0.5f, 0.6f, "+40"},
      {"health 1500", [](Unit& u) { u.maxHealth = 1500; }, 2, {0, 0, 100}, "120", 0.3f, 1600.f / 400, "+100"},
      {"range", [](Unit& u) { u.rangeRad = 80; }, 3, {0, 0, 0, 16}, "80", 0.5f, 0.6f, "+16"},
      {"explosion", [](Unit& u) { u.explosionRad = 30; }, 4, {}, "30", 0.5f, 0.5f, ""},
      {"armour", [](Unit& u) { u.armor = 25; }, 6, {0, 0, 0, 0, 0, 0, 5}, "25", 0.5f, 0.6f, "+5"},
      {"penetration, no bonus", [](Unit& u) { u.armorPenetration = 10; }, 7, {}, "10", 0.2f, 0.f, ""},
      {"penetration, bonus", [](Unit& u) { u.armorPenetration = 10; }, 7, {0, 0, 0, 0, 0, 0, 0, 5}, "10", 0.2f,
       0.3f, "+5"},
      {"speed", [](Unit& u) { u.speed = 7; }, 8, {0, 0, 0, 0, 0, 0, 0, 0, 7}, "7", 0.2f, 0.4f, "+7"},
  };
  for (const Case& c : cases) {
    // Resets all the stats first, so a value set by one case can't reach the next.
    Plain(*unit);
    c.set(*unit);
    h->toAdd = c.toAdd;  // missing entries count 0
    h->GetUnitInfo();
    EXPECT_EQ(numbers[c.row]->text, c.number) << c.what;
    EXPECT_FLOAT_EQ(bars[c.row]->fillAmount, c.bar) << c.what;
    EXPECT_FLOAT_EQ(redBars[c.row]->fillAmount, c.bonusBar) << c.what;
    EXPECT_EQ(bonusTexts[c.row]->text, c.bonusText) << c.what;
    EXPECT_EQ(numbers[c.row]->fontSize, 30) << c.what;
  }
}

TEST_F(StatsTest, AccuracyFallsWithTheReloadTimeAndItsBonusBarHasFourRules) {
  UnitStatsHover* h = Source(0, {0, 0});
  rt.Step();
  // The order of the rules matters. With t = 3 and b = 3 both "t equals b" and "b is 3" fit; the
  // first wins and gives 6 / 12 = 0.5, where the other would give 0.2. A bonus of 0 is a case of
  // its own, since "any other b" would add 0.2.
  struct Case {
    float t;
    int b;
    float bonusBar;
  } cases[] = {
      {6, 0, 0.5f},                      // (12 - 6) / 12
      {3, 3, 0.5f},                      // t equals b: (t + b) / 12
      {4, 1, 5.f / 12 + 0.65f},          // b is 1
      {6, 3, 9.f / 12 - 0.3f},           // b is 3
      {6, 2, 8.f / 12 + 0.2f},           // any other b
  };
  for (const Case& c : cases) {
    Plain(*unit);
    unit->reloadTime = c.t;
    h->toAdd = {0, 0, 0, 0, 0, c.b, 0, 0, 0};
    h->GetUnitInfo();
    EXPECT_FLOAT_EQ(bars[5]->fillAmount, (12 - c.t) / 12) << c.t << " " << c.b;
    EXPECT_FLOAT_EQ(redBars[5]->fillAmount, c.bonusBar) << c.t << " " << c.b;
    // The bonus shortens the reload, hence the minus sign. The row writes "-0" even without a
    // bonus, where the damage row leaves its text empty.
    EXPECT_EQ(bonusTexts[5]->text, "-" + std::to_string(c.b));
  }
}

// Rows without a value: the "no" text at half size in red, empty bars; the
// damage row shows no bonus text even with a bonus.
TEST_F(StatsTest, ARowWithoutAValueShowsItsNoTextInRedAtHalfSize) {
  // Bonuses on damage and range, two rows that are about to lose their value, show that the two
  // rows treat the bonus text differently.
  UnitStatsHover* h = Source(0, {0, 0}, {5, 0, 0, 2, 0, 0, 0, 0, 0});
  rt.Step();
  Plain(*unit);
  unit->damage = 0;
  unit->rangeRad = 0;
  unit->haveExplosion = false;
  h->GetUnitInfo();
  struct Case {
    int row;
    const char* text;
    const char* bonus;
  } cases[] = {{0, "Damage", ""}, {3, "Range", "+2"}, {4, "Blast radius", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(numbers[c.row]->text, c.text);
    EXPECT_EQ(numbers[c.row]->fontSize, 15);
    EXPECT_EQ(numbers[c.row]->color, Color::red());
    EXPECT_EQ(bars[c.row]->fillAmount, 0);
    EXPECT_EQ(redBars[c.row]->fillAmount, 0);
    EXPECT_EQ(bonusTexts[c.row]->text, c.bonus) << c.row;
  }
  // The row shows a number again: its binder stays but no longer writes,
  // even after a change of language.
  unit->damage = 12;
  h->GetUnitInfo();
  EXPECT_EQ(numbers[0]->text, "12");
  EXPECT_EQ(numbers[0]->fontSize, 30);
  EXPECT_EQ(numbers[0]->color, Color(0.2f, 0.3f, 0.4f, 1));
  // SetUp gave the number texts no localiser, so this one was added when the row first showed its
  // "no" text.
  ASSERT_TRUE(numbers[0]->GetComponent<TextLocaliserUI>());
  LocalisationSystem::language = LocalisationSystem::Language::Russia;
  rt.Run(2);
  EXPECT_EQ(numbers[0]->text, "12");
  EXPECT_EQ(numbers[3]->text, "Дальность");  // still showing its "no" text: it follows
}

TEST_F(StatsTest, AKindWithoutATemplateShowsNoValuesAndAnEmptyHealth) {
  for (int id : {2, 7}) {  // no template; beyond both lists
    // The new source needs its frame before GetUnitInfo, so the Step belongs inside the loop.
    UnitStatsHover* h = Source(id, {0, 0});
    rt.Step();
    h->GetUnitInfo();
    EXPECT_EQ(numbers[0]->text, "Damage");
    EXPECT_EQ(numbers[8]->text, "Speed");
    EXPECT_EQ(numbers[2]->text, "");
    for (int row = 0; row < 9; ++row) {
      EXPECT_EQ(bars[row]->fillAmount, 0) << row;
      EXPECT_EQ(redBars[row]->fillAmount, 0) << row;
    }
  }
}

// The three sources write to one panel, so the order of the calls counts: shortKey has no usable
// key and keeps the title that upgrade has just written.
TEST_F(StatsTest, TheTitleIsTheSpecialAbilityOrTheUpgradeAndBonusesColourTheDescription) {
  UnitStatsHover* special = Source(0, {0, 0});
  UnitStatsHover* upgrade = Source(1, {0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 4});
  upgrade->upgradeName = "M1_upgrade1_name";
  upgrade->upgradeDes = "M1_upgrade1_des";
  UnitStatsHover* shortKey = Source(1, {0, 0});
  shortKey->upgradeName = "ab";
  rt.Step();
  special->GetUnitInfo();
  EXPECT_EQ(name->text, "Rifleman");
  EXPECT_EQ(title->text, "Special");
  EXPECT_EQ(des->text, "Throws grenades when upgraded.");
  EXPECT_EQ(des->color, Color::red());  // no bonus at all
  upgrade->GetUnitInfo();
  EXPECT_EQ(name->text, "Sniper");
  EXPECT_EQ(numbers[0]->text, "60");
  EXPECT_EQ(title->text, "Grenades");
  EXPECT_EQ(des->text, "Throws a grenade when the magazine runs dry.");
  EXPECT_EQ(des->color, Color(0.2f, 0.3f, 0.4f, 1));
  // Two characters keep the texts before; no bonus turns them red.
  shortKey->GetUnitInfo();
  EXPECT_EQ(title->text, "Grenades");
  EXPECT_EQ(des->color, Color::red());
}

// Shown on enter beside the pointer by the source's side, hidden on exit and
// once 0.3 s after each start; a source started later shares the panel.
TEST_F(StatsTest, ThePanelFollowsThePointerBySideAndSourcesShareIt) {
  UnitStatsHover* right = Source(0, {-300, 0});
  right->side = UnitStatsHover::UnitUiSide::Right;
  UnitStatsHover* middle = Source(0, {0, 0});
  middle->side = UnitStatsHover::UnitUiSide::Middle;
  rt.Step();
  EXPECT_TRUE(panel->activeSelf());  // it starts shown
  // Long enough to pass the 0.3 s after which a started source hides the panel.
  rt.Run(25);
  EXPECT_FALSE(panel->activeSelf());
  // This source starts while the panel is already hidden and must still drive the same panel as
  // the first two.
  UnitStatsHover* late = Source(0, {300, 0});
  late->side = UnitStatsHover::UnitUiSide::Left;
  rt.Step();

  auto* r = panel->GetComponent<RectTransform>();
  // The screen centre is (640, 360), so the cards at -300, 0 and 300 lie at x 340, 640 and 940. In
  // the first case the pointer ends at (350, 365), and the offset (-400, -200) puts the panel at
  // (-50, 165).
  struct Case {
    Vec2 at;
    Vec2 offset;
  } cases[] = {{{340, 360}, {-400, -200}}, {{640, 360}, {0, -200}}, {{940, 360}, {0, -200}}};
  for (const Case& c : cases) {
    MoveTo(c.at);
    EXPECT_TRUE(panel->activeSelf()) << c.at.x;
    // The first move enters the card; this one stays on it, so it tests following and not just the
    // placing on enter.
    MoveTo(c.at + Vec2(10, 5));
    EXPECT_NEAR(r->anchoredPosition.x, c.offset.x + c.at.x + 10, 1e-3) << c.at.x;
    EXPECT_NEAR(r->anchoredPosition.y, c.offset.y + c.at.y + 5, 1e-3) << c.at.x;
    // A point 320 below the row of cards, off them all, so the source gets its exit.
    MoveTo({640, 40});
    EXPECT_FALSE(panel->activeSelf());
  }
  // An x scale of 0 on the panel's grandparent moves nothing.
  MoveTo({640, 360});
  // Taken after the pointer is back on the middle card, so the panel is shown and would follow the
  // next move if the scale were not 0.
  const Vec2 before = r->anchoredPosition;
  frame->transform()->setLocalScale(Vec3(0, 1, 1));
  MoveTo({650, 370});
  EXPECT_EQ(r->anchoredPosition, before);
}

}  // namespace
