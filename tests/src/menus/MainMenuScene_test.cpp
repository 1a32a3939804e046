// The game's own main menu, at build index 0: it starts cleanly and opens
// the first battle through the difficulty, the map tile, the loadout page,
// the loading screen and the wipe.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "progression/ItemManager.h"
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

TEST(MainMenuScene, OpensTheFirstBattleThroughTheLoadingScreen) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  rt.LoadScene(0);
  rt.Run(30);
  EXPECT_EQ(Prefs::GetString("Tutorial"), "false");

  Tap(rt, {230, 380});  // play
  Tap(rt, {230, 240});  // hard
  EXPECT_EQ(ItemManager::difficulty, 2);
  Tap(rt, {640, 370});  // the first map's tile
  EXPECT_EQ(Prefs::GetInt("Map"), 1);
  Tap(rt, {1110, 70});  // next: the loadout page
  Tap(rt, {640, 150});  // start the battle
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

}  // namespace
