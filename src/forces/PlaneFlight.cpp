/*
 * Switches on the plane handed over through SetPlane when EnablePlane runs, or does nothing
 * without one.
 */
#include "forces/PlaneFlight.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlaneFlight);

void PlaneFlight::Reflect(TypeBuilder<PlaneFlight>& t) {
  t.field("myPlane", &PlaneFlight::myPlane);
  t.method("EnablePlane", &PlaneFlight::EnablePlane);
}

void PlaneFlight::EnablePlane() {
  if (myPlane) myPlane->SetActive(true);
}
