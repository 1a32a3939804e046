#pragma once
// A screen canvas with the tooltip box (background, text) and a helper that
// makes widgets under it; the pointer is moved by queued mouse events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"
#include "progression/ToolTip.h"
#include "support/TempFolder.h"

struct TooltipFixture : ::testing::Test {
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    return o;
  }()};
  engine::Canvas* canvas = nullptr;
  ToolTip* box = nullptr;
  engine::Text* boxText = nullptr;
  engine::RectTransform* background = nullptr;

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // A widget of `size` at `pos` from the canvas's centre.
  engine::GameObject* Widget(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                             engine::Vec2 size = {100, 60}) {
    engine::GameObject* go = Child(parent ? parent : canvas->gameObject(), name);
    auto* r = engine::RectTransform::Ensure(go);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    go->AddComponent<engine::Image>();
    return go;
  }
  ToolTip* MakeBox() {
    engine::GameObject* go = Child(canvas->gameObject(), "ToolTip");
    engine::RectTransform::Ensure(go);
    background = engine::RectTransform::Ensure(Child(go, "Background"));
    background->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
    boxText = Child(go, "Text")->AddComponent<engine::Text>();
    boxText->raycastTarget = false;
    boxText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return go->AddComponent<ToolTip>();
  }

  void SetUp() override {
    LocalisationSystem::Reset();
    LocalisationSystem::language = LocalisationSystem::Language::English;
    LocalisationSystem::oldLang = LocalisationSystem::Language::English;
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    box = MakeBox();
  }
  void TearDown() override { LocalisationSystem::Reset(); }

  // Moves the mouse to screen point `at` and runs a frame.
  void MoveTo(engine::Vec2 at) {
    engine::Input::Enqueue(engine::InputEvent::MouseMove(at));
    rt.Step();
  }
  // Screen point of a widget placed at `pos` from the canvas's centre.
  static engine::Vec2 At(engine::Vec2 pos) { return engine::Vec2(640, 360) + pos; }
  bool Shown() const { return box->gameObject()->activeSelf(); }
};
