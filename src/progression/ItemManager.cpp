#include "progression/ItemManager.h"

ENGINE_REGISTER_COMPONENT(ItemManager);

void ItemManager::SecondaryItem::Reflect(engine::TypeBuilder<SecondaryItem>& t) {
  t.field("name", &SecondaryItem::name);
  t.field("status", &SecondaryItem::status);
  t.field("available", &SecondaryItem::available);
}

void ItemManager::MainItem::Reflect(engine::TypeBuilder<MainItem>& t) {
  t.field("name", &MainItem::name);
  t.field("status", &MainItem::status);
  t.field("allKills", &MainItem::allKills);
  t.field("secondaryItems", &MainItem::secondaryItems);
}

void ItemManager::Reflect(engine::TypeBuilder<ItemManager>& t) {
  t.field("items", &ItemManager::items);
  t.field("mainHonorPoints", &ItemManager::mainHonorPoints);
  t.order(-90);
}

void ItemManager::Awake() { Instance = this; }

void ItemManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ItemManager::SaveItems(const std::vector<MainItem>&) {}

void ItemManager::AddToUpgrade(int unitIndex) {
  if (unitIndex < 0 || unitIndex >= static_cast<int>(items.size())) return;
  for (auto& s : items[unitIndex].secondaryItems) allAvaliabeUpgrade += s.status ? 1 : 0;
}
