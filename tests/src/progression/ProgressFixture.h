#pragma once
// A data folder and the two kinds of store: the menu's (no Core on the
// object tagged "Core", first catalogue entry with its unlock button) and a
// battle scene's. Catalogues are made in code and sized per test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <string>

#include "battle/Core.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

struct ProgressFixture : ::testing::Test {
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    return o;
  }()};
  engine::Button* unlockButton = nullptr;

  void SetUp() override {
    ItemManager::language = LocalisationSystem::Language::None;
    unlockButton = engine::GameObject::Create("UnlockButton")->AddComponent<engine::Button>();
  }

  // `entries` catalogue entries of `metas` meta upgrades each; entry i has
  // the name "Unit " + i, meta j the name "Up" + j and tooAdd {i, j}.
  static std::vector<MainItem> Catalogue(int entries, int metas) {
    std::vector<MainItem> items(entries);
    for (int i = 0; i < entries; ++i) {
      items[i].name = "Unit " + std::to_string(i);
      items[i].description = "Unit " + std::to_string(i) + " des";
      items[i].honorPoints = 100 * i;
      items[i].secondaryItems.resize(metas);
      for (int j = 0; j < metas; ++j) {
        items[i].secondaryItems[j].name = "Up" + std::to_string(j);
        items[i].secondaryItems[j].tooAdd = {i, j};
      }
    }
    return items;
  }

  // A store made as a scene load makes it: fields first, then creation.
  ItemManager* MakeStore(bool battle, std::vector<MainItem> items, bool withButton = true) {
    // A fresh base object per store: with a Core in a battle scene, bare in the menu.
    for (engine::GameObject* old : engine::GameObject::FindGameObjectsWithTag("Core")) old->tag = "Untagged";
    engine::GameObject* c = engine::GameObject::Create("Core");
    c->tag = "Core";
    if (battle) c->AddComponent<Core>();
    engine::GameObject* go = engine::GameObject::Create("ItemManager");
    go->tag = "ItemManager";
    go->SetActive(false);
    auto* store = go->AddComponent<ItemManager>();
    store->items = std::move(items);
    if (withButton && !store->items.empty()) store->items[0].button = unlockButton;
    configure(*store);
    go->SetActive(true);
    return store;
  }
  std::function<void(ItemManager&)> configure = [](ItemManager&) {};

  // Runs `earlier` in a child process, as an earlier run of the program:
  // what it writes is on disk, what it remembers is gone. Call it before
  // this test's own saves, which the child would otherwise remember.
  static void InAnEarlierRun(const std::function<void()>& earlier) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      earlier();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::string SavePath() const { return data / "save.txt"; }
  std::string DefaultPath() const { return data / "DefaultSave.txt"; }
  static std::string Read(const std::string& path) { return engine::Files::ReadAll(path).value_or("(missing)"); }
  static void Write(const std::string& path, const std::string& text) { engine::Files::WriteAtomic(path, text); }
};
