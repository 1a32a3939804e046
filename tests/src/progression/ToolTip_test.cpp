// The tooltip box and its hover sources: line breaks, the box's size and
// place beside the pointer, the texts of each source, and a scene whose box
// is gone.
#include "src/progression/TooltipFixture.h"

#include "engine/core/SceneManager.h"
#include "forces/Unit.h"
#include "localisation/HoverLocaliserUI.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/AbilityHover.h"
#include "progression/ToolTipItemHover.h"
#include "progression/UnitHover.h"

using namespace engine;

namespace {

using ToolTipTest = TooltipFixture;

TEST_F(ToolTipTest, UnderscoresBreakLinesAndTheBackgroundFitsTheText) {
  rt.Step();
  EXPECT_FALSE(Shown());
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {{"one", "one"}, {"a_b", "a\nb"}, {"a__b", "a\n\nb"}, {"_", "\n"}};
  for (const Case& c : cases) {
    ToolTip::ShowToolTip_Static(c.text, 30);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(boxText->text, c.shown) << c.text;
    EXPECT_EQ(boxText->fontSize, 30);
    EXPECT_FLOAT_EQ(background->sizeDelta.x, boxText->preferredWidth() + 20) << c.text;
    EXPECT_FLOAT_EQ(background->sizeDelta.y, boxText->preferredHeight() + 8) << c.text;
  }
  // Three lines stand taller than two.
  ToolTip::ShowToolTip_Static("a_b", 30);
  const float two = background->sizeDelta.y;
  ToolTip::ShowToolTip_Static("a__b", 30);
  EXPECT_GT(background->sizeDelta.y, two);
  ToolTip::HideToolTip_Static();
  EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, TheShownBoxFollowsThePointer80UnitsToTheRight) {
  ToolTip::ShowToolTip_Static("x", 40);
  MoveTo({300, 200});
  EXPECT_FLOAT_EQ(box->transform()->localPosition().x, 300 - 640 + 80);
  EXPECT_FLOAT_EQ(box->transform()->localPosition().y, 200 - 360);
  MoveTo({900, 500});
  EXPECT_FLOAT_EQ(box->transform()->localPosition().x, 900 - 640 + 80);
  EXPECT_FLOAT_EQ(box->transform()->localPosition().y, 500 - 360);
}

// Each source's text on pointer enter, and the box hidden on exit.
TEST_F(ToolTipTest, EachSourceShowsItsLinesWhileThePointerIsOnIt) {
  GameObject* list = Widget(nullptr, "Panel", {-400, 0}, {10, 10});
  GameObject* row = Widget(list, "Row", {0, 0}, {10, 10});
  auto item = [&](const char* name, GameObject* parent, Vec2 pos, ToolTipItemHover::HoverType type) {
    auto* h = Widget(parent, name, pos)->AddComponent<ToolTipItemHover>();
    h->hoverType = type;
    return h;
  };
  ToolTipItemHover* slot = item("Slot", nullptr, {0, 0}, ToolTipItemHover::HoverType::DontDown);
  slot->name = "Rifleman_Grenades_Marksman";
  slot->honorPoints = 100;
  ToolTipItemHover* entry = item("Entry", nullptr, {200, 0}, ToolTipItemHover::HoverType::Normal);
  entry->SetInfo("Sniper", 200, "Shoots far");
  // Under the "Panel" at -400 and its row: at (0, -200) from the centre.
  ToolTipItemHover* inPanel = item("InPanel", row, {400, -200}, ToolTipItemHover::HoverType::Normal);
  inPanel->SetInfo("Up", 50, "Better");
  auto* ability = Widget(nullptr, "Ability", {-200, 0})->AddComponent<AbilityHover>();
  ability->abilityName = "Airstrike";
  ability->abilityPrice = 100;
  auto* unitButton = Widget(nullptr, "UnitButton", {-200, 200})->AddComponent<UnitHover>();
  Unit* unit = GameObject::Create("U")->AddComponent<Unit>();
  unit->unitName = "Medic";
  unit->unitPrice = 75;
  unitButton->SetCurrentUnit(unit, 5);
  auto* upgraded = Widget(nullptr, "Upgraded", {200, 200})->AddComponent<UnitHover>();
  upgraded->SetCurrentUnit(unit, 6);
  upgraded->AddUpgrade("Fast");
  rt.Step();
  EXPECT_EQ(slot->fontSize, 40);
  EXPECT_EQ(upgraded->GetCurrentIndex(), 6);

  struct Case {
    Vec2 at;
    const char* lines;
  } cases[] = {
      {{0, 0}, "Rifleman\nGrenades\nMarksman\n100"},  // title, two upgrade names, price
      {{200, 0}, "Sniper\n200\nShoots far"},
      {{0, -200}, "Up\nBetter"},  // under a "Panel": no price, though Normal
      {{-200, 0}, "Airstrike\n100"},
      {{-200, 200}, "Medic\n75$"},
      {{200, 200}, "Fast\nMedic\n75$"},
  };
  for (const Case& c : cases) {
    MoveTo(At({-600, -300}));
    EXPECT_FALSE(Shown());
    MoveTo(At(c.at));
    EXPECT_TRUE(Shown()) << c.lines;
    EXPECT_EQ(boxText->text, c.lines);
  }
  MoveTo(At({-600, -300}));
  EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, ASourceWithoutAGrandparentIsInNoList) {
  GameObject* top = GameObject::Create("Panel");
  auto* direct = Child(top, "Item")->AddComponent<ToolTipItemHover>();
  direct->SetInfo("a", 1, "b");
  EXPECT_EQ(direct->Text(), "a\n1\nb");
  auto* root = GameObject::Create("Alone")->AddComponent<ToolTipItemHover>();
  root->SetInfo("a", 1, "b");
  EXPECT_EQ(root->Text(), "a\n1\nb");
}

// Once the box is gone (its scene unloaded), the sources show nothing and
// reach no destroyed box.
TEST_F(ToolTipTest, WithoutABoxTheSourcesShowNothing) {
  Destroy(box->gameObject());
  rt.Step();
  ToolTip::ShowToolTip_Static("x", 40);
  ToolTip::HideToolTip_Static();
  for (auto& l : rt.log()) EXPECT_NE(l.kind, LogKind::Error) << l.message;
}

TEST_F(ToolTipTest, TheHoverBinderKeysTitleAndDescriptionAndKeepsTheFontSize) {
  GameObject* go = Widget(nullptr, "Entry", {0, 0});
  auto* hover = go->AddComponent<ToolTipItemHover>();
  hover->fontSize = 33;
  auto* keys = go->AddComponent<HoverLocaliserUI>();
  keys->localisedString = {LocalisedString("M1_name"), LocalisedString("M1_des")};
  rt.Step();
  EXPECT_EQ(hover->name, "Rifleman");
  EXPECT_EQ(hover->description, "A steady infantryman with an M1 rifle.");
  LocalisationSystem::language = LocalisationSystem::Language::Russia;
  rt.Step();
  EXPECT_EQ(hover->name, "Стрелок");
  EXPECT_EQ(hover->fontSize, 33);
  // A key the language lacks gives an empty line.
  keys->localisedString = {LocalisedString("no_such_key"), LocalisedString("")};
  LocalisationSystem::language = LocalisationSystem::Language::English;
  rt.Step();
  EXPECT_EQ(hover->name, "");
}

// The font table of the text binder for the kinds the tree and the panel
// use, at the start step, after ReSignText and after a switch of language.
TEST_F(ToolTipTest, TheTextBinderScalesItsFontByKindAndLanguage) {
  using TT = TextLocaliserUI::TextType;
  using L = LocalisationSystem::Language;
  struct Case {
    TT type;
    L language;
    int size;
    const char* text;
  } cases[] = {
      {TT::Button, L::English, 30, "Rifleman"},
      {TT::Button, L::Chinese, 19, "步枪兵"},
      {TT::Button, L::Russia, 18, "Стрелок"},
      {TT::More, L::Russia, 18, "Стрелок"},
      {TT::UnlockBTN, L::English, 30, "Rifleman 200 HP"},
      {TT::UnlockBTN, L::Chinese, 23, "步枪兵 200 HP"},
      {TT::UnlockBTN, L::Russia, 24, "Стрелок"},
      {TT::Text, L::Chinese, 30, "步枪兵"},
      {TT::SmallerText, L::Chinese, 19, "步枪兵"},
  };
  for (const Case& c : cases) {
    LocalisationSystem::language = LocalisationSystem::oldLang = c.language;
    Text* t = Child(canvas->gameObject(), "T")->AddComponent<Text>();
    t->fontSize = 30;
    auto* b = t->gameObject()->AddComponent<TextLocaliserUI>();
    b->textType = c.type;
    b->localisedString = LocalisedString("M1_name");
    b->addString = " 200 HP";
    rt.Step();
    EXPECT_EQ(t->fontSize, c.size) << static_cast<int>(c.type) << " " << static_cast<int>(c.language);
    EXPECT_EQ(t->text, c.text);
    Destroy(t->gameObject());
  }
  // A More text switched to Russian during the scene ends at 1.1.
  LocalisationSystem::language = LocalisationSystem::oldLang = L::English;
  Text* t = Child(canvas->gameObject(), "More")->AddComponent<Text>();
  t->fontSize = 30;
  auto* more = t->gameObject()->AddComponent<TextLocaliserUI>();
  more->textType = TT::More;
  more->localisedString = LocalisedString("M1_name");
  rt.Step();
  LocalisationSystem::language = L::Russia;
  rt.Step();
  EXPECT_EQ(t->fontSize, 33);
  // ReSignText shows another key at once.
  more->ReSignText("Sniper_name");
  EXPECT_EQ(t->text, "Снайпер");
  EXPECT_EQ(t->fontSize, 18);
}

}  // namespace
