#pragma once
// A battle in code for the level-ups: the base controller with its wallet
// and a strike point, the level-up panel with the game's own card templates
// and slot animations, the unit bar with a stand-in template for every
// catalogue kind, the catalogue (the rifleman and the anti-aircraft gun
// unlocked, no meta upgrade), the in-battle upgrade keys, the wave banner,
// and a director: the campaign's with six wave records and its countdown
// panel, or the hold-the-line one with its round record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "enemies/HoldSpawner.h"
#include "enemies/WaveSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "localisation/TextLocaliserUI.h"
#include "menus/CanvasManager.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

struct LevelUpFixture : ::testing::Test {
  static constexpr int kKinds = 19;
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    return o;
  }()};
  Core* core = nullptr;
  MoneySystem* money = nullptr;
  MouseController* mc = nullptr;
  ItemManager* items = nullptr;
  UpgradesManager* upgrades = nullptr;
  WaveSpawner* director = nullptr;
  HoldSpawner* holder = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* blur = nullptr;
  engine::GameObject* countdown = nullptr;
  engine::GameObject* banner = nullptr;
  engine::Button* speedButton = nullptr;
  engine::Image* xpFill = nullptr;
  // The stand-in unit templates by catalogue index.
  std::vector<engine::GameObject*> kinds;
  int startHealth = 1000;

  virtual const char* Tutorial() const { return "false"; }
  virtual Core::GameMode Mode() const { return Core::GameMode::Normal; }
  // Runs before the first frame, so before the bar is filled.
  virtual void Configure() {}

  static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
  }

  static std::string Stem(const std::string& name) {
    std::string s;
    for (char c : name)
      if (c != ' ') s += c;
    return s;
  }

  void SetUp() override {
    using namespace engine;
    Prefs::SetString("Tutorial", Tutorial());
    Random::Seed(7);
    GameObject* cm = GameObject::Create("CanvasManager");
    cm->tag = "CanvasManager";
    GameObject* base = GameObject::Create("Core");
    base->tag = "Core";
    base->transform()->setPosition(Vec3(40, 0, 0));
    Child(base, "Body");
    Child(Child(base, "StrikePoints"), "P0")->transform()->setPosition(Vec3(-30, 0, 5));
    money = base->AddComponent<MoneySystem>();
    core = base->AddComponent<Core>();
    core->gameMode = Mode();

    GameObject* canvas = GameObject::Create("LevelUpCanvas");
    canvas->AddComponent<Canvas>();
    blur = Child(canvas, "Blur");
    blur->SetActive(false);
    panel = Child(canvas, "UpgradeUI");
    panel->SetActive(false);
    panel->AddComponent<AudioSource>()->clip = "level_up_fanfare";
    core->upgradeUI = panel;
    core->blurImg = blur;
    for (const char* t : {"LevelUpCardUnit", "LevelUpCardUpgrade", "LevelUpCardPassive"})
      core->UiPrefabs.emplace_back(Templates::Get(t));
    for (int s = 0; s < 4; ++s) core->upgradeChoicesAnimator.push_back("LevelUpSlot" + std::to_string(s));
    speedButton = GameObject::Create("SpeedButton")->AddComponent<Button>();
    core->timingSpeed = speedButton;
    xpFill = GameObject::Create("XpFill")->AddComponent<Image>();
    core->xpBar = xpFill;
    banner = GameObject::Create("WaveBanner");
    core->waveCounterUI = banner;
    cm->AddComponent<CanvasManager>();

    upgrades = Instantiate(Templates::Get("UpgradesManager"))->GetComponent<UpgradesManager>();

    static const char* names[kKinds] = {"M1",         "Bazooka", "Sniper", "MG",    "Bicycle",      "Medic",   "Armored",
                                        "M2 Mortar",  "Plane01", "Charging", "Bofors40mm", "M3 HalfTrack", "SMG",
                                        "Canon",      "Flamethrower", "Shotgun", "Tank", "M7", "Shield"};
    GameObject* im = GameObject::Create("ItemManager");
    im->tag = "ItemManager";
    items = im->AddComponent<ItemManager>();
    for (int i = 0; i < kKinds; ++i) {
      MainItem m;
      m.name = names[i];
      m.status = i == 0 || i == 10;
      for (int k = 0; k < 5; ++k) {
        SecondaryItem up;
        up.name = Stem(m.name) + "I" + std::to_string(k);
        m.secondaryItems.push_back(up);
      }
      items->items.push_back(m);
    }

    GameObject* bar = GameObject::Create("MouseController");
    bar->tag = "MouseController";
    mc = bar->AddComponent<MouseController>();
    GameObject* entries = GameObject::Create("UpgradeEntries");
    for (int i = 0; i < kKinds; ++i) {
      GameObject* kind = GameObject::Create("Kind" + std::to_string(i));
      kind->SetActive(false);
      Unit* u = kind->AddComponent<Unit>();
      u->unitWeapon = static_cast<UnitWeapon>(i);
      u->unitPrice = 100;
      kinds.push_back(kind);
      mc->allUnits.emplace_back(kind);
      MouseController::AllUpgrades all{names[i], {}};
      for (int k = 0; k < 5; ++k)
        all.upgrades.emplace_back(Child(entries, ("Upgrade_" + Stem(names[i]) + "_I" + std::to_string(k)).c_str()));
      mc->allUpgrades.push_back(all);
    }

    GameObject* w = GameObject::Create("WaveSpawner");
    w->tag = "WaveSpawner";
    if (Mode() == Core::GameMode::Normal) {
      // The countdown panel: child 0 the waiting caption, then the number.
      countdown = GameObject::Create("WavePanel");
      Child(countdown, "Waiting");
      Text* number = Child(countdown, "CountText")->AddComponent<Text>();
      w->SetActive(false);
      director = w->AddComponent<WaveSpawner>();
      director->waveText = number;
      director->setEnabled(false);  // the records only; no waves are run
      w->SetActive(true);
      countdown->SetActive(true);
      for (int a : {100, 120, 150, 180, 220, 300}) {
        WaveSpawner::Wave wave;
        wave.waveAward = a;
        director->waves.push_back(wave);
      }
    } else {
      holder = w->AddComponent<HoldSpawner>();
      holder->waves.resize(1);
      holder->waves[0].waveAward = 100;
    }
    Configure();
    core->coreHealth = startHealth;
    rt.Step();
    Time::setTimeScale(1);
  }

  // ---- the panel ---------------------------------------------------------------

  // Kills that bring the XP to the goal.
  void ReachGoal() { core->addXP(core->xpGaol - core->xp); }
  // Opens a panel and lets the old cards go.
  void LevelUp() {
    ReachGoal();
    rt.Step(0.02f);
  }
  bool Open() const { return panel->activeSelf(); }
  std::vector<engine::GameObject*> Cards() const {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < panel->transform()->childCount(); ++i)
      out.push_back(panel->transform()->GetChild(i)->gameObject());
    return out;
  }
  // "unit", "upgrade" or "passive".
  static std::string Kind(engine::GameObject* card) {
    std::string n = card->name.substr(std::string("LevelUpCard").size());
    n = n.substr(0, n.find('('));
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
  }
  static std::string Key(engine::GameObject* card, int child) {
    auto* l = card->transform()->GetChild(child)->gameObject()->GetComponent<TextLocaliserUI>();
    return l ? l->localisedString.key : "";
  }
  static std::string Title(engine::GameObject* card) { return Key(card, 3); }
  static engine::Button* ButtonOf(engine::GameObject* card) { return card->GetComponent<engine::Button>(); }
  // The titles of the panel's cards, in slot order.
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (engine::GameObject* c : Cards()) out.push_back(Title(c));
    return out;
  }
  engine::GameObject* CardTitled(const std::string& title) const {
    for (engine::GameObject* c : Cards())
      if (Title(c) == title) return c;
    return nullptr;
  }
  static void Click(engine::GameObject* card) { ButtonOf(card)->onClick.Invoke(); }

  bool InBar(int kind) const {
    for (auto& u : mc->units)
      if (u.get() == kinds[kind]) return true;
    return false;
  }
  void Unlock(int kind, std::initializer_list<int> tiers = {}) {
    items->items[kind].status = true;
    for (int t : tiers) items->items[kind].secondaryItems[t].status = true;
  }
  int Logged(const std::string& message) const {
    int n = 0;
    for (auto& l : rt.log()) n += l.message == message;
    return n;
  }
  bool Frozen() const { return core->stopFire && core->stopMove && core->stopAnimation; }

  // Level-ups until a card titled `title` shows, then its click once the
  // cards are revealed; false when no panel offered it.
  bool Take(const std::string& title) {
    for (int tries = 0; tries < 12; ++tries) {
      LevelUp();
      if (engine::GameObject* card = CardTitled(title)) {
        rt.Run(25, 0.02f);
        Click(card);
        return true;
      }
    }
    ADD_FAILURE() << "no panel offered " << title;
    return false;
  }
  // A value a test keeps between its steps.
  int memo = 0;
};
