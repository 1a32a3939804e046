#include "progression/ChoicesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "menus/CanvasManager.h"
#include "menus/MainMenuManager.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ChoicesController);

void ChoicesController::Reflect(TypeBuilder<ChoicesController>& t) {
  t.method("NextInside", &ChoicesController::NextInside);
}

void ChoicesController::Start() {
  if (GameObject* o = GameObject::FindWithTag("CanvasManager")) canvasManager = o->GetComponent<CanvasManager>();
  mainMenuManager = FindObjectOfType<MainMenuManager>();
}

void ChoicesController::NextInside(int index) {
  if (index != 0) return;
  if (ItemManager* store = ItemManager::Instance; store && store->removeAllHPAfterStart) {
    store->mainHonorPoints = 0;
    store->SaveItems(store->items);
  }
  if (mainMenuManager) mainMenuManager->LoadLevel(Prefs::GetInt("Map"));
}
