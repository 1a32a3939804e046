// Unit::SetPlaced and the one-off bonuses a unit draws, at the moment it is
// placed, from the units standing near it, from sandbags and from its kind.
#include "control/MouseController.h"
#include "control/PlaceableBuilding.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "forces/M1Controller.h"
#include "forces/Unit.h"

using namespace engine;

namespace {
constexpr float kScanRadius = 50;
constexpr float kCloseBand = 10;
constexpr float kFarBand = 25;
}  // namespace

void Unit::SetPlaced(bool value) {
  placed = value;
  if (mainCollider && Time::timeScale() <= 0) StartRoutine(SetPlaceStopTime(), "SetPlaceStopTime");
  FindUpgradesManager();
  if (rangeObject) rangeObject->SetActive(true);
  if (value) underHealing = false;
  ScanNeighbours();
  if (unitWeapon == UnitWeapon::Sniper)
    if (MouseController* mc = FindMouseController()) mc->sniperUnits.emplace_back(this);
  if (unitWeapon == UnitWeapon::SMG && mega)
    if (auto* marker = GetComponent<PlaceableBuilding>())
      for (auto& r : marker->gm)
        if (r) r->color = Color::red();
  if (behindSandBags || unitWeapon == UnitWeapon::Mg) {
    maxHealth += static_cast<int>(maxHealth * 0.2f);
    Heal(static_cast<int>(maxHealth * 0.2f));
    AddFeedBackIcon(0);
  }
  if (mega) AddFeedBackIcon(1);
}

// Neighbours within 50, in the query's order: a close rule (d < 10) that
// applies ends the collider's turn; otherwise a far rule (d < 25) whose key
// is owned ends the whole scan.
void Unit::ScanNeighbours() {
  Physics::SyncTransforms();  // the unit was just moved onto its spot
  const Vec3 here = transform()->position();
  std::vector<Ref<Collider>> found;
  for (Collider* c : Physics::OverlapSphere(here, kScanRadius, Physics::AllLayers)) found.emplace_back(c);
  for (auto& c : found) {
    if (!c) continue;
    Unit* n = c->gameObject()->GetComponent<Unit>();
    if (!n) continue;
    const float d = math::Distance(here, n->transform()->position());
    if (d < kCloseBand && CloseRule(*n)) continue;
    if (d < kFarBand && FarRule(*n)) return;
  }
}

// True when a rule's condition held, whether or not it granted anything.
bool Unit::CloseRule(Unit& n) {
  if (&n == this) return false;
  if (n.unitWeapon == UnitWeapon::Armored) {
    maxHealth += static_cast<int>(maxHealth * 0.25f);
    health = static_cast<float>(maxHealth);
    AddFeedBackIcon(0);
    if (Owned("ArmoredI2")) armor += 5;
    return true;
  }
  if (n.unitWeapon == UnitWeapon::Sniper && unitWeapon == UnitWeapon::M1) {
    const int children = transform()->childCount();
    auto* m1 = GetComponent<M1Controller>();
    auto* sphere = children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>()
                                : nullptr;
    if (m1 && sphere) m1->rangeRadious = sphere->radius * 2 + sphere->radius;
    return true;
  }
  if (n.unitWeapon == UnitWeapon::M3HalfTrack) {
    if (Owned("M3HalfTrackI4")) {
      maxHealth += static_cast<int>(maxHealth * 0.2f);
      Heal(static_cast<int>(maxHealth * 0.2f));
    }
    return true;
  }
  if (n.unitWeapon == UnitWeapon::SMG && unitWeapon != UnitWeapon::Medic) {
    fireRate *= 1.2f;
    return true;
  }
  return false;
}

// True when the bonus was granted, which ends the scan.
bool Unit::FarRule(Unit& n) {
  if (&n == this || unitWeapon == UnitWeapon::Medic) return false;
  if (n.unitWeapon == UnitWeapon::Canon && Owned("CanonI4")) {
    damage += static_cast<int>(damage * 0.1f);
    return true;
  }
  if (n.unitWeapon == UnitWeapon::Shield && Owned("ShiledI1")) {
    n.armor += static_cast<int>(n.armor * 0.2f);
    return true;
  }
  return false;
}

void Unit::AddFeedBackIcon(int index) {
  MouseController* mc = FindMouseController();
  if (!mc) return;
  if (index < 0 || index >= static_cast<int>(mc->allFeedBackIcons.size()) || !mc->allFeedBackIcons[index]) {
    Log::Error("MouseController: allFeedBackIcons[" + std::to_string(index) + "]: no icon template; '" +
               gameObject()->name + "' shows none");
    return;
  }
  GameObject* icon = Instantiate(mc->allFeedBackIcons[index].get(), transform());
  // Just before the range object, which stays the last child.
  icon->transform()->SetSiblingIndex(transform()->childCount() - 2);
  const Vec2 at(index == 1 ? 5.f : 0.f, 8.f);
  if (auto* rt = icon->GetComponent<RectTransform>()) rt->anchoredPosition = at;
  icon->transform()->setLocalPosition(Vec3(at, 0));
}

// Lets time run for one short step, so that the physics world registers a
// unit placed while the game is paused.
Routine Unit::SetPlaceStopTime() {
  Time::setTimeScale(1);
  if (mainCollider) mainCollider->setEnabled(true);
  co_await WaitSeconds{0.008f};
  Time::setTimeScale(0);
}
