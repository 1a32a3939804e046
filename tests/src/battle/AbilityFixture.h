#pragma once
// A small field for the commander abilities (tests/fixtures/battle/abilities):
// a camera straight down on placeable ground, a road along x at z = 10, a road
// piece named "Cube" at (-20, -10), a bicycle lane at (20, -10) and an
// untagged rock at (0, -20); the base at (40, 0, 0) with its strike points,
// the markers and two wire slots under "CanvasWorld", a hidden place button,
// and templates for every ability. Every slot is ready and 3000 CP in hand.
#include <gtest/gtest.h>

#include <string>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "support/Pointer.h"
#include "support/TempFolder.h"

struct AbilityFixture : ::testing::Test {
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/battle/abilities";
    return o;
  }()};
  Core* core = nullptr;
  MouseController* mc = nullptr;

  virtual const char* Tutorial() const { return "false"; }

  void SetUp() override {
    engine::Prefs::SetString("Tutorial", Tutorial());
    rt.LoadSceneFile("scenes/Abilities.json");
    rt.Step();
    core = engine::FindObjectOfType<Core>();
    mc = engine::FindObjectOfType<MouseController>();
    ASSERT_TRUE(core && mc);
    engine::Time::setTimeScale(1);
    for (float& t : core->cooldownTimes) t = 0;
    core->commanderPoints = 3000;
  }
  // The next runtime of this program may not name a content folder.
  void TearDown() override { engine::Files::SetContentPath(FRONTLINE_CONTENT_DIR); }
  static void TearDownTestSuite() { engine::Templates::UnloadAll(); }

  void Frames(int n = 1) { rt.Run(n, 1.f / 50.f); }
  Pointer pointer{[this] { Frames(); }};
  // A finger down on the ground at `at`, held for a frame, lifted.
  void Touch(engine::Vec3 at) { pointer.Tap(at); }

  void BattleKey(engine::KeyCode k) {
    engine::Input::Enqueue(engine::InputEvent::KeyDown(k));
    Frames();
    engine::Input::Enqueue(engine::InputEvent::KeyUp(k));
    Frames();
  }
  engine::GameObject* Marker(int i) const { return core->Marker(i); }
  engine::GameObject* PlaceButton() const { return core->placeButton.get(); }

  template <class T>
  static int Count() {
    return static_cast<int>(engine::FindObjectsOfType<T>().size());
  }
  template <class T>
  static T* Newest() {
    auto all = engine::FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.back();
  }
};

// Points on the tops of the pieces, so that a tap lands where it aims.
inline const engine::Vec3 kRoad(5, 0.4f, 10);
inline const engine::Vec3 kField(5, 0.1f, -2);
inline const engine::Vec3 kCube(-20, 0.4f, -10);
inline const engine::Vec3 kLane(20, 0.4f, -10);
inline const engine::Vec3 kRock(0, 0.15f, -20);
