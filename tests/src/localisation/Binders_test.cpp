/*
 * Steps the localisation binders frame by frame and checks the text, font size, position or
 * picture they leave on UI objects. The tests share two statics, language and oldLang, whose
 * difference marks a language change. Setting both alike gives a settled language, while setting
 * language alone imitates a switch during the scene. Objects are built and given their keys before
 * the first step, because the binders read them in their start step. The statics outlive a test,
 * so the fixture puts them back to Chinese at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/DialogLocaliserUI.h"
#include "localisation/DropdownLocaliserUI.h"
#include "localisation/HoverLocaliserUI.h"
#include "localisation/ImageLocaliserUI.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/TextLocaliserUI.h"
#include "menus/DialogueManager.h"
#include "menus/DialogueTrigger.h"
#include "progression/ToolTipItemHover.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;
using L = LocalisationSystem::Language;
using TT = TextLocaliserUI::TextType;

namespace {

struct BinderTest : ::testing::Test {
  TempFolder data;
  // Declared after the folder, so the runtime is built once the folder exists and is destroyed
  // before the folder is.
  Runtime rt{RuntimeIn(data)};
  GameObject* canvas = nullptr;

  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Ensure(canvas);
  }
  void TearDown() override { LocalisationSystem::language = LocalisationSystem::oldLang = L::Chinese; }

  // A null parent means the fixture's canvas. Passing false to SetParent keeps the local values
  // instead of the world position, so layout numbers in the tests are relative to the parent.
  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent((parent ? parent : canvas)->transform(), false);
    RectTransform::Ensure(go);
    return go;
  }
  // Builds a text and its binder on one object and returns both. No frame runs in between, so a
  // test can still change either before the binder starts.
  std::pair<Text*, TextLocaliserUI*> Keyed(GameObject* parent, const std::string& name, TT type, int size,
                                            const char* key) {
    Text* t = Child(parent, name)->AddComponent<Text>();
    t->fontSize = size;
    auto* b = t->gameObject()->AddComponent<TextLocaliserUI>();
    b->textType = type;
    b->localisedString = LocalisedString(key);
    return {t, b};
  }
};

// A ReSignText before the binder's first frame takes the design size; the
// start step then scales from that size, not from the scaled one.
TEST_F(BinderTest, ReSignTextBeforeTheStartStepScalesFromTheDesignSizeOnce) {
  // The design size is 30. In Chinese 30 * 0.66 = 19.8 is cut to 19; scaling that result again
  // would give 12. Russian gives 18 and English keeps 30.
  struct Case {
    L language;
    int size;
  } cases[] = {{L::Chinese, 19}, {L::Russia, 18}, {L::English, 30}};
  for (const Case& c : cases) {
    LocalisationSystem::language = LocalisationSystem::oldLang = c.language;
    auto [t, b] = Keyed(nullptr, "T", TT::Button, 30, "M1_name");
    b->ReSignText("Sniper_name");
    rt.Step();
    EXPECT_EQ(t->fontSize, c.size) << static_cast<int>(c.language);
    // The start step must show the key handed to ReSignText, not the one the binder was built
    // with.
    EXPECT_EQ(t->text, LocalisedString("Sniper_name").value());
    Destroy(t->gameObject());
    rt.Step();
  }
}

TEST_F(BinderTest, SmallerTextScalesOnlyInRussianAndShiftsTheFirstChildOfACard) {
  LocalisationSystem::language = LocalisationSystem::oldLang = L::Chinese;
  auto [zh, zhB] = Keyed(nullptr, "Zh", TT::SmallerText, 30, "M1_name");
  rt.Step();
  EXPECT_EQ(zh->fontSize, 19);  // the start step's 0.66

  struct Case {
    const char* parent;
    float y;
  } cases[] = {{"NewUnit(Clone)", 9}, {"UnitUpgrade(Clone)", 4}, {"Other", -3}};
  // The parent's name picks the height of the text's first child: 9 and 4 for the two kinds of
  // card, while under another parent it keeps its own -3. The x of 7 stays in each case.
  LocalisationSystem::language = LocalisationSystem::oldLang = L::Russia;
  for (const Case& c : cases) {
    GameObject* card = Child(nullptr, c.parent);
    auto [t, b] = Keyed(card, "Name", TT::SmallerText, 50, "M1_name");
    RectTransform::Ensure(Child(t->gameObject(), "Icon"))->anchoredPosition = {7, -3};
    rt.Step();
    EXPECT_EQ(t->fontSize, 36) << c.parent;
    EXPECT_EQ(t->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->anchoredPosition,
              (Vec2{7, c.y}))
        << c.parent;
    // Picks the first row alone for the switch back to English.
    if (c.y == 9) {
      // Back to English during the scene: the text follows, the size stays Russian.
      LocalisationSystem::language = L::English;
      rt.Step();
      EXPECT_EQ(t->text, "Rifleman");
      EXPECT_EQ(t->fontSize, 36);
      // No LocalisationSystem component lives in this scene to bring oldLang level, so the test
      // sets both by hand; otherwise the next row would begin in the middle of a change.
      LocalisationSystem::language = LocalisationSystem::oldLang = L::Russia;
    }
  }
}

// The lookup records a change after every Update, so a dropdown sees the
// change in the frame it is made, whatever the scene order.
TEST_F(BinderTest, ADropdownKeepsItsOptionThroughALanguageChange) {
  LocalisationSystem::language = LocalisationSystem::oldLang = L::English;
  GameObject* store = GameObject::Create("ItemManager");
  // This component is what brings oldLang level with language at the end of a frame, as the last
  // check confirms.
  store->AddComponent<LocalisationSystem>();
  LocalisationSystem::startLang = L::English;
  GameObject* go = Child(nullptr, "Shadows");
  auto* dd = go->AddComponent<Dropdown>();
  Text* caption = Child(go, "Label")->AddComponent<Text>();
  caption->fontSize = 40;
  dd->captionText = caption;
  dd->AddOptions({"a", "b", "c"});
  auto* b = go->AddComponent<DropdownLocaliserUI>();
  b->localisedString = {LocalisedString("menu_play"), LocalisedString("menu_quit"), LocalisedString("menu_back")};
  dd->setValue(1);
  rt.Step();
  rt.Step();
  // The localised entries replace the placeholders "a", "b" and "c"; adding to them would give 6.
  EXPECT_EQ(dd->options.size(), 3u);
  EXPECT_EQ(caption->text, "Quit");
  LocalisationSystem::language = L::Russia;  // as a language button does
  rt.Step();
  // Rebuilding the options must not reset the selection to 0. The caption is the visible part of
  // that: it shows option 1 in Russian, and its size goes from 40 to 30.
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(dd->options[0].text, LocalisedString("menu_play").value());
  EXPECT_EQ(caption->text, LocalisedString("menu_quit").value());
  EXPECT_EQ(caption->fontSize, 30);
  EXPECT_EQ(LocalisationSystem::oldLang, L::Russia);
}

TEST_F(BinderTest, APictureFollowsTheNumberItsKeyGivesAndKeepsItOtherwise) {
  LocalisationSystem::language = LocalisationSystem::oldLang = L::English;
  // A first lookup makes sure the tables are loaded before the test adds its own key to them.
  LocalisationSystem::GetLocalisedValue("M1_name");
  LocalisationSystem::localisedEN["test_picture"] = "1";
  LocalisationSystem::localisedRU["test_picture"] = "7";
  LocalisationSystem::localisedCH["test_picture"] = "x";
  auto a = Sprite::Create(nullptr), b = Sprite::Create(nullptr), before = Sprite::Create(nullptr);
  GameObject* go = Child(nullptr, "Picture");
  auto* img = go->AddComponent<Image>();
  auto* binder = go->AddComponent<ImageLocaliserUI>();
  // The looked-up number is an index from 0: "1" picks b, and "7" lies outside this list of two.
  binder->localisedSprites = {a, b};
  binder->localisedString = LocalisedString("test_picture");
  rt.Step();
  EXPECT_EQ(img->sprite, b);
  for (L lang : {L::Russia, L::Chinese}) {  // outside the list; not a number
    // Another sprite is put in first, so an untouched picture can be told from one that was set to
    // b again.
    img->sprite = before;
    LocalisationSystem::language = lang;
    rt.Step();
    EXPECT_EQ(img->sprite, before);
  }
  // The tables are static and would carry the test's key into later tests.
  LocalisationSystem::localisedEN.erase("test_picture");
  LocalisationSystem::localisedRU.erase("test_picture");
  LocalisationSystem::localisedCH.erase("test_picture");
}

TEST_F(BinderTest, TheDialogueTakesTheLevelsLanguageAtTheStartAndStopsAtTheFirstSentenceWithoutAKey) {
  LocalisationSystem::language = LocalisationSystem::oldLang = L::Chinese;
  GameObject* box = Child(nullptr, "DialogueBox");
  GameObject* frame = Child(box, "Frame");
  // The order of creation matters: Name must be child 1 and Text child 2, since both are reached
  // by index, here and in the checks below.
  Child(frame, "Portrait");
  Child(frame, "Name");
  Child(frame, "Text");
  auto* dm = box->AddComponent<DialogueManager>();
  dm->dialogueText = frame->transform()->GetChild(2)->gameObject()->AddComponent<Text>();
  auto* dt = box->AddComponent<DialogueTrigger>();
  dt->dialogue.commanderName = "name";
  dt->dialogue.sentences = {"one", "two"};
  auto* loc = box->AddComponent<DialogLocaliserUI>();
  loc->localisedStrings = {LocalisedString("M1_name"), LocalisedString("Sniper_name")};
  loc->commanderNameString = LocalisedString("Medic_name");
  rt.Step();
  EXPECT_EQ(dt->dialogue.sentences, (std::vector<std::string>{"步枪兵", "狙击手"}));
  EXPECT_EQ(dt->dialogue.commanderName, "医疗兵");
  auto pos = [&](int i) { return frame->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->anchoredPosition; };
  // The test sets no positions itself, so these come from the binder, which moves the name and the
  // text for Chinese.
  EXPECT_EQ(pos(1), (Vec2{300, 48}));
  EXPECT_EQ(pos(2), (Vec2{300, -40}));

  GameObject* other = Child(nullptr, "Short");
  other->AddComponent<DialogueManager>();
  auto* dt2 = other->AddComponent<DialogueTrigger>();
  dt2->dialogue.commanderName = "name";
  dt2->dialogue.sentences = {"one", "two"};
  // One key for two sentences: "one" is replaced and "two" stays. The commander's name, which has
  // no key here either, stays as well.
  other->AddComponent<DialogLocaliserUI>()->localisedStrings = {LocalisedString("M1_name")};
  rt.Step();
  EXPECT_EQ(dt2->dialogue.sentences, (std::vector<std::string>{"步枪兵", "two"}));
  EXPECT_EQ(dt2->dialogue.commanderName, "name");
}

// The unit bar appends an equipped upgrade's name to a slot's title; a
// language change keeps it, in the new language.
TEST_F(BinderTest, ATooltipKeepsTheAppendedUpgradeNamesThroughALanguageChange) {
  LocalisationSystem::language = LocalisationSystem::oldLang = L::English;
  GameObject* slot = Child(nullptr, "Slot");
  auto* tip = slot->AddComponent<ToolTipItemHover>();
  tip->fontSize = 33;
  auto* keys = slot->AddComponent<HoverLocaliserUI>();
  // The first key feeds the tooltip's title and the second its description.
  keys->localisedString = {LocalisedString("M1_name"), LocalisedString("Medic_name")};
  rt.Step();
  // Takes a key, not a finished text. That is what lets the appended part be looked up again after
  // the switch and joined to the new title with an underscore.
  keys->AppendName("Sniper_name");
  EXPECT_EQ(tip->name, "Rifleman_Sniper");
  LocalisationSystem::language = L::Russia;
  rt.Step();
  EXPECT_EQ(tip->name, "Стрелок_Снайпер");
  EXPECT_EQ(tip->description, "Санитар");
  // The tooltip's size stays at 33 in Russian, unlike the sizes of the text and dropdown binders.
  EXPECT_EQ(tip->fontSize, 33);
}

}  // namespace
