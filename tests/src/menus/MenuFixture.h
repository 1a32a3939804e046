/*
 * Builds a complete main menu in code before each test and gives the test pointers to its parts.
 * SetUp replaces the process-wide link opener and language, creates the tagged manager objects,
 * then the canvases, and finally wires the menu's controller and the map tiles to them. It then
 * calls the Configure hook and runs one step, so a derived fixture can still change the scene
 * before its first frame. Tests drive the result by queueing pointer events and stepping the
 * runtime. TearDown puts the process-wide settings back.
 */
#pragma once
// A main menu in code over the fixture content (tests/fixtures/menus: a
// build list of eight small scenes and a few texts): the main canvas with
// the loading screen and the wipe as its last two children, the level
// selection with two map tiles, the loadout canvas carrying the menu's
// controller, the news banner, a canvas stack and the loadout wizard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"
#include "menus/CanvasManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MapHover.h"
#include "progression/ChoicesController.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

struct MenuFixture : ::testing::Test {
  // Must stay declared before the runtime, whose initialiser reads this folder's path. Members are
  // destroyed in reverse order, so the folder also outlives the runtime.
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/menus/content";
    return o;
  }()};
  std::vector<std::string> opened;  // links handed to the system's opener

  ItemManager* store = nullptr;
  CanvasManager* stack = nullptr;
  MainMenuManager* menu = nullptr;
  engine::Canvas* mainCanvas = nullptr;
  engine::Canvas* select = nullptr;
  engine::Canvas* loadout = nullptr;
  engine::Canvas* options = nullptr;
  std::vector<engine::GameObject*> pages;  // the main canvas's first six children
  engine::GameObject* loadingScreen = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* percent = nullptr;
  engine::GameObject* prompt = nullptr;
  engine::Image* emblem = nullptr;
  engine::Image* wipe = nullptr;
  std::shared_ptr<engine::Sprite> anyKey;
  std::vector<std::shared_ptr<engine::Sprite>> art, news;
  engine::Button* next = nullptr;
  MapHover* tileOne = nullptr;   // level 1
  MapHover* tileFive = nullptr;  // level 5, past the menu's two tiles
  engine::Image* restingPicture = nullptr;
  engine::Image* slidingPicture = nullptr;
  engine::Text* restingCaption = nullptr;
  engine::Text* slidingCaption = nullptr;
  engine::Button* restingButton = nullptr;
  engine::Button* slidingButton = nullptr;

  // Without a parent the new object stays at the root of the scene.
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static engine::RectTransform* Place(engine::GameObject* go, engine::Vec2 pos, engine::Vec2 size) {
    auto* r = engine::RectTransform::Ensure(go);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
  }
  static std::shared_ptr<engine::Sprite> Picture(int w, int h) {
    return engine::Sprite::Create(engine::Texture::Solid(w, h, engine::Color(0.5f, 0.5f, 0.5f, 1)));
  }
  // Only the Canvas component is switched off when enabled is false. The GameObject stays active,
  // so other components can still be put on it and run.
  static engine::Canvas* MakeCanvas(const std::string& name, bool enabled, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    go->AddComponent<engine::CanvasScaler>();
    c->setEnabled(enabled);
    return c;
  }

  // The tile's own image is the one meant to take the pointer. The highlight has the same 200 by
  // 120 size and covers it, so the highlight and its caption are taken out of raycasts.
  MapHover* MakeTile(engine::GameObject* parent, const std::string& name, int number, engine::Vec2 pos) {
    engine::GameObject* go = Child(parent, name);
    Place(go, pos, {200, 120});
    go->AddComponent<engine::Image>();
    engine::GameObject* glow = Child(go, "Highlight");
    Place(glow, {0, 0}, {200, 120})->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject* caption = Child(glow, "Caption");
    caption->AddComponent<engine::Text>()->raycastTarget = false;
    auto* tile = go->AddComponent<MapHover>();
    tile->mapNumber = number;
    return tile;
  }

  void SetUp() override {
    // Records each link and reports success, so no test opens a real browser.
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // The language is static and survives from one test to the next, so it is reset before it is
    // set.
    LocalisationSystem::Reset();
    LocalisationSystem::language = LocalisationSystem::Language::English;
    // Stored before the first step, so that components find the answer already given when they
    // start.
    engine::Prefs::SetString("Tutorial", "true");

    engine::GameObject::Create("Core")->tag = "Core";  // a menu: no Core on it
    engine::GameObject* im = engine::GameObject::Create("ItemManager");
    im->tag = "ItemManager";
    store = im->AddComponent<ItemManager>();
    engine::GameObject* cm = engine::GameObject::Create("CanvasManager");
    cm->tag = "CanvasManager";
    stack = cm->AddComponent<CanvasManager>();
    engine::GameObject* wizard = engine::GameObject::Create("ChoicesController");
    wizard->tag = "ChoicesController";
    wizard->AddComponent<ChoicesController>();

    mainCanvas = MakeCanvas("MainMenu", true, 0);
    // The order of creation is the order of the children: the pages take indices 0 to 5, the
    // loading screen 6 and the wipe 7. A new child of the main canvas has to keep the last two in
    // place.
    for (int i = 0; i < 6; ++i) pages.push_back(Child(mainCanvas->gameObject(), "Page" + std::to_string(i)));
    loadingScreen = Child(mainCanvas->gameObject(), "LoadingScreen");
    loadingScreen->AddComponent<engine::Image>();
    loadingScreen->SetActive(false);
    slider = Child(loadingScreen, "Progress")->AddComponent<engine::Slider>();
    engine::GameObject* texts = Child(loadingScreen, "Texts");
    percent = Child(texts, "Percent")->AddComponent<engine::Text>();
    prompt = Child(texts, "Ready");
    prompt->AddComponent<engine::Text>()->text = "press any key";
    prompt->SetActive(false);
    emblem = Child(loadingScreen, "Emblem")->AddComponent<engine::Image>();
    engine::GameObject* w = Child(mainCanvas->gameObject(), "Wipe");
    auto* wr = Place(w, {0, 0}, {0, 0});
    // Anchored to the left edge over the full height with no size of its own, the wipe starts zero
    // units wide.
    wr->anchorMin = {0, 0};
    wr->anchorMax = {0, 1};
    wipe = w->AddComponent<engine::Image>();

    // The banner: a resting and a sliding picture, each with a caption and a button.
    engine::GameObject* banner = Child(pages[2], "Banner");
    // The pointers are passed by reference, so one call creates a slide and fills the three
    // fixture fields that belong to it.
    auto slide = [&](const char* name, engine::Image*& picture, engine::Text*& caption, engine::Button*& button) {
      engine::GameObject* p = Child(banner, name);
      Place(p, {464, -129}, {280, 210});
      picture = p->AddComponent<engine::Image>();
      caption = Child(p, "Caption")->AddComponent<engine::Text>();
      engine::GameObject* b = Child(p, "Button");
      b->AddComponent<engine::Image>();
      button = b->AddComponent<engine::Button>();
    };
    slide("Resting", restingPicture, restingCaption, restingButton);
    slide("Sliding", slidingPicture, slidingCaption, slidingButton);
    // Both slides are created at x 464. The resting one moves to -136, which leaves the sliding
    // one waiting 600 units to its right.
    restingPicture->rectTransform()->anchoredPosition = {-136, -129};
    // The resting picture and its button start hidden, as nothing has been shown in the banner
    // yet.
    restingPicture->setEnabled(false);
    restingButton->GetComponent<engine::Image>()->setEnabled(false);

    // The selection, the options and the loadout all start disabled. A test that needs one enables
    // it in Configure or opens it through the menu.
    select = MakeCanvas("SelectMenu", false, 10);
    next = Child(select->gameObject(), "Next")->AddComponent<engine::Button>();
    next->interactable = false;
    tileOne = MakeTile(select->gameObject(), "TileOne", 1, {-200, 0});
    tileFive = MakeTile(select->gameObject(), "TileFive", 5, {200, 0});

    options = MakeCanvas("Options", false, 20);
    loadout = MakeCanvas("Loadout", false, 10);
    anyKey = Picture(300, 80);
    art = {Picture(64, 36), Picture(64, 36)};
    news = {Picture(280, 210), Picture(280, 210), Picture(280, 210)};
    // The controller sits on the loadout's object. That canvas is disabled but its object is
    // active.
    menu = loadout->gameObject()->AddComponent<MainMenuManager>();
    menu->loadingScreen = loadingScreen;
    menu->slider = slider;
    menu->progressText = percent;
    menu->loadingImages = art;
    menu->loadingImage = emblem;
    menu->anyKeySprite = anyKey;
    menu->MainMenu = mainCanvas;
    menu->SelectMenu = select;
    menu->optionsMenu = options;
    menu->newsImage = news;
    menu->description = {LocalisedString("news_a"), LocalisedString("news_b"), LocalisedString("news_c")};
    // Three pictures, three texts and three links, in the same order. The links differ in their
    // scheme (https, http and ftp), so a test can tell how each kind is treated.
    menu->urls = {"https://a.example/0", "http://b.example/1", "ftp://c.example/2"};
    menu->mainImage = restingPicture;
    menu->mainText = restingCaption;
    menu->mainButton = restingButton;
    menu->secondImage = slidingPicture;
    menu->secondText = slidingCaption;
    menu->secondButton = slidingButton;
    menu->transitionImage = wipe;

    for (MapHover* t : {tileOne, tileFive}) {
      // Each tile's list includes the tile itself as well as the other one, so a tile can reset
      // the highlights of the whole set.
      t->allMaps = {tileOne, tileFive};
      t->nextButton = next;
      t->c = loadout;
    }
    // Has to come before the step, which is the first frame the components see. All the pointers
    // above are set by now.
    Configure();
    rt.Step();
  }
  // Empty here; a derived fixture overrides it to adjust the scene before the first step.
  virtual void Configure() {}

  void TearDown() override {
    // The opener captures this fixture, so it must be dropped before the fixture is destroyed.
    engine::Application::SetUrlOpener({});
    LocalisationSystem::Reset();
  }

  // Only queues the move and the press. Nothing sees them until the caller steps the runtime.
  static void Click(engine::Vec2 at) {
    engine::Input::Enqueue(engine::InputEvent::MouseMove(at));
    engine::Input::Enqueue(engine::InputEvent::MouseDown(0));
  }
  // Unlike Click, this also runs the step that delivers the event.
  void Release() {
    engine::Input::Enqueue(engine::InputEvent::MouseUp(0));
    rt.Step();
  }
};
