#pragma once
// A small battle field for the unit bar: a camera looking straight down on a
// field tagged "CanPlaceOn" with an enemy path (x = -15) and a bicycle lane
// (x = 15), the base with 1000 money, the tank track, the bar with its put
// menu, and unit templates of every kind the bar treats apart
// (tests/fixtures/control/content). The battle core starts the bar with the
// rifleman (slot 1, 50) and the anti-aircraft gun (slot 2, 150).
#include <gtest/gtest.h>

#include <string>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "control/PlaceableBuilding.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "support/Pointer.h"
#include "support/TempFolder.h"

struct BarFixture : ::testing::Test {
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/control/content";
    return o;
  }()};
  MouseController* mc = nullptr;
  MoneySystem* money = nullptr;
  Core* core = nullptr;

  virtual const char* Tutorial() const { return "false"; }

  void SetUp() override { Load(); }

  void Load() {
    engine::Prefs::SetString("Tutorial", Tutorial());
    rt.LoadSceneFile("scenes/Bar.json");
    rt.Step();
    mc = engine::FindObjectOfType<MouseController>();
    core = engine::FindObjectOfType<Core>();
    money = engine::FindObjectOfType<MoneySystem>();
    ASSERT_TRUE(mc && core && money);
    engine::Time::setTimeScale(1);
  }

  static Unit* Template(const std::string& name) { return engine::Templates::Get(name)->GetComponent<Unit>(); }
  Unit* Hand() const { return mc->currentUnit ? mc->currentUnit.get() : nullptr; }
  engine::GameObject* PutMenu() const { return mc->putMenu.get(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Step();
  }
  void SetMoney(int m) {
    money->money = m;
    mc->CheckUnitMoney();
  }

  Pointer pointer{[this] { Frames(); }};
  static engine::Vec2 Screen(engine::Vec3 world) { return Pointer::Screen(world); }
  static engine::Vec2 Centre(engine::GameObject* widget) { return Pointer::Centre(widget); }
  // A finger put down on the ground and lifted.
  void Tap(engine::Vec3 world) { pointer.Tap(world); }
  // A mouse click on a widget.
  void Click(engine::GameObject* widget) { pointer.Click(widget); }
  void ClickAt(engine::Vec2 p) { pointer.ClickAt(p); }
  engine::GameObject* SlotButton(int slot) const { return mc->soldiersButtons[slot]->gameObject(); }
  engine::GameObject* PutButton() const { return PutMenu()->transform()->GetChild(0)->gameObject(); }
  engine::GameObject* CancelButton() const { return PutMenu()->transform()->GetChild(1)->gameObject(); }

  // Pick from slot `slot` by its button, tap `at`, let the contacts settle.
  void PickAndTap(int slot, engine::Vec3 at) {
    Click(SlotButton(slot));
    Tap(at);
    Frames(3);
  }
  // A unit of template `name` placed through the bar at `at`; returns it.
  Unit* Place(const std::string& name, engine::Vec3 at) {
    mc->InstantiateUnit(Template(name));
    Unit* u = Hand();
    if (!u) return nullptr;
    Tap(at);
    Frames(3);
    mc->PlaceUnit1();
    Frames();
    return u;
  }
};
