/*
 * Decides each frame whether a unit that is not placed yet may stand where it is. Trigger
 * contacts, or a sphere cast while time is stopped, fill the list of blocking colliders. Update
 * drops stale entries, then joins the list with the pointer and the distance from the last built
 * unit into one verdict. That verdict goes through Tint, which colours the renderers and sets
 * placeAble.
 */
#include "control/PlaceableBuilding.h"

#include <algorithm>

#include "control/MouseController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlaceableBuilding);

void PlaceableBuilding::Reflect(TypeBuilder<PlaceableBuilding>& t) {
  t.field("gm", &PlaceableBuilding::gm);
  t.field("layerMaskGorund", &PlaceableBuilding::layerMaskGorund);
  t.method("Placeable", &PlaceableBuilding::Placeable);
  t.method("NotPlaceable", &PlaceableBuilding::NotPlaceable);
}

void PlaceableBuilding::Start() { mc = FindObjectOfType<MouseController>(); }

namespace {

// The walk starts at t itself, so the root counts as being under itself.
bool UnderObject(Transform* t, const GameObject* root) {
  for (; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The mouse pointer over a widget, leaving out the put menu: resting on the
// put button must not make the spot it is meant to confirm invalid.
bool PointerOverOtherWidget(const MouseController* mc) {
  if (!EventSystem::IsPointerOverWidget()) return false;
  if (!mc || !mc->putMenu) return true;
  Graphic* g = EventSystem::RaycastTarget(Vec2(Input::mousePosition()));
  // A widget hit without a target graphic counts as another widget and blocks the spot.
  return !g || !UnderObject(g->transform(), mc->putMenu.get());
}

}  // namespace

// Contacts send no exit when the other side is destroyed or deactivated, so
// such colliders would block the spot for ever.
void PlaceableBuilding::PruneColliders() {
  // The null test must come first, since the other two call through the reference.
  std::erase_if(colliders, [](const Ref<Collider>& c) {
    return !c || !c->enabled() || !c->gameObject()->activeInHierarchy();
  });
}

void PlaceableBuilding::Update() {
  if (!unit || unit->IsPlaced()) return;
  PruneColliders();
  // The cast edits the same list as the contacts do, so it has to run before the verdict below
  // reads it.
  if (Time::timeScale() <= 0) StoppedTimeCast();
  // Spacing matters only after an Mg or a Bofors40mm. The order of the tests keeps the distance
  // from being asked for without a last built unit.
  const bool tooClose = mc && mc->lastBuiltUnit &&
                        (mc->lastBuiltUnit->unitWeapon == UnitWeapon::Mg ||
                         mc->lastBuiltUnit->unitWeapon == UnitWeapon::Bofors40mm) &&
                        !mc->DistanceFromLastBuiltUnit();
  if (!colliders.empty() || PointerOverOtherWidget(mc.get()) || tooClose) NotPlaceable();
  else Placeable();
}

// With game time stopped, no contacts come: a sphere along the pointer's ray
// stands in for them.
void PlaceableBuilding::StoppedTimeCast() {
  Camera* cam = Camera::main();
  RaycastHit hit;
  if (!cam || !Physics::SphereCast(cam->ScreenPointToRay(Input::mousePosition()), 1, hit, 1000, layerMaskGorund))
    return;
  GameObject* g = hit.gameObject();
  // For these two types the tag CanPlaceOn blocks the spot, while for the others it is what frees
  // it.
  const bool narrow = unit->unitType == "Bicycle" || unit->unitType == "Shield";
  if (narrow) {
    if (g->CompareTag("Unit") || g->CompareTag("CanPlaceOn")) colliders.emplace_back(hit.collider);
  } else if (g->CompareTag("CanPlaceOn")) {
    colliders.clear();
    // This is provisional: Update goes on to weigh the pointer and the spacing, and may turn the
    // unit red in the same frame.
    Placeable();
    unit->behindSandBags = false;
  } else if (g->CompareTag("SandBags")) {
    colliders.clear();
    Placeable();
    unit->behindSandBags = true;
  } else {
    colliders.emplace_back(hit.collider);
    unit->behindSandBags = false;
  }
}

// Enter and exit share this test, so a collider is taken off by the rule that listed it. A bicycle
// ignores the two path tags but is blocked by CanPlaceOn.
bool PlaceableBuilding::Blocks(const Collider& other) const {
  const GameObject* g = other.gameObject();
  if (unit->unitType == "Bicycle") return g->CompareTag("Unit") || g->CompareTag("CanPlaceOn");
  return g->CompareTag("Unit") || g->CompareTag("EnemyPath") || g->CompareTag("EnemyPathBicycle");
}

void PlaceableBuilding::OnTriggerEnter(Collider& other) {
  if (unit && Blocks(other)) colliders.emplace_back(&other);
}

void PlaceableBuilding::OnTriggerExit(Collider& other) {
  if (!unit || !Blocks(other)) return;
  auto it = std::find(colliders.begin(), colliders.end(), &other);
  // One exit removes one entry, and an exit for a collider that isn't listed changes nothing.
  if (it != colliders.end()) colliders.erase(it);
}

void PlaceableBuilding::Placeable() { Tint(true); }
void PlaceableBuilding::NotPlaceable() { Tint(false); }

void PlaceableBuilding::Tint(bool valid) {
  // The first call copies the colours before this method has painted anything red. An empty slot
  // gets a white entry, which keeps both vectors on the same index.
  if (ownColors_.size() != gm.size()) {
    ownColors_.clear();
    for (auto& r : gm) ownColors_.push_back(r ? r->color : Color::white());
  }
  for (size_t i = 0; i < gm.size(); ++i) {
    if (!gm[i]) {
      colliders.clear();
      continue;
    }
    gm[i]->color = valid ? ownColors_[i] : Color::red();
  }
  // A free spot is not enough: until MovedToSpot has run, placeAble stays false even when the
  // renderers show their own colours.
  placeAble = valid && onSpot_;
}
