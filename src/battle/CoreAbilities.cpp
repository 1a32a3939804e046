// Core: the commander abilities. The starters check the common guard and open
// a placement (mines, air drop, bomber), show the wire slots, or deliver at
// once (light tank, heavy bomb plane); the place and cancel buttons end a
// marker placement; the deliveries make the planes and the artillery shells.
#include "battle/BomberPlane.h"
#include "battle/Core.h"
#include "battle/LandingUnit.h"
#include "battle/Mine.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/WaveSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "forces/Unit.h"
#include "menus/DialogueManager.h"
#include "progression/ItemManager.h"

using namespace engine;

namespace {
const Quat kNoRotation(1, 0, 0, 0);
// Indexes into cooldownTimes and cooldownTimesStatic. The heavy bomb plane also uses slot 0, so it
// and the mines share one cooldown.
constexpr int kMineSlot = 0, kDropSlot = 1, kBomberSlot = 2, kWireSlot = 3, kTankSlot = 4;

bool Tutorial() { return Prefs::GetString("Tutorial") == "true"; }

void Report(int counter) {
  if (ItemManager::Instance) ItemManager::Instance->CounterAddToAch(counter);
}

void SetShown(GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

// ---- lookups ---------------------------------------------------------------------

GameObject* Core::Marker(int index) const {
  // The markers sit under the first child of canvas3d: 0 is the group of wire slots, 1 the
  // air-drop marker, 2 the bomber marker. An index past the end gives nullptr, so callers test the
  // result; a negative index is not checked.
  if (!canvas3d || canvas3d->transform()->childCount() == 0) return nullptr;
  Transform* markers = canvas3d->transform()->GetChild(0);
  return index < markers->childCount() ? markers->GetChild(index)->gameObject() : nullptr;
}

GameObject* Core::WireSlots() const { return Marker(0); }

GameObject* Core::PlacementObject() const {
  // Index 0 has to be caught here, because Marker(0) is the wire group and not a placement marker.
  // The middle mine stands for all three, the side mines being its children.
  if (mouseFollowIndex == 0) return mineHolder ? mineHolder->gameObject() : nullptr;
  return Marker(mouseFollowIndex);
}

Vec3 Core::LandingProjectorPosition() const {
  if (GameObject* g = GameObject::FindWithTag("LandingProjector")) return g->transform()->position();
  Log::Warning("Core: no object tagged \"LandingProjector\"; abilities start at the origin");
  return Vec3(0);
}

bool Core::AbilityReady(float price, int slot) const {
  // A slot with no entry in the list counts as cooled down. Having exactly the price is enough: 50
  // points pay for a price of 50.
  const float left = slot < static_cast<int>(cooldownTimes.size()) ? cooldownTimes[slot] : 0.f;
  return commanderPoints >= price && left <= 0;
}

void Core::RestartSlot(int slot, float factor) {
  if (slot < static_cast<int>(cooldownTimes.size()) && slot < static_cast<int>(cooldownTimesStatic.size()))
    cooldownTimes[slot] = cooldownTimesStatic[slot] * factor;
}

void Core::AdvanceTutorialDialogue() {
  if (!Tutorial()) return;
  if (waveSpawner && waveSpawner->dialogueManager) waveSpawner->dialogueManager->DisplayNextSentence();
}

// ---- starters ------------------------------------------------------------------------

void Core::Mine(int price) {
  // Opens a placement without charging: the price is only noted in commanderPrice, and Place
  // charges it and restarts the cooldown once the mines are laid.
  if (gameIsPause || !AbilityReady(static_cast<float>(price), kMineSlot) || !mine) return;
  const Vec3 at = LandingProjectorPosition();
  const Quat flat = math::Euler(-90, 0, 0);
  auto lay = [&](const Vec3& p) {
    GameObject* copy = Instantiate(mine.get(), p, flat);
    if (auto* sphere = copy->GetComponent<SphereCollider>()) sphere->setTrigger(true);
    return copy->GetComponent<::Mine>();
  };
  mineHolder = lay(at);
  // The side mines lie 8 units either way along world x: with the middle one at x = 10 they are at
  // 18 and 2.
  mine2 = lay(at + Vec3(8, 0, 0));
  mine3 = lay(at - Vec3(8, 0, 0));
  if (!mineHolder) {
    Log::Error("Core: the mine template '" + mine->name + "' has no Mine component");
    return;
  }
  // As children of the middle mine, the side mines follow when it is moved, turned or hidden, so
  // the placement code handles one object.
  for (auto* m : {mine2.get(), mine3.get()})
    if (m) m->transform()->SetParent(mineHolder->transform(), true);
  airDrop = true;
  mouseFollowIndex = 0;
  // placeType survives from the previous placement, so an old "road" verdict could otherwise let
  // Place lay these mines at the start point before any ray has moved them.
  minesPlacedByRay = false;
  commanderPrice = static_cast<float>(price);
  AdvanceTutorialDialogue();
}

void Core::AirDrop(int price) {
  if (gameIsPause || !AbilityReady(static_cast<float>(price), kDropSlot)) return;
  if (GameObject* m = Marker(1)) {
    // Each placement starts at a yaw of 90 degrees, whatever turns with R an earlier one left on
    // the marker.
    m->transform()->setEulerAngles(Vec3(0, 90, 0));
    m->SetActive(true);
  }
  airDrop = true;
  mouseFollowIndex = 1;
  commanderPrice = static_cast<float>(price);
}

void Core::AirBomber(int price) {
  if (gameIsPause || !AbilityReady(static_cast<float>(price), kBomberSlot)) return;
  if (GameObject* m = Marker(2)) {
    m->transform()->setEulerAngles(Vec3(0, 90, 0));
    m->SetActive(true);
  }
  airDrop = true;
  mouseFollowIndex = 2;
  commanderPrice = static_cast<float>(price);
}

void Core::Barbwire(int price) {
  // Does not set airDrop: wire is finished by its slot buttons through InstantiateBarbwire, not by
  // Place.
  if (gameIsPause || !AbilityReady(static_cast<float>(price), kWireSlot)) return;
  SetShown(WireSlots(), true);
  commanderPrice = static_cast<float>(price);
  barbwirePrice = static_cast<float>(price);
}

void Core::LightTank(int price) {
  if (gameIsPause || !AbilityReady(static_cast<float>(price), kTankSlot)) return;
  Unit* tank = lightTank ? lightTank->GetComponent<Unit>() : nullptr;
  // Hands the tank's Unit to the mouse controller; no points are charged and slot 4 is not
  // restarted in this method.
  if (mouseController && tank) mouseController->InstantiateUnit(tank);
  Report(11);
}

void Core::Tsar(float price) {
  // No placement step: the plane is made, charged and put on cooldown in one call. As slot 0 is
  // shared, this blocks the mines too until the countdown ends.
  if (!AbilityReady(price, kMineSlot) || !tsarPlane) return;
  Instantiate(tsarPlane.get(), LandingProjectorPosition(), kNoRotation);
  StartSubCP(price);
  RestartSlot(kMineSlot);
}

// ---- barbed wire -------------------------------------------------------------------------

void Core::InstantiateBarbwire(int value) {
  GameObject* group = WireSlots();
  // Both checks come before anything is made or charged, so a wrong index or an absent template
  // costs the player nothing.
  if (!group || value < 0 || value >= group->transform()->childCount()) {
    Log::Error("Core: no barbed-wire slot " + std::to_string(value));
    return;
  }
  if (commanderObjects.empty() || !commanderObjects[0]) {
    Log::Error("Core: commanderObjects has no barbed-wire template at entry 0");
    return;
  }
  Transform* slot = group->transform()->GetChild(value);
  // Keeps the slot's turn about y and z but drops its x tilt: slot angles of (90, 45, 0) give wire
  // at (0, 45, 0).
  const Vec3 e = slot->localEulerAngles();
  Instantiate(commanderObjects[0].get(), slot->position(), math::Euler(0, e.y, e.z));
  // Switching off just the image keeps the slot in the group, so the indexes bound to the other
  // slot buttons stay valid.
  if (auto* img = slot->gameObject()->GetComponent<Image>()) img->setEnabled(false);
  group->SetActive(false);
  StartSubCP(barbwirePrice);
  RestartSlot(kWireSlot);
  Report(13);
}

// ---- marker placement ----------------------------------------------------------------------

void Core::RotatePlacement() {
  if (!Input::GetKeyDown(KeyCode::R)) return;
  // The mines were laid with -90 degrees about x, which points their local z straight up, so a
  // turn about z swings the row round on the ground. The markers turn about their own y instead.
  if (mineHolder) mineHolder->transform()->Rotate(Vec3(0, 0, 1), 90, Space::Self);
  for (int i : {1, 2})
    if (GameObject* m = Marker(i)) m->transform()->Rotate(Vec3(0, 1, 0), 90, Space::Self);
}

void Core::ColourPlacement(const Color& drop, const Color& bomber, const Color& mines) {
  auto paintMarker = [](GameObject* marker, const Color& c) {
    if (!marker) return;
    for (Image* img : marker->GetComponentsInChildren<Image>(true)) img->color = c;
  };
  paintMarker(Marker(1), drop);
  paintMarker(Marker(2), bomber);
  ColourMines(mines);
}

void Core::ColourMines(const Color& c) {
  for (auto* m : {mineHolder.get(), mine2.get(), mine3.get()})
    if (m)
      for (Renderer* r : m->gameObject()->GetComponentsInChildren<Renderer>(true)) r->color = c;
}

void Core::PlacementByTouch() {
  SetShown(placeButton.get(), true);
  // Exactly one finger moves the placement; with two or more down it stays where it is.
  if (Input::touchCount() != 1) return;
  const Touch touch = Input::GetTouch(0);
  // Without this, a tap on a widget such as the place button would also drag the placement to the
  // ground behind it.
  if (EventSystem::IsPointerOverWidget(touch.fingerId)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(touch.position), hit, 1000, layerMaskGorund)) return;
  MouseController::clickedMine = true;
  GameObject* g = hit.gameObject();
  const Color white = Color::white(), red = Color::red();
  if (g->tag == "CanPlaceOn") {
    placeType = 1;
    // White marks a kind that may go here, red one that may not. Open ground takes the air drop,
    // road takes the bomber and the mines; Place tests the same pairs.
    ColourPlacement(white, red, red);
  } else if (g->tag == "EnemyPath" || g->tag == "EnemyPathBicycle") {
    // Two road pieces of the map take no mines.
    if (mouseFollowIndex == 0 && (g->name == "Cube" || g->name == "Cube (1)")) {
      // Verdict 1 makes Place refuse the mines here although the tag says road, since mines need
      // verdict 0.
      ColourMines(red);
      placeType = 1;
    } else {
      placeType = 0;
      ColourPlacement(red, white, white);
    }
  } else {
    // Other surfaces leave the last verdict, colours and position as they were.
    return;
  }
  if (GameObject* moving = PlacementObject()) {
    moving->transform()->setPosition(hit.point);
    if (mouseFollowIndex == 0) minesPlacedByRay = true;
  }
}

void Core::Place() {
  // Nothing pending (cancelled, abandoned or refused): the button does nothing.
  if (!airDrop || placeType == 2) return;
  // Fetched up front because the mine branch below clears mineHolder, after which the lookup would
  // find nothing.
  GameObject* placed = PlacementObject();
  // Mines that no ray has moved still hang at the start point.
  if (mouseFollowIndex == 0 && (!placed || !minesPlacedByRay)) return;
  MouseController::clickedMine = false;
  SetShown(placed, false);
  airDrop = false;
  if (placeType == 1 && mouseFollowIndex == 1) {
    GameObject* m = Marker(1);
    Transform* t = m ? m->transform() : nullptr;
    // Children 0, 1 and 2 of the marker are the start, drop and end points. They are read before
    // the marker's rotation is reset below, as the reset would swing them to other positions.
    if (t && t->childCount() >= 3)
      StartAirDrop(t->GetChild(0)->position(), t->GetChild(1)->position(), t->GetChild(2)->position(), 3);
    StartSubCP(commanderPrice);
    SetShown(placeButton.get(), false);
    for (int i : {1, 2})
      if (GameObject* k = Marker(i)) k->transform()->setEulerAngles(Vec3(0));
  } else if (placeType == 0 && mouseFollowIndex == 2) {
    GameObject* m = Marker(2);
    Transform* t = m ? m->transform() : nullptr;
    if (t && t->childCount() >= 3) {
      // A y of at least 0.7 flies child 0 to 2 and exactly 0 the other way.
      // Any other reading (a full turn through Euler angles leaves a speck
      // off 0) flies 0 to 2 as well, rather than charging for no plane.
      const float y = t->rotation().y;
      // y is a quaternion component, not degrees: the starting yaw of 90 gives sin 45, about
      // 0.707, and one press of R to 180 gives 1.
      const bool backwards = y == 0.f;
      Transform* from = t->GetChild(backwards ? 2 : 0);
      Transform* to = t->GetChild(backwards ? 0 : 2);
      StartAirBomber(from->position(), to->position());
    }
    StartSubCP(commanderPrice);
    SetShown(placeButton.get(), false);
  } else if (placeType == 0 && mouseFollowIndex == 0) {
    // Undoes the hiding above: a marker is just a guide, but the mines under placement are the
    // ones that stay on the field.
    SetShown(placed, true);
    for (auto* m : {mineHolder.get(), mine2.get(), mine3.get()})
      if (m) m->placed = true;
    // Detached so that the side mines no longer move, hide or vanish with the middle one.
    for (auto* m : {mine2.get(), mine3.get()})
      if (m) m->transform()->SetParent(nullptr, true);
    // Letting go of the laid mines is what protects them from RemoveMine, which destroys whatever
    // these three still hold at the next unit or ability pick.
    mineHolder = nullptr;
    mine2 = nullptr;
    mine3 = nullptr;
    // Mines restart their slot here; the air drop and the bomber do so in StartAirDrop and
    // StartAirBomber.
    RestartSlot(kMineSlot);
    AdvanceTutorialDialogue();
    StartSubCP(commanderPrice);
    SetShown(placeButton.get(), false);
  }
}

// Nothing has to be refunded, since the starters charge nothing. Pending mines are hidden but
// still held; RemoveMine is what destroys them.
void Core::Cancel() {
  SetShown(PlacementObject(), false);
  airDrop = false;
  MouseController::clickedMine = false;
  for (int i : {1, 2})
    if (GameObject* m = Marker(i)) m->transform()->setEulerAngles(Vec3(0));
  SetShown(placeButton.get(), false);
}

void Core::RemoveMine() {
  for (auto* m : {&mineHolder, &mine2, &mine3}) {
    if (*m) Destroy((*m)->gameObject());
    *m = nullptr;
  }
  // Index 0 closes the wire slots as well. A pick must therefore call this before its starter, or
  // it would undo what the starter has just opened.
  for (int i : {0, 1, 2}) SetShown(Marker(i), false);
  airDrop = false;
  MouseController::clickedMine = false;
  // Nothing is pending any more, so the place button goes too.
  SetShown(placeButton.get(), false);
}

// ---- deliveries ------------------------------------------------------------------------------

void Core::StartAirDrop(Vec3 start, Vec3 dropPoint, Vec3 end, int count) {
  if (!lp) return;
  GameObject* copy = Instantiate(lp.get(), LandingProjectorPosition(), kNoRotation);
  if (auto* plane = copy->GetComponent<LandingUnit>()) {
    // All three points are raised by 50, so a marker point at height 2 becomes 52 on the plane's
    // route.
    plane->dropPosition = start + Vec3(0, 50, 0);
    plane->minDrop = dropPoint + Vec3(0, 50, 0);
    plane->lastDrop = end + Vec3(0, 50, 0);
    plane->unitCount = count;
  }
  const bool fighterUp = mouseController && mouseController->spitfireCounter > 0;
  // With a spitfireCounter above 0 the air drop comes back sooner: a full time of 20 restarts at
  // 16.
  RestartSlot(kDropSlot, fighterUp ? 0.8f : 1.f);
  Report(4);
}

void Core::StartAirBomber(Vec3 start, Vec3 end) {
  if (!bomberPlane) return;
  GameObject* copy = Instantiate(bomberPlane.get(), LandingProjectorPosition(), kNoRotation);
  if (auto* plane = copy->GetComponent<BomberPlane>()) {
    // Unlike the air drop, the points are passed on at the marker's own height.
    plane->dropPosition = start;
    plane->lastDrop = end;
    plane->unitCount = 3;
  }
  RestartSlot(kBomberSlot);
}

Routine Core::AirStrike(Vec3 pos, bool low) {
  for (int i = 0; i < 5; ++i) {
    const int a = Random::Range(-10, 10);
    const int b = Random::Range(-10, 10);
    if (GameObject* shell = low ? artilleryBombLow.get() : artilleryBomb.get()) {
      // The scatter grows with the shell number. The first falls exactly on `pos`, as i is 0; with
      // a = -3 and b = 5 the third (i = 2) is off by -6 in x and 10 in z. Shells start 80 above
      // the target.
      GameObject* copy = Instantiate(shell, Vec3(pos.x + a * i, pos.y + 80, pos.z + b * i), kNoRotation);
      if (auto* body = copy->GetComponent<Rigidbody>()) body->transform()->setEulerAngles(Vec3(130, 0, 0));
    }
    if (ObjectPooler* pool = ObjectPooler::Instance)
      if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", transform()->position(), kNoRotation)) {
        s->volume = 0.5f;
        s->clip = fallingArtSound;
        s->Play();
      }
    // The wait also follows the fifth shell, so a caller waiting on the routine resumes about five
    // seconds after the first.
    co_await WaitSeconds{1};
  }
}
