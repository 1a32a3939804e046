/*
 * Spawn copies the fly-in template at the spawner's position and hands mainPlane to the copy's
 * PlaneFlight.
 */
#include "forces/PlaneSpawner.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "forces/PlaneFlight.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlaneSpawner);

void PlaneSpawner::Reflect(TypeBuilder<PlaneSpawner>& tb) {
  tb.field("t", &PlaneSpawner::t);
  tb.field("mainPlane", &PlaneSpawner::mainPlane);
  tb.method("Spawn", &PlaneSpawner::Spawn);
}

void PlaneSpawner::Spawn() {
  if (!t) {
    Log::Error("PlaneSpawner on '" + gameObject()->name + "': no fly-in template (t); the plane stays switched off");
    return;
  }
  // The copy gets the inverse of the template's rotation, so a template yawed by 90 degrees yields
  // a copy yawed by -90.
  GameObject* copy = Instantiate(t.get(), transform()->position(), glm::inverse(t->transform()->rotation()));
  // Without a PlaneFlight the copy still exists, but nothing in it can switch mainPlane on.
  if (auto* flight = copy->GetComponent<PlaneFlight>()) flight->SetPlane(mainPlane.get());
  else Log::Error("PlaneSpawner: fly-in template '" + t->name + "' has no PlaneFlight");
}
