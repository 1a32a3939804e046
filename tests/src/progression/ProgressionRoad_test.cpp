// The road through the progression screens of the game's own content: from a
// data folder holding 400 honor points, the unit tree with the rifleman's
// stats panel, the sniper bought and saved, a map tile, the loadout wizard
// with a soldier chosen, and the first level, whose store owns the sniper
// and whose first unit slot shows its tooltip.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "control/MouseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "forces/Unit.h"
#include "localisation/LocalisationSystem.h"
#include "progression/ChoicesController.h"
#include "progression/ItemManager.h"
#include "progression/ToolTip.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct ProgressionRoad : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};

  void MoveTo(Vec2 at) {
    Input::Enqueue(InputEvent::MouseMove(at));
    rt.Run(2);
  }
  void Tap(Vec2 at) {
    Input::Enqueue(InputEvent::MouseMove(at));
    Input::Enqueue(InputEvent::MouseDown(0));
    rt.Step();
    Input::Enqueue(InputEvent::MouseUp(0));
    rt.Run(10);
  }
  // The first start's prompt, answered "No" when it shows.
  void AnswerPrompt() {
    if (GameObject::Find("TutorialMenu")) Tap({778, 255});
  }
  void DoubleTap(Vec2 at) {
    Input::Enqueue(InputEvent::MouseMove(at));
    for (int i = 0; i < 2; ++i) {
      Input::Enqueue(InputEvent::MouseDown(0));
      rt.Step();
      Input::Enqueue(InputEvent::MouseUp(0));
      rt.Step();
    }
    rt.Run(10);
  }
  static Vec2 Centre(GameObject* g) {
    Vec3 c[4];
    g->GetComponent<RectTransform>()->GetWorldCorners(c);
    return Vec2((c[0] + c[2]) / 2.f);
  }
  static Text* TextAt(const std::string& path) {
    Transform* t = GameObject::Find("UnitTree")->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
  }
  void ExpectNoErrors() {
    for (auto& l : rt.log())
      if (l.kind == LogKind::Error) ADD_FAILURE() << l.message;
  }
};

TEST_F(ProgressionRoad, TreeStatsPurchaseWizardAndTheFirstLevelsSlotTooltip) {
  rt.LoadScene(0);
  rt.Run(5);
  AnswerPrompt();
  ItemManager* store = FindObjectOfType<ItemManager>();
  ASSERT_TRUE(store);
  store->mainHonorPoints = 400;
  store->SaveItems(store->items);
  rt.LoadScene(0);
  rt.Run(30);
  AnswerPrompt();
  store = FindObjectOfType<ItemManager>();
  ASSERT_EQ(store->mainHonorPoints, 400);
  // The store now has its unlock buttons, so the default file is written.
  EXPECT_TRUE(Files::Exists(data / "DefaultSave.txt"));

  Tap({230, 142});  // the home page's "Units"
  rt.Run(10);
  EXPECT_EQ(TextAt("Balance")->text, "HP 400");

  // The rifleman's card: its panel with the name and the template's rows.
  MoveTo({640, 40});  // off the cards
  GameObject* panel = GameObject::FindWithTag("UnitStats");
  EXPECT_EQ(panel, nullptr);  // hidden 0.3 s after the sources started
  MoveTo({250, 455});
  panel = GameObject::FindWithTag("UnitStats");
  ASSERT_TRUE(panel);
  Transform* p = panel->transform();
  EXPECT_EQ(p->GetChild(0)->gameObject()->GetComponent<Text>()->text, LocalisationSystem::GetLocalisedValue("M1_name"));
  const Unit* rifleman = Templates::Get("Unit_M1")->GetComponent<Unit>();
  EXPECT_EQ(p->GetChild(1)->GetChild(0)->gameObject()->GetComponent<Text>()->text, std::to_string(rifleman->damage));
  EXPECT_EQ(p->GetChild(1)->GetChild(2)->gameObject()->GetComponent<Text>()->text,
            std::to_string(rifleman->maxHealth));
  MoveTo({640, 40});
  EXPECT_FALSE(panel->activeSelf());

  // The sniper: bought with its own unlock button, owned and saved.
  Button* unlock = store->items[2].button.get();
  ASSERT_TRUE(unlock && unlock->gameObject()->activeInHierarchy());
  Tap(Centre(unlock->gameObject()));
  EXPECT_EQ(store->mainHonorPoints, 200);
  EXPECT_EQ(TextAt("Balance")->text, "HP 200");
  EXPECT_FALSE(unlock->gameObject()->activeSelf());
  EXPECT_TRUE(store->items[2].mainTransfrom->transform()->Find("EquippedBadge"));
  Json saved = Json::parse(*Files::ReadAll(data / "save.txt"));
  EXPECT_EQ(saved["mainHonorPoints"].get<int>(), 200);
  EXPECT_TRUE(saved["infos"][2]["status"].get<bool>());
  Tap({110, 670});  // close the tree

  // A map tile and the wizard: a soldier, its red remove button, the start.
  Tap({230, 380});  // play
  Tap({230, 310});  // normal
  Tap({320, 480});  // the first map's tile
  Tap({1110, 70});  // next: the loadout page
  auto* cc = FindObjectOfType<ChoicesController>();
  ASSERT_TRUE(cc);
  EXPECT_FALSE(cc->startBattleButton->interactable);
  DoubleTap({165, 480});
  ASSERT_TRUE(cc->removeButtonInctance);
  EXPECT_EQ(cc->removeButtonInctance->GetComponent<Image>()->color, Color::red());
  EXPECT_TRUE(cc->startBattleButton->interactable);
  Tap({640, 150});
  Input::Enqueue(InputEvent::KeyDown(KeyCode::Space));
  rt.Run(30);
  Input::Enqueue(InputEvent::KeyUp(KeyCode::Space));
  rt.Run(5);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Level1");

  // The level's store owns the sniper; the first slot's tooltip.
  store = FindObjectOfType<ItemManager>();
  ASSERT_TRUE(store && store->items.size() > 2);
  EXPECT_TRUE(store->items[2].status);
  for (int f = 0; f < 120; ++f) rt.Step();
  auto* mc = FindObjectOfType<MouseController>();
  ASSERT_TRUE(mc && mc->soldiersTransform && mc->soldiersTransform->childCount() > 0);
  GameObject* slot = mc->soldiersTransform->GetChild(0)->GetChild(0)->gameObject();
  MoveTo(Centre(slot));
  GameObject* box = GameObject::Find("ToolTip");
  ASSERT_TRUE(box);
  Text* shown = box->transform()->GetChild(1)->gameObject()->GetComponent<Text>();
  EXPECT_EQ(shown->text, LocalisationSystem::GetLocalisedValue("m1_name") + "\n" + std::to_string(mc->TooltipPrice(0)));
  ExpectNoErrors();
}

// A language picked on the settings page stays: the next battle and the next
// start of the program come up in it. The menu's store has its unlock
// buttons, so it writes the default file that carries the language.
TEST_F(ProgressionRoad, ALanguagePickedInTheSettingsStaysForTheBattleAndTheNextStart) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // an earlier run of the program
    rt.LoadScene(0);
    rt.Run(30);
    AnswerPrompt();
    Tap({230, 290});  // settings
    Tap({490, 460});  // Russian
    bool ok = LocalisationSystem::language == LocalisationSystem::Language::Russia;
    rt.LoadScene(1);
    rt.Run(30);
    ok = ok && SceneManager::GetActiveScene().buildIndex == 1 &&
         LocalisationSystem::language == LocalisationSystem::Language::Russia;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the battle after the choice was not in Russian";
  rt.LoadScene(0);
  rt.Run(30);
  AnswerPrompt();
  EXPECT_EQ(LocalisationSystem::language, LocalisationSystem::Language::Russia);
  EXPECT_EQ(TextAt("Title")->text, "Открытие отрядов");
}

// Once the tutorial flag is set, opening the loadout switches its first
// toggle off: the wizard hides its details and shows its hint.
TEST_F(ProgressionRoad, WithTheTutorialFlagTheLoadoutOpensWithoutDetails) {
  rt.LoadScene(0);
  rt.Run(30);
  AnswerPrompt();
  FindObjectOfType<ItemManager>()->playTutorial = true;
  Tap({230, 380});  // play
  Tap({230, 310});  // normal
  Tap({320, 480});  // the first map's tile
  Tap({1110, 70});  // next: the loadout page
  GameObject* loadout = GameObject::FindWithTag("UnitSelectionCanvas");
  ASSERT_TRUE(loadout);
  EXPECT_FALSE(loadout->GetComponentInChildren<Toggle>()->isOn());
  EXPECT_TRUE(GameObject::Find("Hints"));
  EXPECT_FALSE(GameObject::FindWithTag("ChoicesDescription"));
  ExpectNoErrors();
}

}  // namespace
