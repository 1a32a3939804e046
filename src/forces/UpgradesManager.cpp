/*
 * Keeps the record of owned upgrades and runs the tool that applies an active upgrade to a unit.
 * Awake copies the flags of `upgrades` into `upgradesDic`, the map Owned answers from, so a
 * changed flag counts only after UpdateDic runs again. PurchaseActiveUpgrade creates a marker held
 * in `upgradeGO`; while it exists, Update lets it follow the mouse until a click ends the tool.
 * `cooldownTimes` holds the time left per slot and `cooldownTimesStatic` the full time it restarts
 * from.
 */
#include "forces/UpgradesManager.h"

#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "forces/Unit.h"
#include "forces/Upgrade.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UpgradesManager);

void UpgradesManager::UnitUpgrade::Reflect(TypeBuilder<UnitUpgrade>& t) {
  t.field("name", &UnitUpgrade::name);
  t.field("status", &UnitUpgrade::status);
}

void UpgradesManager::UpgradeDetails::Reflect(TypeBuilder<UpgradeDetails>& t) {
  t.field("name", &UpgradeDetails::name);
  t.field("unitUpgrades", &UpgradeDetails::unitUpgrades);
}

void UpgradesManager::Reflect(TypeBuilder<UpgradesManager>& t) {
  t.field("activeUpgrades", &UpgradesManager::activeUpgrades);
  t.field("upgrades", &UpgradesManager::upgrades);
  t.field("activeUpgrade", &UpgradesManager::activeUpgrade);
  t.field("layerMaskGorund", &UpgradesManager::layerMaskGorund);
  t.field("cooldownTimes", &UpgradesManager::cooldownTimes);
  t.field("cooldownImages", &UpgradesManager::cooldownImages);
  t.field("effect", &UpgradesManager::effect);
  t.field("upgradeParent", &UpgradesManager::upgradeParent);
  t.method("PurchasePassiveUpgrade", &UpgradesManager::PurchasePassiveUpgrade);
  t.method("DestoryActiveUpgrade", &UpgradesManager::DestoryActiveUpgrade);
  t.order(-50);  // the owned set is complete before the units' first frame
}

// Parts after the third are ignored, so "A_B_C_D" gives "BC". For an entry such as "Upgrade_T2_I0"
// the result is "T2I0", the form FollowMousePosition compares with.
std::string UpgradesManager::KeyOf(const std::string& objectName) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t cut = objectName.find('_', start);
    parts.push_back(objectName.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  if (parts.size() < 3) return "";
  return parts[1] + parts[2];
}

// The answer comes from the map alone. `reportedMissing_` is not cleared by UpdateDic, so a key
// asked for every frame still logs a single error.
bool UpgradesManager::Owned(std::string_view key) {
  auto it = upgradesDic.find(key);
  if (it != upgradesDic.end()) return it->second;
  if (!reportedMissing_.contains(key)) {
    reportedMissing_.emplace(key);
    Log::Error("UpgradesManager '" + gameObject()->name + "': upgrades: the catalogue has no key \"" +
               std::string(key) + "\"; it reads as not owned");
  }
  return false;
}

void UpgradesManager::Awake() { UpdateDic(); }

// A key listed twice is a fault of the catalogue: the first entry stands.
void UpgradesManager::UpdateDic() {
  // emplace leaves an existing key untouched, so without the clear a flag that has turned true
  // would not reach the map.
  upgradesDic.clear();
  for (size_t g = 0; g < upgrades.size(); ++g)
    for (size_t e = 0; e < upgrades[g].unitUpgrades.size(); ++e) {
      const UnitUpgrade& u = upgrades[g].unitUpgrades[e];
      if (!upgradesDic.emplace(u.name, u.status).second)
        Log::Error("UpgradesManager '" + gameObject()->name + "': upgrades[" + std::to_string(g) + "].unitUpgrades[" +
                   std::to_string(e) + "]: the key \"" + u.name + "\" is listed twice; skipped");
    }
}

void UpgradesManager::Start() {
  // The menu scene has no unit bar, so the lookup finds none there.
  if (GameObject* m = GameObject::FindWithTag("MouseController")) mouseController = m->GetComponent<MouseController>();
  if (GameObject* c = GameObject::FindWithTag("Core")) moneySystem = c->GetComponent<MoneySystem>();
  // The full times are copied before Update starts counting down. There are five slots: times of
  // 10 and 20 give 10, 20, 0, 0, 0, and times past the fifth are not copied.
  cooldownTimesStatic.assign(5, 0.f);
  for (size_t i = 0; i < cooldownTimes.size() && i < 5; ++i) cooldownTimesStatic[i] = cooldownTimes[i];
  // Must come after the mouse controller lookup, whose result it refreshes, and before the price
  // cut, which asks Owned about a key that may be bought here.
  PurchasePassiveUpgrade();
  objectPooler = ObjectPooler::Instance;
  if (moneySystem) ApplyBicyclePriceCut();
}

// The bar holds templates, whose prices outlive the battle: each bicycle
// template's price as its data gave it is remembered the first time, and the
// cut is always taken from that, so it never compounds from one battle to
// the next.
void UpgradesManager::ApplyBicyclePriceCut() {
  if (!mouseController) return;
  struct Remembered {
    Ref<Unit> unit;
    int price = 0;
  };
  // Static, so the remembered prices outlive this component. A new entry has a null unit, which is
  // how the test below knows that the price must still be recorded.
  static std::map<const Unit*, Remembered> listPrices;
  const bool cut = Owned("BicycleI4");
  for (auto& entry : mouseController->units) {
    if (!entry) continue;
    Unit* u = entry->GetComponent<Unit>();
    if (!u || u->unitWeapon != UnitWeapon::Bicycle) continue;
    Remembered& r = listPrices[u];
    if (r.unit.get() != u) r = {u, u->unitPrice};
    // Going back to the remembered price first also undoes an earlier battle's cut when the key is
    // not owned this time.
    u->unitPrice = r.price;
    // The cut is truncated to a whole number: a price of 55 loses 16, not 16.5, and becomes 39.
    if (cut) u->unitPrice -= static_cast<int>(u->unitPrice * 0.3f);
  }
}

void UpgradesManager::PurchasePassiveUpgrade() {
  for (size_t i = 0; i < activeUpgrades.size(); ++i) {
    Upgrade* entry = activeUpgrades[i].get();
    if (!entry || entry->upgradeType != UpgradeType::Passive) continue;
    const std::string key = KeyOf(entry->gameObject()->name);
    // Marks every entry with this key, so even for a key listed twice the first entry, the one
    // UpdateDic keeps, is marked.
    for (auto& group : upgrades)
      for (auto& u : group.unitUpgrades)
        if (u.name == key) u.status = true;
    // Owned does not look at `upgrades`, so the map is rebuilt before anything asks about the new
    // key.
    UpdateDic();
    // Entry i belongs to child i + 1 of the bar, since child 0 is no slot: entry 0 uses child 1.
    // Within a slot, child 1 carries the image and child 0 the button, which is disabled because
    // the upgrade is already bought.
    if (upgradeParent && static_cast<int>(i) + 1 < upgradeParent->childCount()) {
      Transform* slot = upgradeParent->GetChild(static_cast<int>(i) + 1);
      if (slot->childCount() > 1)
        if (auto* img = slot->GetChild(1)->gameObject()->GetComponent<Image>()) {
          img->color = Color::green();
          Transform* parent = img->transform()->parent();
          if (parent && parent->childCount() > 0)
            if (auto* b = parent->GetChild(0)->gameObject()->GetComponent<Button>()) b->interactable = false;
        }
    }
    if (mouseController) {
      mouseController->CheckUnitMoney();
      mouseController->CheckPlaneMoney();
      mouseController->CheckUpgradeMoney();
    }
  }
}

void UpgradesManager::Update() {
  if (upgradeGO) FollowMousePosition();
  // The scan stops at the first slot without an image or past its end.
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < cooldownTimes.size() && i < cooldownImages.size() && cooldownImages[i] && cooldownTimes[i] >= 0;
       ++i) {
    if (cooldownTimes[i] > 0) {
      cooldownTimes[i] -= dt;
      // The image shows the share of time left: 3 seconds of 10 give 0.3. A slot without a full
      // time shows 0 instead of dividing by zero.
      float full = i < cooldownTimesStatic.size() ? cooldownTimesStatic[i] : 0;
      cooldownImages[i]->fillAmount = full > 0 ? cooldownTimes[i] / full : 0;
    }
  }
}

// Spawns the visual 10 units above the given position, unlike InstantiateEffect, which uses the
// position as it is.
void UpgradesManager::UpgradeEffect(Vec3 position) {
  if (ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance)
    pool->SpawnFromPool("UpgradeEffect", position + Vec3(0, 10, 0), Quat(1, 0, 0, 0));
}

// Picks a tool but applies nothing yet. It does nothing while the slot's cooldown is above zero;
// the cooldown itself restarts only when a unit receives the upgrade.
void UpgradesManager::PurchaseActiveUpgrade(int index, int price, Image* img) {
  if (index < 0 || index >= static_cast<int>(cooldownTimes.size()) || cooldownTimes[index] > 0) return;
  if (index >= static_cast<int>(activeUpgrades.size()) || !activeUpgrades[index] || !activeUpgrade) return;
  currentImage = img;
  currentActivePrice = price;
  currentIndex = index;
  if (img) img->color = Color(0, 1, 1, 1);
  GameObject* marker = Instantiate(activeUpgrade->gameObject());
  upgradeGO = marker->GetComponent<Upgrade>();
  // This is the component's `name` field, not the object's name; it carries the chosen key to
  // FollowMousePosition.
  upgradeGO->name = KeyOf(activeUpgrades[index]->gameObject()->name);
}

void UpgradesManager::PaintOldUnit(bool green) {
  for (auto& r : oldUnit)
    if (r) r->color = green ? Color::green() : Color::white();
}

void UpgradesManager::FollowMousePosition() {
  Camera* cam = Camera::main();
  if (!cam) return;
  RaycastHit hit;
  // Only colliders on the layers in `layerMaskGorund` and within 1000 units are hit, so a unit on
  // another layer can be neither highlighted nor upgraded.
  if (Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, 1000, layerMaskGorund) && hit.collider) {
    upgradeGO->transform()->setPosition(hit.point);
    GameObject* hitObject = hit.gameObject();
    if (hitObject->CompareTag("Unit")) {
      oldUnit.clear();
      for (Renderer* r : hitObject->GetComponentsInChildren<Renderer>()) oldUnit.emplace_back(r);
      PaintOldUnit(true);
      Unit* u = hitObject->GetComponent<Unit>();
      if (Input::GetMouseButtonDown(0) && u) {
        // A reference into the marker's component, so it must not be read once
        // DestoryActiveUpgrade has run.
        const std::string& marker = upgradeGO->name;
        // Each key works once per unit. For "T3I2" the proof is the fire rate itself: a unit whose
        // original rate is 2 drops to 1.5, no longer matches, and is refused the next time.
        bool applies = (marker == "T2I0" && !u->doubleMag) || (marker == "T3I2" && u->OrgenalFireRate() == u->fireRate) ||
                       (marker == "T2I6" && !u->canSlow);
        if (applies) {
          CutMoneyResetCoolDown();
          InstantiateEffect(u->transform()->position());
          if (marker == "T2I0") u->doubleMag = true;
          else if (marker == "T3I2") u->fireRate -= 0.5f;
          else u->canSlow = true;
          DestoryActiveUpgrade();
        }
      }
    } else {
      PaintOldUnit(false);
    }
  }
  // Any click ends the tool; one that applied nothing starts no cooldown.
  if (Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(0)) {
    if (currentImage) currentImage->color = Color::white();
    // The click that applied an upgrade also gets here, but with `upgradeGO` already null, hence
    // the test.
    if (upgradeGO) Destroy(upgradeGO->gameObject());
    upgradeGO = nullptr;
    PaintOldUnit(false);
  }
}

// Puts the slot's full time back, from which Update counts down and during which
// PurchaseActiveUpgrade refuses the slot. `currentIndex` was stored when the tool was picked.
void UpgradesManager::CutMoneyResetCoolDown() {
  if (currentIndex >= 0 && currentIndex < static_cast<int>(cooldownTimes.size()))
    cooldownTimes[currentIndex] = currentIndex < static_cast<int>(cooldownTimesStatic.size())
                                      ? cooldownTimesStatic[currentIndex]
                                      : 0;
  if (currentImage) currentImage->color = Color::white();
}

void UpgradesManager::InstantiateEffect(Vec3 position) {
  Log::Info("TEST");
  // `effect` serves only as a switch; what is spawned is the pool's "UpgradeEffect" entry.
  if (effect)
    if (ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance)
      pool->SpawnFromPool("UpgradeEffect", position, Quat(1, 0, 0, 0));
}

void UpgradesManager::DestoryActiveUpgrade() {
  if (!upgradeGO) return;
  Destroy(upgradeGO->gameObject());
  // Cleared at once so that Update stops following the marker and a second call returns early.
  upgradeGO = nullptr;
  PaintOldUnit(false);
}
