// The game's own main menu, at build index 0: it starts cleanly and opens
// the first battle through the difficulty, the map tile, the loadout page,
// the loading screen and the wipe. And the whole road of a battle: from the
// menu into the first level, won through the real unit bar, the results
// screen paying and saving honor points, its menu button back to the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/Core.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "localisation/LocalisationSystem.h"
#include "menus/MapHover.h"
#include "progression/ItemManager.h"
#include "src/battle/BattlePlayer.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

void Tap(Runtime& rt, Vec2 at) {
  Input::Enqueue(InputEvent::MouseMove(at));
  Input::Enqueue(InputEvent::MouseDown(0));
  rt.Step();
  Input::Enqueue(InputEvent::MouseUp(0));
  rt.Run(10);
}

// Two presses 1/60 s apart: a choice tile's double tap.
void DoubleTap(Runtime& rt, Vec2 at) {
  Input::Enqueue(InputEvent::MouseMove(at));
  Input::Enqueue(InputEvent::MouseDown(0));
  rt.Step();
  Input::Enqueue(InputEvent::MouseUp(0));
  rt.Step();
  Input::Enqueue(InputEvent::MouseDown(0));
  rt.Step();
  Input::Enqueue(InputEvent::MouseUp(0));
  rt.Run(10);
}

// The loadout's first soldier tile and the start button, which waits for a soldier.
constexpr Vec2 kFirstSoldier{165, 480};
constexpr Vec2 kStart{640, 150};

// The game's own menu opened in a fresh data folder.
struct MainMenuScene : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  void SetUp() override {
    rt.LoadScene(0);
    rt.Run(19);  // with the answer's 11 frames, the menu has run 30 when a test begins
    // A first start: the prompt asks whether the player has played before.
    ASSERT_TRUE(GameObject::Find("TutorialMenu"));
    Tap(rt, {778, 255});  // "No"
    ASSERT_FALSE(GameObject::Find("TutorialMenu"));
    ASSERT_EQ(Prefs::GetInt("tips"), 2);
  }
};
using Road = MainMenuScene;

TEST_F(MainMenuScene, OpensTheFirstBattleThroughTheLoadingScreen) {
  EXPECT_EQ(Prefs::GetString("Tutorial"), "false");

  Tap(rt, {230, 380});  // play
  Tap(rt, {230, 240});  // hard
  EXPECT_EQ(ItemManager::difficulty, 2);
  Tap(rt, {320, 480});  // the first map's tile
  EXPECT_EQ(Prefs::GetInt("Map"), 1);
  Tap(rt, {1110, 70});  // next: the loadout page
  Tap(rt, kStart);      // no soldier yet: the start button waits
  EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
  DoubleTap(rt, kFirstSoldier);
  Tap(rt, kStart);  // start the battle
  EXPECT_EQ(Prefs::GetString("SelectedUnits"), "0,0,0,0,0,");
  EXPECT_NE(GameObject::Find("LoadingScreen"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

  Input::Enqueue(InputEvent::KeyDown(KeyCode::Space));
  rt.Run(30);
  Input::Enqueue(InputEvent::KeyUp(KeyCode::Space));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
  for (auto& l : rt.log())
    if (l.kind == LogKind::Error) ADD_FAILURE() << l.message;
  ItemManager::difficulty = 1;
}

TEST_F(Road, MenuBattleWinResultsAndBackToTheMenu) {
  WaveSpawner::enemyNumberFactor = 0.7f;  // the process's first battle

  Tap(rt, {230, 380});  // play
  Tap(rt, {230, 310});  // normal
  EXPECT_EQ(ItemManager::difficulty, 1);
  Tap(rt, {320, 480});  // the first map's tile
  Tap(rt, {1110, 70});  // next: the loadout page
  DoubleTap(rt, kFirstSoldier);
  Tap(rt, kStart);  // start the battle
  Input::Enqueue(InputEvent::KeyDown(KeyCode::Space));
  rt.Run(30);
  Input::Enqueue(InputEvent::KeyUp(KeyCode::Space));
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Level1");
  EXPECT_EQ(Prefs::GetString("Tutorial"), "false");

  for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
  auto player = std::make_unique<BattlePlayer>(rt);
  ASSERT_TRUE(player->mc && player->core);
  player->SpeedUp();
  player->DefendAndPlay(900);
  ASSERT_TRUE(player->core->gameEnded);
  ASSERT_EQ(player->Logged("game win"), 1);
  ASSERT_TRUE(player->ResultsShown());

  // The count-up runs by frames at time scale 0, in steps of 5.
  rt.Run(300);
  const int paid = player->core->hpGain;
  EXPECT_GT(paid, 0);
  auto saved = Files::ReadAll(data / "save.txt");
  ASSERT_TRUE(saved);
  EXPECT_EQ(Json::parse(*saved)["mainHonorPoints"].get<int>(), paid);
  EXPECT_EQ(player->core->honorPointText->text, std::to_string((paid + 4) / 5 * 5));

  GameObject* menu = player->core->restartButton->transform()->Find("Panel/Menu")->gameObject();
  player->pointer.Click(menu);
  rt.Run(10);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(FindObjectOfType<ItemManager>()->mainHonorPoints, paid);
  player->ExpectNoErrors();
}

// The build list holds the menu, then levels only: each later index opens a
// battle or is kept free, and every map tile of the menu names a battle.
// The test range, a developers' scene opened by name, comes after the levels.
TEST_F(MainMenuScene, EveryBuildIndexAfterTheMenuIsALevel) {
  std::vector<int> tiles;
  for (MapHover* tile : FindObjectsOfType<MapHover>()) tiles.push_back(tile->mapNumber);
  EXPECT_FALSE(tiles.empty());
  const int count = SceneManager::sceneCountInBuildSettings();
  ASSERT_GE(count, 2);
  const int range = SceneManager::BuildIndexOf("TestRange");
  EXPECT_EQ(range, count - 1);
  const auto list = SceneManager::BuildList();
  for (int index : tiles)
    EXPECT_TRUE(index >= 1 && index < range && !list[index].empty()) << "tile for build index " << index;
  for (int index = 1; index < range; ++index) {
    if (list[index].empty()) continue;  // kept for a scene still to come
    rt.LoadScene(index);
    rt.Run(2);
    EXPECT_NE(FindObjectOfType<Core>(), nullptr) << SceneManager::GetActiveScene().path;
  }
}

// The settings page's language buttons switch every keyed text of the scene
// at once and save the choice.
TEST_F(MainMenuScene, TheLanguageButtonsSwitchTheTextsAndSaveTheChoice) {
  Tap(rt, {230, 290});  // settings
  Text* title = GameObject::Find("Options")->transform()->Find("Panel/Title")->gameObject()->GetComponent<Text>();
  struct Case {
    Vec2 button;
    LocalisationSystem::Language language;
    const char* title;
  } cases[] = {{{490, 460}, LocalisationSystem::Language::Russia, "Настройки"},
               {{190, 460}, LocalisationSystem::Language::English, "Settings"},
               {{340, 460}, LocalisationSystem::Language::Chinese, "设置"}};
  for (const Case& c : cases) {
    Tap(rt, c.button);
    EXPECT_EQ(LocalisationSystem::language, c.language);
    EXPECT_EQ(title->text, c.title);
    auto saved = Files::ReadAll(data / "save.txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(Json::parse(*saved)["language"].get<int>(), static_cast<int>(c.language));
  }
  for (auto& l : rt.log())
    if (l.kind == LogKind::Error) ADD_FAILURE() << l.message;
}

// A slide on its way in shows, and takes clicks, only inside the banner's
// frame; the settings page lies over the whole banner.
TEST_F(MainMenuScene, TheNewsBannerShowsItsSlidesInsideItsFrameAndUnderTheSettingsPage) {
  Transform* banner = GameObject::Find("NewsBanner")->transform();
  GameObject* sliding = banner->Find("Frame/Slides/Sliding")->gameObject();
  auto corners = [](Transform* t) {
    Vec3 c[4];
    t->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
    return std::pair<Vec2, Vec2>{Vec2(c[0]), Vec2(c[2])};
  };
  auto [frameLo, frameHi] = corners(banner->Find("Frame"));
  // Under the pointer: the sliding picture or one of its parts.
  auto onSlide = [&](Vec2 at) {
    Graphic* g = EventSystem::RaycastTarget(at);
    return g && g->transform()->IsChildOf(sliding->transform());
  };
  const float y = (frameLo.y + frameHi.y) / 2;

  // Wholly right of the frame, then half in: only the half inside counts.
  auto [lo, hi] = corners(sliding->transform());
  ASSERT_GT(lo.x, frameHi.x);
  EXPECT_FALSE(onSlide({(lo.x + hi.x) / 2, y}));
  while (corners(sliding->transform()).first.x > frameHi.x - 100) rt.Step();
  std::tie(lo, hi) = corners(sliding->transform());
  ASSERT_GT(hi.x, frameHi.x + 50);
  EXPECT_TRUE(onSlide({frameHi.x - 20, y}));
  EXPECT_FALSE(onSlide({frameHi.x + 20, y}));

  Tap(rt, {230, 290});  // settings
  Graphic* top = EventSystem::RaycastTarget({frameHi.x - 20, y});
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->transform()->IsChildOf(GameObject::Find("Options")->transform()));
  std::vector<std::string> order;
  for (const UiTree::CanvasEntry& e : UiTree::current().canvases()) order.push_back(e.canvas->gameObject()->name);
  // The picture behind the squad is a world-space canvas, drawn first.
  EXPECT_EQ(order, (std::vector<std::string>{"Backdrop", "MainMenu", "Options"}));
}

}  // namespace
