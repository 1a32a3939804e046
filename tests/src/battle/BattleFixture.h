/*
 * Builds the objects by hand and wires them into Core's fields, then runs one step so that a test
 * starts with a live battle at 300 health. A derived fixture adds its own objects in Configure.
 * The raw pointers refer to objects of the runtime's world, so they are good only while it lives
 * and the object has not been destroyed.
 */
#pragma once
// A small battle in code: the base controller with its wallet, the texts it
// writes, a canvas stack and a pause menu; no scene file needed.
#include <gtest/gtest.h>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"
#include "support/TempFolder.h"

struct BattleFixture : ::testing::Test {
  TempFolder data;
  // Must stay declared after data, whose path it reads while being constructed.
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    return o;
  }()};
  Core* core = nullptr;
  MoneySystem* money = nullptr;
  engine::Text* health = nullptr;
  engine::Text* speed = nullptr;
  engine::Text* cpText = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Canvas* pause = nullptr;

  engine::Text* MakeText(const char* name) {
    auto* t = engine::GameObject::Create(name)->AddComponent<engine::Text>();
    return t;
  }

  void SetUp() override {
    engine::Prefs::SetString("Tutorial", "false");
    engine::GameObject* cm = engine::GameObject::Create("CanvasManager");
    cm->tag = "CanvasManager";
    engine::GameObject* go = engine::GameObject::Create("Core");
    go->tag = "Core";
    health = MakeText("Health");
    speed = MakeText("Speed");
    cpText = MakeText("CP");
    moneyText = MakeText("Money");
    pause = engine::GameObject::Create("PauseMenu")->AddComponent<engine::Canvas>();
    pause->setEnabled(false);
    money = go->AddComponent<MoneySystem>();
    money->moneyText = moneyText;
    core = go->AddComponent<Core>();
    core->coreHealth = 300;
    core->healthText = health;
    core->timeText = speed;
    core->commanderPointsText = cpText;
    core->pauseMenu = pause;
    cm->AddComponent<CanvasManager>();  // finds the Core when it is made
    // Runs once Core is wired but before the first step, so objects added here are present from
    // that step on.
    Configure();
    rt.Step();
  }
  virtual void Configure() {}

  // Events are only queued, so a test must step the runtime after a press, and again after the
  // release.
  static void Press(engine::KeyCode k) { engine::Input::Enqueue(engine::InputEvent::KeyDown(k)); }
  static void Release(engine::KeyCode k) { engine::Input::Enqueue(engine::InputEvent::KeyUp(k)); }
};
