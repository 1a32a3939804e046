// MouseController: the hand. A pick puts a copy of a slot's template in it,
// parked off-screen; each new single tap on the ground moves it there; the
// put button pays for it and places it. Tanks and planes skip the hand.
#include <algorithm>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "control/PlaceableBuilding.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "forces/PatrolingObject.h"
#include "forces/PlaneSpawner.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "menus/DialogueManager.h"
#include "progression/ItemManager.h"

using namespace engine;

namespace {
// Spent on each ordinary tank, on top of its money price. The pick tests it before making a copy,
// so a tank is never made with too few points.
constexpr float kTankCommanderPoints = 1200;
// Ordinary copies start here and a hand unit stays until its first valid tap. Mega copies start at
// their template's position instead.
const Vec3 kParking(5, 100, 85);
}  // namespace

// Units of this kind are matched by type name or by weapon, so Charging and Shield units follow
// the bicycle rules whatever their unitType says. Positioning and the ground highlight both ask
// here, which keeps the lit ground and the tap handling in step.
bool MouseController::BicycleKind(const Unit& u) const {
  return u.unitType == "Bicycle" || u.unitWeapon == UnitWeapon::Charging || u.unitWeapon == UnitWeapon::Shield;
}

// ---- pick ---------------------------------------------------------------------------

void MouseController::InstantiateUnit(Unit* unit) {
  // Set even when the pick is refused below; HandUpkeep clears it on the next frame that finds the
  // hand empty.
  clickedSolider = true;
  if (core && core->gameIsPause) return;
  // The old hand goes before the new pick is tested, so a pick refused for money still empties the
  // hand. Nothing is refunded, because a hand unit is only charged at the put.
  DeSelectCurrentUnit();
  if (!unit) return;
  const int price = SlotPrice(*unit);
  GameObject* copy = nullptr;
  bool toHand = false;

  if (unit->mega) {
    // The gunners are the extra price of a mega unit: with the default of 3, two SMG gunners on
    // the field refuse the pick. For mega units other than the plane, money is first tested at the
    // put.
    if (smgInField < smgMegaReplaceNumber) return;
    // A mega plane is paid at once, so it needs the money at once.
    if (unit->unitWeapon == UnitWeapon::Plane01 && Money() < price) return;
    if (core) core->RemoveMine();
    copy = Instantiate(unit->gameObject(), unit->transform()->position(), unit->transform()->rotation());
    if (unit->unitWeapon == UnitWeapon::Plane01) {
      // The plane never enters the hand, so it is lifted and paid for here. The button is
      // refreshed after the payment so that it sees the new balance.
      copy->transform()->setPosition(copy->transform()->position() + Vec3(0, 70, 0));
      if (moneySystem) moneySystem->Sub(price);
      CheckMegaUnitMoney();
    } else {
      toHand = true;
    }
  } else {
    // A tank also needs the commander points it is paid with.
    const bool tankShort = unit->unitWeapon == UnitWeapon::Tank &&
                           (!core || core->commanderPoints < kTankCommanderPoints);
    if (Money() < price || tankShort) return;
    if (core) core->RemoveMine();
    copy = Instantiate(unit->gameObject(), kParking, unit->transform()->rotation());
    if (unit->unitWeapon == UnitWeapon::Plane01) {
      if (ItemManager::Instance) ItemManager::Instance->CounterAddToAch(10);
      // With a fly-in the plane waits switched off until the fly-in's end.
      if (ps) copy->SetActive(false);
      if (ps && Money() >= price) {
        if (moneySystem) moneySystem->Sub(price);
        // The fly-in gets the switched-off copy before it is started, since the copy is the plane
        // it ends with.
        ps->mainPlane = copy;
        ps->Spawn();
      } else {
        // Without a fly-in the plane appears at once, 70 above the parking point: y goes from 100
        // to 170.
        copy->transform()->setPosition(copy->transform()->position() + Vec3(0, 70, 0));
        if (moneySystem) moneySystem->Sub(price);
      }
      if (Unit* bought = copy->GetComponent<Unit>()) bought->JoinSpitfireCount(this);
    } else if (unit->unitWeapon == UnitWeapon::Tank) {
      // The track must be applied before the indicator is set up, because the side of the screen
      // is worked out from the copy's position.
      if (tankTrack) copy->transform()->setPosition(tankTrack->position());
      tank = copy;
      if (spriteIndicator) {
        spriteIndicator->gameObject()->SetActive(true);
        spriteIndicator->setEnabled(true);
        if (!indicatorSprites.empty()) spriteIndicator->sprite = indicatorSprites[0];
        if (auto* r = spriteIndicator->GetComponent<RectTransform>()) {
          const Vec2 edge = ObjectSideFromCamera(copy->transform()->position()) == "right" ? Vec2(1, 0.5f)
                                                                                          : Vec2(0, 0.5f);
          // Anchors and pivot share one point, which pins the indicator to the middle of that
          // screen edge: x is 1 for the right edge and 0 for the left.
          r->anchorMin = r->anchorMax = r->pivot = edge;
        }
      }
      if (auto* drive = copy->GetComponent<PatrolingObject>(); drive && tankTrack) {
        // The template's own points are dropped, and the first three children of the track at most
        // become the route, in child order.
        drive->points.clear();
        for (int i = 0; i < 3 && i < tankTrack->childCount(); ++i) drive->points.emplace_back(tankTrack->GetChild(i));
      }
      Unit* bought = copy->GetComponent<Unit>();
      if (moneySystem) moneySystem->Sub(price);
      // A tank never passes through PlaceCurrentUnit, so it is marked as placed here, and the
      // counters and lists kept there do not see it.
      if (bought) bought->SetPlaced(true);
      if (core) {
        core->haveTank = true;
        StartRoutine(core->SubCP(kTankCommanderPoints), "SubCP");
      }
    } else {
      toHand = true;
    }
  }

  Unit* held = copy ? copy->GetComponent<Unit>() : nullptr;
  // Only a copy with both a Unit and a PlaceableBuilding enters the hand. If the latter is absent
  // the copy is destroyed, and the hand stays empty from the drop above.
  if (toHand && held) {
    auto* pb = copy->GetComponent<PlaceableBuilding>();
    if (!pb) {
      Log::Error("MouseController: template '" + unit->gameObject()->name +
                 "': no PlaceableBuilding component; the unit cannot be placed");
      Destroy(copy);
      return;
    }
    currentUnit = held;
    // The template is remembered beside the copy because the put charges the template's price, not
    // the copy's.
    handTemplate_ = unit;
    unitPB = pb;
    pb->unit = held;
  }
  if (!held) return;
  if (held->unitWeapon == UnitWeapon::Medic) {
    if (upgradesManager && upgradesManager->Owned("MedicI4") && held->rangeImg)
      held->rangeImg->transform()->setLocalScale(Vec3(3));
    // Shows the ranges of the medics already placed while another is being positioned. Both the
    // put and the drop switch them off again.
    ShowMedicRanges(true);
    return;
  }
  if (held->unitWeapon == UnitWeapon::Armored) copy->transform()->setLocalRotation(math::Euler(0, 180, 0));
  if (held->unitWeapon == UnitWeapon::Shotgun) copy->transform()->setRotation(math::Euler(0, -180, 0));
}

// ---- the hand each frame -------------------------------------------------------------------

void MouseController::HandUpkeep() {
  if (!currentUnit) {
    // The copy may also have gone from under the hand.
    if (highlightOn_) SetGroundHighlight(false);
    unitPB = nullptr;
    handTemplate_ = nullptr;
    clickedSolider = false;
    return;
  }
  // Called on every frame with a unit in hand; it returns early unless the state or the kind of
  // ground changes.
  SetGroundHighlight(true);
  if (Input::touchCount() != 1) return;
  const Touch touch = Input::GetTouch(0);
  // Only the first frame of a single touch counts, so dragging does not move the unit, and a tap
  // on a widget such as the put button does not move it to the ground behind.
  if (touch.phase != TouchPhase::Began || EventSystem::IsPointerOverWidget(touch.fingerId)) return;
  Positioning(touch);
}

void MouseController::Positioning(const Touch& touch) {
  Unit& u = *currentUnit;
  Transform* t = u.transform();
  if (Input::GetKeyDown(KeyCode::R)) t->Rotate(Vec3(0, 90, 0), Space::World);
  Camera* cam = Camera::main();
  RaycastHit hit;
  // The ray reaches 1000 units and hits only the ground layers of the mask, so units on other
  // layers do not block the tap.
  if (cam && unitPB && Physics::Raycast(cam->ScreenPointToRay(touch.position), hit, 1000, layerMaskGorund)) {
    const bool bicycle = BicycleKind(u);
    Collider* body = u.mainCollider ? u.mainCollider.get() : u.GetComponent<Collider>();
    GameObject* ground = hit.gameObject();
    // Ground with any other tag leaves the unit where it was, with its earlier placeable state
    // unchanged.
    const bool move = ground->CompareTag("CanPlaceOn") || ground->CompareTag("EnemyPath") ||
                      ground->CompareTag("EnemyPathBicycle");
    if (move) unitPB->MovedToSpot();
    // Each tag sets its own verdict. The collider list is touched only for bicycle-kind units:
    // their own body is added on plain ground and on the enemy path, and the list is emptied on
    // the bicycle stretch.
    if (ground->CompareTag("CanPlaceOn")) {
      unitPB->Placeable();
      if (bicycle && body) unitPB->colliders.emplace_back(body);
    } else if (ground->CompareTag("EnemyPath")) {
      if (bicycle && body) unitPB->colliders.emplace_back(body);
      unitPB->NotPlaceable();
    } else if (ground->CompareTag("EnemyPathBicycle")) {
      if (bicycle) unitPB->colliders.clear();
      unitPB->Placeable();
    }
    // The half-track is raised above the hit point: a tap at height 0 puts it at 3.2, while other
    // units stand at 0.
    if (move) t->setPosition(hit.point + Vec3(0, u.unitWeapon == UnitWeapon::M3HalfTrack ? 3.2f : 0.f, 0));
  }
  // Must stay last, because the drop destroys the unit that u and t refer to.
  if (Input::GetMouseButtonDown(1)) Drop();
}

// ---- put -----------------------------------------------------------------------------------

void MouseController::PlaceUnit1() {
  // Each refusal here leaves the unit in hand and the put menu open, so the player can move it or
  // try again.
  if (!currentUnit || !unitPB) return;
  if (!unitPB->placeAble) return;
  // The money is tested at the put too: it may have been spent since the pick.
  Unit* from = handTemplate_ ? handTemplate_.get() : currentUnit.get();
  if (Money() < SlotPrice(*from)) return;
  PlaceCurrentUnit();
  if (putMenu) putMenu->SetActive(false);
}

// Expects a unit in hand; PlaceUnit1 has tested the spot and the money. The local reference and
// the price are taken first, because the hand's fields are cleared halfway through while the unit
// is still needed.
void MouseController::PlaceCurrentUnit() {
  Ref<Unit> placed = currentUnit;
  Unit& u = *placed;
  const int price = SlotPrice(handTemplate_ ? *handTemplate_ : u);
  SetGroundHighlight(false);
  CheckPlaneMoney();
  CheckMegaUnitMoney();
  u.SetPlaced(true);
  u.EnableRangeCollider(false);
  u.EnableRangeImg(false);
  if (unitPB) unitPB->setEnabled(false);
  if (moneySystem) moneySystem->Sub(price);
  lastBuiltUnit = placed;
  currentUnit = nullptr;
  unitPB = nullptr;
  handTemplate_ = nullptr;
  if (u.unitWeapon == UnitWeapon::Medic) {
    medics.push_back(placed);
    ShowMedicRanges(false);
  }
  // Raised before the milestones, which test this number. A half-track weighs four: with one unit
  // counted, placing it gives 5.
  battlefieldUnitNumb += u.unitWeapon == UnitWeapon::M3HalfTrack ? 4 : 1;
  PlacementMilestones(u);
  // Mega comes first, so a mega unit with the SMG weapon is not counted among the gunners that pay
  // for the next one.
  if (u.mega) {
    ReplaceSmgsWithMega();
  } else if (u.unitWeapon == UnitWeapon::SMG) {
    smgInField += 1;
    smgs.push_back(placed);
    CheckMegaUnitMoney();  // the count it tests has just changed
  }
  if (std::find(placesUnits.begin(), placesUnits.end(), u.unitWeapon) == placesUnits.end())
    placesUnits.push_back(u.unitWeapon);
  switch (u.unitWeapon) {
    case UnitWeapon::Bicycle: ++bicycleCounter; break;
    case UnitWeapon::Armored: ++armoredCounter; break;
    case UnitWeapon::Plane01: ++spitfireCounter; break;
    case UnitWeapon::M3HalfTrack: ++m3Counter; break;
    case UnitWeapon::Shotgun: ++shotgunCounter; break;
    case UnitWeapon::Shield: ++shieldCounter; break;
    default: break;
  }
  int achievement = 0;
  // At most one number is reported per placement, and the first match wins: with 10 armoured units
  // and 10 bicycles it is 18. The bounds above 9 and from 10 mean the same for these whole counts.
  if (armoredCounter > 9) achievement = 18;
  else if (bicycleCounter > 9) achievement = 19;
  else if (m3Counter > 2) achievement = 24;
  else if (shotgunCounter > 9) achievement = 27;
  else if (shieldCounter >= 10) achievement = 29;
  if (achievement && ItemManager::Instance) ItemManager::Instance->CounterAddToAch(achievement);
}

// Only the first milestone that applies runs, in every battle.
void MouseController::PlacementMilestones(Unit& u) {
  // If the third unit is also the first sniper, this branch takes it and sniperPlaced stays false,
  // so the sniper's own milestone waits for the next sniper placed.
  if (battlefieldUnitNumb == 3 && !first3M1Placed) {
    if (dialogueManager) dialogueManager->DisplayNextSentence();
    first3M1Placed = true;
    if (core) core->stopFire = false;
  } else if (u.unitWeapon == UnitWeapon::Sniper && !sniperPlaced) {
    sniperPlaced = true;
    if (dialogueManager) {
      dialogueManager->ResetEnemySpeed();
      dialogueManager->DisplayNextSentence();
    }
    if (core) core->stopFire = false;
  } else if (u.unitWeapon == UnitWeapon::Medic && !medicPlaced) {
    medicPlaced = true;
    if (dialogueManager) dialogueManager->DisplayNextSentence();
    // The units are copied into references first, since the damage may remove some of them during
    // the loop; the null test then skips those. The medic just placed is not excluded.
    std::vector<Ref<Unit>> all;
    for (Unit* other : FindObjectsOfType<Unit>()) all.emplace_back(other);
    const Vec3 here = transform()->position();
    for (auto& other : all)
      if (other) other->TakeDamage(15, 0, Vec3(0), "", 0, here);
  }
}

// A mega unit takes the place of the oldest SMG gunners, which die for it.
void MouseController::ReplaceSmgsWithMega() {
  const Vec3 here = transform()->position();
  for (int i = 0; i < smgMegaReplaceNumber && !smgs.empty(); ++i) {
    // Held by its own reference, because the blow can take the gunner off the list while it is
    // being dealt with.
    Ref<Unit> gunner = smgs.front();
    if (!gunner) {
      smgs.erase(smgs.begin());
      continue;
    }
    const int c = Random::Range(-20, 21);
    const int d = Random::Range(-20, 21);
    gunner->TakeDamage(2000, 50, gunner->transform()->position() + Vec3(c, 0, d), "ToMega", 0, here);
    // The gunner's death takes it off the list; one that survived the blow leaves it anyway.
    if (!smgs.empty() && smgs.front() == gunner) {
      smgs.erase(smgs.begin());
      // Lowered only when the entry is removed here, and never below zero.
      smgInField = std::max(0, smgInField - 1);
    }
  }
  // The gunner count has dropped, so the mega slots must be tested again.
  CheckMegaUnitMoney();
}

// ---- drops ---------------------------------------------------------------------------------

void MouseController::Drop() {
  // Safe to call with an empty hand, which InstantiateUnit relies on at each pick: the leftovers
  // are cleared and nothing else happens.
  unitPB = nullptr;
  handTemplate_ = nullptr;
  if (!currentUnit) return;
  SetGroundHighlight(false);
  Unit& u = *currentUnit;
  // The range image's object is destroyed on its own, in addition to the unit's.
  if (u.rangeImg) Destroy(u.rangeImg->gameObject());
  Destroy(u.gameObject());
  currentUnit = nullptr;
  ShowMedicRanges(false);
}

void MouseController::CancelUnit() {
  Drop();
  if (putMenu) putMenu->SetActive(false);
}

// Unlike CancelUnit, this leaves the put menu as it is.
void MouseController::CancleUnit() { Drop(); }

void MouseController::DeSelectCurrentUnit() { Drop(); }

// ---- placing without the hand ------------------------------------------------------------------

// The copy is made at `pos`, so that its neighbour bonuses come from the
// units standing there.
Unit* MouseController::InstantiateUnitAndPlaceInPosition(Unit* unit, Vec3 pos) {
  // Skips the hand entirely: a unit already held stays there, and this method itself adds nothing
  // to the placement counters, smgs or medics.
  if (!unit) return nullptr;
  GameObject* copy = Instantiate(unit->gameObject(), pos, unit->transform()->rotation());
  Unit* placed = copy->GetComponent<Unit>();
  auto* pb = copy->GetComponent<PlaceableBuilding>();
  if (pb) pb->unit = placed;
  placed->SetPlaced(true);
  placed->EnableRangeCollider(false);
  if (pb) {
    // Marked placeable without testing the ground, so the caller is responsible for choosing the
    // spot.
    pb->placeAble = true;
    pb->setEnabled(false);
  }
  placed->EnableRangeImg(false);
  copy->transform()->setLocalPosition(pos);
  lastBuiltUnit = placed;
  CheckUnitMoney();
  CheckPlaneMoney();
  CheckMegaUnitMoney();
  return placed;
}

void MouseController::RemoveMedic(Unit* u) {
  // Also sweeps out entries whose medic is already gone, so calling it with null still tidies the
  // list.
  std::erase_if(medics, [u](const Ref<Unit>& m) { return !m || m.get() == u; });
}

std::string MouseController::ObjectSideFromCamera(Vec3 pos) const {
  Camera* cam = Camera::main();
  // Without a main camera the side is judged against x = 0. With the camera at x = 10, a position
  // at 4 gives "right", and one at exactly 10 gives "left".
  const float x = cam ? cam->transform()->position().x : 0;
  return pos.x < x ? "right" : "left";
}

bool MouseController::DistanceFromLastBuiltUnit() const {
  if (!currentUnit || !lastBuiltUnit) return true;
  const Vec3 d = currentUnit->transform()->position() - lastBuiltUnit->transform()->position();
  // Compares squares to avoid a root; 120 is a distance of about 10.95. An offset of (8, 0, 8)
  // gives 128 and passes, while (6, 0, 9) gives 117 and fails. With either unit absent the answer
  // is true.
  return d.x * d.x + d.y * d.y + d.z * d.z >= 120;
}

void MouseController::ShowMedicRanges(bool show) {
  for (auto& m : medics)
    if (m) m->EnableRangeImg(show);
}

// ---- ground highlight ----------------------------------------------------------------------------

// The highlight is the mesh renderers of the placeable ground: those of the
// bicycle stretches for a bicycle-kind unit, the others for any other unit.
// Switched on, a renderer shows (also one the scene keeps hidden, such as an
// overlay) in a lighter, greener tint; switched off, it goes back to how the
// scene had it.
void MouseController::SetGroundHighlight(bool on) {
  const bool bicycle = on && currentUnit && BicycleKind(*currentUnit);
  // Besides saving work on each frame, this keeps an already tinted colour from being tinted
  // again.
  if (on == highlightOn_ && (!on || bicycle == highlightBicycle_)) return;
  // The old set is restored before a new one is lit, so switching between bicycle and other ground
  // leaves no renderer tinted.
  for (Lit& l : highlight_)
    if (l.renderer) {
      l.renderer->setEnabled(l.enabled);
      l.renderer->color = l.color;
    }
  highlight_.clear();
  highlightOn_ = on;
  highlightBicycle_ = bicycle;
  if (!on) return;
  for (auto& g : bicycle ? CanPlaceOnBicycle : CanPlaceOnGrounds) {
    if (!g) continue;
    auto* r = g->GetComponent<MeshRenderer>();
    if (!r) continue;
    // The state must be saved before the two changes below, as it is what the restore puts back.
    highlight_.push_back({Ref<Renderer>(r), r->enabled(), r->color});
    const Color c = r->color;
    r->setEnabled(true);
    // Each channel is shrunk to 65% and then lifted, green the most: a grey of 0.4 becomes (0.56,
    // 0.61, 0.46), and white becomes (0.95, 1, 0.85), so no channel starting within 0 to 1 leaves
    // that range. Alpha is kept.
    r->color = Color(c.r * 0.65f + 0.3f, c.g * 0.65f + 0.35f, c.b * 0.65f + 0.2f, c.a);
  }
}
