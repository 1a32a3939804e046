/*
 * Feeds the turret its targets by turning trigger contacts into entries of the gunner's units
 * list. Both handlers reach that list through Gunner, and a contact is ignored when it returns
 * null.
 */
#include "enemies/BigTank_MG_Range.h"

#include <algorithm>

#include "enemies/BigTank_MG.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BigTank_MG_Range);

void BigTank_MG_Range::Reflect(TypeBuilder<BigTank_MG_Range>& t) { t.field("parent", &BigTank_MG_Range::parent); }

void BigTank_MG_Range::Start() {
  // A parent already assigned is kept; the transform's own parent is the fallback.
  if (!parent && transform()->parent()) parent = transform()->parent()->gameObject();
}

// A contact may come before the first frame, so the parent is resolved here too.
BigTank_MG* BigTank_MG_Range::Gunner() {
  if (!parent) Start();
  return parent ? parent->GetComponent<BigTank_MG>() : nullptr;
}

void BigTank_MG_Range::OnTriggerEnter(Collider& other) {
  if (!other.gameObject()->CompareTag("Unit")) return;
  BigTank_MG* mg = Gunner();
  Unit* u = other.GetComponentInParent<Unit>();
  if (mg && u && u->IsPlaced()) mg->units.emplace_back(u);
}

void BigTank_MG_Range::OnTriggerExit(Collider& other) {
  if (!other.gameObject()->CompareTag("Unit")) return;
  BigTank_MG* mg = Gunner();
  Unit* u = other.GetComponentInParent<Unit>();
  if (!mg || !u) return;
  // Removes one entry by comparing raw pointers. A unit that entered before it was placed was not
  // listed, and finding nothing is fine.
  auto it = std::find_if(mg->units.begin(), mg->units.end(), [&](const Ref<Unit>& x) { return x.raw() == u; });
  if (it != mg->units.end()) mg->units.erase(it);
}
