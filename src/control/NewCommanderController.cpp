/*
 * Runs the commander's aim mode, ammunition and hit streaks. Start finds the HUD, the animators
 * and the battle objects; each Update then handles the keys, lets AimMode turn the pointer into
 * currentPoint and request a shot, and checks the streaks. The fire methods launch pooled bullets
 * at currentPoint and finish in UpdateAmmo, which refreshes the HUD and changes weapon or leaves
 * aim mode when a magazine is empty. Aim mode is held both in the static aim flag and in the
 * animator's "Start" parameter, so code that changes it must set both.
 */
#include "control/NewCommanderController.h"

#include <algorithm>
#include <cmath>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forces/SniperBullet.h"
#include "forces/USBazBullet.h"
#include "forces/Unit.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(NewCommanderController);

void NewCommanderController::Reflect(TypeBuilder<NewCommanderController>& t) {
  t.field("weapons", &NewCommanderController::weapons);
  t.field("muzzle", &NewCommanderController::muzzle);
  t.field("layerMask", &NewCommanderController::layerMask);
  t.field("cursorTexture", &NewCommanderController::cursorTexture);
  t.field("sniperCursor", &NewCommanderController::sniperCursor);
  t.field("mainCursor", &NewCommanderController::mainCursor);
  t.field("cursorMode", &NewCommanderController::cursorMode);
  t.field("hotSpot", &NewCommanderController::hotSpot);
  t.field("bazookaDamage", &NewCommanderController::bazookaDamage);
  t.field("sniperDamage", &NewCommanderController::sniperDamage);
  t.field("sniperShooting", &NewCommanderController::sniperShooting);
  t.field("bazookaShooting", &NewCommanderController::bazookaShooting);
  t.field("specialSound", &NewCommanderController::specialSound);
  t.field("sniperMag", &NewCommanderController::sniperMag);
  t.field("bazookaMag", &NewCommanderController::bazookaMag);
  t.field("specialSniper", &NewCommanderController::specialSniper);
  t.field("specialBazooka", &NewCommanderController::specialBazooka);
  t.field("bazookaHitCounter", &NewCommanderController::bazookaHitCounter);
  t.field("sniperHitCounter", &NewCommanderController::sniperHitCounter);
  t.field("sniperHitTimer", &NewCommanderController::sniperHitTimer);
  t.field("bazookaHitTimer", &NewCommanderController::bazookaHitTimer);
  t.field("commanderImages", &NewCommanderController::commanderImages);
  t.field("overly", &NewCommanderController::overly);
  t.field("maxScale", &NewCommanderController::maxScale);
  t.field("scaleSpeed", &NewCommanderController::scaleSpeed);
  t.field("duration", &NewCommanderController::duration);
  t.method("UpdateAmmo", &NewCommanderController::UpdateAmmo);
  t.method("SniperKill", &NewCommanderController::SniperKill);
  t.method("BazookaKill", &NewCommanderController::BazookaKill);
  t.method("SetAiming", &NewCommanderController::SetAiming);
  t.method("ExitAiming", &NewCommanderController::ExitAiming);
  t.method("ChangeToGreen", &NewCommanderController::ChangeToGreen);
  t.method("ChangeWeapon", &NewCommanderController::ChangeWeapon);
  t.method("SniperFire", &NewCommanderController::SniperFire);
  t.method("BazookaFire", &NewCommanderController::BazookaFire);
  t.method("ChangeMouse", &NewCommanderController::ChangeMouse);
  t.method("ChangeMouseToBazooka", &NewCommanderController::ChangeMouseToBazooka);
  t.method("ChangeMouseToSniper", &NewCommanderController::ChangeMouseToSniper);
  t.method("SniperHitCounterReset", &NewCommanderController::SniperHitCounterReset);
  t.method("BazookaHitCounterReset", &NewCommanderController::BazookaHitCounterReset);
}

namespace {
// Seconds a streak survives after its latest kill.
constexpr float kStreakWindow = 5;
const Color kRed(1, 0, 0, 1);

// Gives null for a null parent or a missing child, so lookups can be chained and tested once at
// the end.
Transform* Child(Transform* t, int i) { return t && t->childCount() > i ? t->GetChild(i) : nullptr; }
template <class T>
T* On(Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// Logs each text once per commander. AimMode can reach a warning on every frame, and the list
// keeps that from flooding the log.
void NewCommanderController::Warn(const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  Log::Warning(gameObject()->name + ": NewCommanderController: " + what);
}

void NewCommanderController::Start() {
  if (GameObject* c = GameObject::FindWithTag("Core")) core = c->GetComponent<Core>();
  if (!core) Warn("no battle controller tagged \"Core\"");
  anim = GetComponent<Animator>();
  if (!anim) Warn("no animation controller; aim mode follows the aim flag alone");
  if (GameObject* hud = GameObject::FindWithTag("CommanderAmmo")) {
    // The HUD is read by child order: the portrait is the first child's first child, its children
    // 0 and 1 are the sniper and bazooka icons, and each icon's child 0 is its ammo text.
    // Reordering them in the scene breaks these links.
    Transform* portrait = Child(Child(hud->transform(), 0), 0);
    commanderImage = On<Image>(portrait);
    spriteAnim = On<Animator>(portrait);
    Transform* sniperIcon = Child(portrait, 0);
    Transform* bazookaIcon = Child(portrait, 1);
    sniperAmmo = On<Image>(sniperIcon);
    bazookaAmmo = On<Image>(bazookaIcon);
    sniperAmmoText = On<Text>(Child(sniperIcon, 0));
    bazookaAmmoText = On<Text>(Child(bazookaIcon, 0));
  }
  if (!commanderImage || !sniperAmmoText || !bazookaAmmoText) Warn("the HUD tagged \"CommanderAmmo\" is missing or incomplete");
  // The shot line must stay on the last child; a child added after it hides it from this lookup.
  // With no children, last is -1 and lr stays null.
  const int last = transform()->childCount() - 1;
  lr = last >= 0 ? On<LineRenderer>(transform()->GetChild(last)) : nullptr;
  if (!lr) Warn("no line renderer on the last child");
  if (!weapons.empty() && weapons[0]) weapons[0]->SetActive(false);
  objectPooler = ObjectPooler::Instance;
  mc = FindObjectOfType<MouseController>();
  minScale = transform()->localScale();
  unit = GetComponent<Unit>();
}

void NewCommanderController::OnDestroy() {
  // A battle left while aiming must not block the next one's pan.
  aim = false;
}

// With an animator its parameter decides, not the aim flag; the flag counts only when there is
// none.
bool NewCommanderController::StartParam() const { return anim ? anim->GetBool("Start") : aim; }
// Without an animator this is always false, so the rifle is the only weapon that can be selected.
bool NewCommanderController::BazookaParam() const { return anim && anim->GetBool("Bazooka"); }
void NewCommanderController::SetStart(bool value) {
  if (anim) anim->SetBool("Start", value);
}
void NewCommanderController::SetBazooka(bool value) {
  if (anim) anim->SetBool("Bazooka", value);
}

// Only stores the counts. The HUD shows them after the next UpdateAmmo.
void NewCommanderController::SetCommanderMags(int sniper, int bazooka) {
  sniperMag = sniper;
  bazookaMag = bazooka;
}

// Also called after a weapon change, as it picks the cursor by the current weapon. SetBazooka must
// therefore run first.
void NewCommanderController::SetAiming() {
  SetStart(true);
  aim = true;
  Cursor::SetCursor(BazookaParam() ? cursorTexture : sniperCursor, hotSpot, cursorMode);
  if (Prefs::GetString("Tutorial") == "false") {
    if (core && core->itemManager) core->itemManager->CounterAddToAch(5);
  }
}

void NewCommanderController::ExitAiming() {
  SetStart(false);
  aim = false;
}

void NewCommanderController::Update() {
  // RepeatScaleLerp sets this flag when it has finished growing. The routine reads it to choose
  // its direction, so it is cleared only after the start; cleared before, the portrait would grow
  // again instead of shrinking.
  if (scaleDown) {
    StartRoutine(RepeatScaleLerp(), "RepeatScaleLerp");
    scaleDown = false;
  }
  const bool unitInHand = mc && mc->currentUnit;
  if (unitInHand && aim) ExitAiming();

  // Left Control toggles aim mode, Space only leaves it. The else chain matters: with separate
  // tests, the press that leaves would find the mode off and enter it again in the same frame. A
  // stopped time scale blocks entering but not leaving.
  if (Input::GetKeyDown(KeyCode::LeftControl) && StartParam()) {
    ExitAiming();
  } else if (Input::GetKeyDown(KeyCode::Space) && StartParam()) {
    ExitAiming();
  } else if (Input::GetKeyDown(KeyCode::LeftControl) && !StartParam() && Time::timeScale() > 0) {
    SetStart(true);
    SetAiming();
  }

  if (Input::GetMouseButtonDown(1) && !unitInHand && StartParam()) {
    SetBazooka(!BazookaParam());
    SetAiming();
  }

  // Runs after the keys, so a change of mode shows in the cursor and the line on this same frame.
  AimMode();
  Streaks();
}

void NewCommanderController::SetOverlay(float alpha) {
  overlyColor = alpha;
  if (overly) overly->color = Color(1, 1, 1, overlyColor);
}

// Outside aim mode it hides the line, restores the main cursor and fades the overlay out. Inside,
// it handles the fire test first and then the aim, so a frame without a usable pointer can still
// request a shot.
void NewCommanderController::AimMode() {
  const float dt = Time::deltaTime();
  if (!aim) {
    if (lr) lr->setEnabled(false);
    Cursor::SetCursor(mainCursor, Vec2(0, 0), cursorMode);
    if (overly && overly->color.a > 0) SetOverlay(overlyColor - dt * 0.5f);
    return;
  }
  // Fire test: one touch lifted this frame, off the widgets.
  if (Input::touchCount() == 1) {
    const Touch t = Input::GetTouch(0);
    // The selected weapon needs a round here even when its special shot is armed. This only sets
    // the trigger; the round is spent in SniperFire or BazookaFire.
    const int mag = BazookaParam() ? bazookaMag : sniperMag;
    if (t.phase == TouchPhase::Ended && StartParam() && !EventSystem::IsPointerOverWidget(t.fingerId) &&
        !(core && core->stopFire) && mag >= 1 && anim)
      anim->SetTrigger("Fire");
  }
  // Touch 0 stands in for the mouse on phones.
  Vec2 pointer;
  if (Input::touchCount() > 0) pointer = Input::GetTouch(0).position;
  else if (Input::mousePositionKnown()) pointer = Vec2(Input::mousePosition());
  else return;
  Camera* cam = Camera::main();
  if (!cam) {
    Warn("no main camera to aim through");
    return;
  }
  const Ray ray = cam->ScreenPointToRay(pointer);
  // A ray almost level with the ground never meets the aim plane, and dividing by its slope would
  // give a huge or infinite distance.
  if (std::abs(ray.direction.y) < 1e-6f) return;
  // The aim plane lies at height 2. From a camera at height 42 with a direction y of -0.8, enter
  // is (2 - 42) / -0.8 = 50 units along the ray.
  const float enter = (2 - ray.origin.y) / ray.direction.y;
  if (enter < 0) return;  // the pointer is above the horizon
  currentPoint = ray.GetPoint(enter);
  Vec3 flat = currentPoint - transform()->position();
  // Dropping the height keeps the figure upright: it turns only about the vertical axis.
  flat.y = 0;
  // With the pointer right over the commander there is no direction to face, so the old rotation
  // stays.
  if (math::SqrMagnitude(flat) > 1e-8f) transform()->setRotation(math::LookRotation(flat));
  RaycastHit hit;
  // Cast along the new facing, so it must follow the rotation above. A hit changes where the drawn
  // line ends; the bullets still head for currentPoint.
  const bool met = Physics::SphereCast(transform()->position() + Vec3(0, 2, 0), 0.2f, transform()->forward(), hit,
                                       150, layerMask);
  if (lr) {
    lr->setEnabled(true);
    const Vec3 from = ShotOrigin();
    lr->SetPositions({from, met ? hit.point : currentPoint});
    lr->width = 1.5f;
  }
  if (met) currentDis = hit.distance;
  // At 0.5 per second the overlay takes about 0.6 s to go from 0 to 0.3, where it stops rising.
  if (overly && overly->color.a < 0.3f) SetOverlay(overlyColor + dt * 0.5f);
}

// Each kill refills its weapon's timer, so only the gap between kills counts: kills at 0, 4 and 8
// s make a streak of three, while a kill at 6 s after one at 0 s starts again from one.
void NewCommanderController::Streaks() {
  const float dt = Time::deltaTime();
  if (sniperHitTimer > 0) sniperHitTimer -= dt;
  else sniperHitCounter = 0;
  if (bazookaHitTimer > 0) bazookaHitTimer -= dt;
  else bazookaHitCounter = 0;
  if (sniperHitCounter >= 3) {
    // The special shot is a flag, not a count: another streak before it is fired adds nothing. The
    // red stays until UpdateAmmo finds the flag cleared.
    specialSniper = true;
    if (sniperAmmoText) sniperAmmoText->color = kRed;
    if (sniperAmmo) sniperAmmo->color = kRed;
    // Cleared so that the next special shot needs three new kills, and the sound is not played
    // again on the next frame.
    sniperHitCounter = 0;
    PlayReady();
  }
  if (bazookaHitCounter >= 3) {
    specialBazooka = true;
    if (bazookaAmmoText) bazookaAmmoText->color = kRed;
    if (bazookaAmmo) bazookaAmmo->color = kRed;
    bazookaHitCounter = 0;
    PlayReady();
  }
}

void NewCommanderController::PlayReady() {
  if (!objectPooler) return;
  AudioSource* a = objectPooler->SpawnAudioFromPool("AudioSource", transform()->position(), Quat(1, 0, 0, 0));
  if (!a || specialSound.empty()) return;
  a->clip = specialSound[0];
  a->maxDistance = 650;
  a->Play();
}

void NewCommanderController::PlayShot(const std::vector<std::string>& clips, float maxDistance) {
  if (!objectPooler) return;
  AudioSource* a = objectPooler->SpawnAudioFromPool("AudioSource", transform()->position(), Quat(1, 0, 0, 0));
  if (!a || clips.empty()) return;
  a->clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
  a->maxDistance = maxDistance;
  a->Play();
}

// Sets the timer back to the full window rather than adding to it. Streaks judges the count on its
// next run.
void NewCommanderController::SniperKill() {
  sniperHitCounter += 1;
  sniperHitTimer = kStreakWindow;
}

void NewCommanderController::BazookaKill() {
  bazookaHitCounter += 1;
  bazookaHitTimer = kStreakWindow;
}

// Shots leave half a unit above the muzzle, or above the figure without one.
Vec3 NewCommanderController::ShotOrigin() {
  return (muzzle ? muzzle->position() : transform()->position()) + Vec3(0, 0.5f, 0);
}

void NewCommanderController::SniperFire() {
  // A second tap before the first shot's event queues a second "Fire": with
  // the magazine empty by then, nothing is fired.
  if (sniperMag < 1) return;
  if (!objectPooler) {
    Warn("no object pooler");
    return;
  }
  const Vec3 at = ShotOrigin();
  const Quat rot = muzzle ? muzzle->rotation() : transform()->rotation();
  using Type = ObjectPooler::Pooltype;
  SniperBullet* b;
  // The special shot uses its own pool and leaves the magazine alone, so with 4 rounds there are
  // still 4 afterwards. The flag or the round is used up even if the pool gives no bullet.
  if (specialSniper) {
    b = objectPooler->SpawnAs<SniperBullet>(Type::UnitSniperBullet, "CommanderSniperBulletS", at, rot);
    specialSniper = false;
  } else {
    b = objectPooler->SpawnAs<SniperBullet>(Type::UnitSniperBullet, "CommanderSniperBullet", at, rot);
    sniperMag -= 1;
  }
  if (b) {
    // Turns the bullet from the muzzle's rotation to the last point AimMode found, which is kept
    // even if aim mode ends before the animation event arrives.
    b->transform()->LookAt(currentPoint);
    b->SetSpeed(200);
    b->SetDamage(sniperDamage);
    b->SetUnitTag(unit.get());
    PlayShot(sniperShooting, 1500);
  }
  // Comes last because it reads the new round count and the special flag, and may change weapon or
  // leave aim mode.
  UpdateAmmo();
}

void NewCommanderController::BazookaFire() {
  if (bazookaMag < 1) return;
  if (!objectPooler) {
    Warn("no object pooler");
    return;
  }
  const Vec3 at = ShotOrigin();
  const Quat rot = muzzle ? muzzle->rotation() : transform()->rotation();
  using Type = ObjectPooler::Pooltype;
  USBazBullet* b;
  if (specialBazooka) {
    b = objectPooler->SpawnAs<USBazBullet>(Type::UnitBazookaBullet, "UnitBazookaBulletS", at, rot);
    specialBazooka = false;
  } else {
    b = objectPooler->SpawnAs<USBazBullet>(Type::UnitBazookaBullet, "UnitBazookaBullet", at, rot);
    // Only the ordinary round gets this call; the special one is launched without it.
    if (b) b->SetCommanderController();
    bazookaMag -= 1;
  }
  if (b) {
    b->transform()->LookAt(currentPoint);
    b->SetSpeed(100);
    b->SetDamage(static_cast<float>(bazookaDamage));
    // Unlike the sniper bullet, this one is given the aim point itself as well as the direction to
    // it.
    b->SetTargetPos(currentPoint);
    b->SetUnitTag(unit.get());
    b->follow = true;
    PlayShot(bazookaShooting, 650);
  }
  UpdateAmmo();
}

// With 0 sniper and 3 bazooka rounds it selects the bazooka, and the other way round the rifle.
// With both empty it leaves aim mode, and with both loaded the weapon stays. If just one magazine
// is empty, the call enters aim mode even when it was off.
void NewCommanderController::UpdateAmmo() {
  if (sniperAmmoText) sniperAmmoText->text = std::to_string(sniperMag);
  if (bazookaAmmoText) bazookaAmmoText->text = std::to_string(bazookaMag);
  if (sniperMag < 1 && bazookaMag < 1) {
    if (commanderImage && commanderImages.size() > 1) commanderImage->sprite = commanderImages[1];
    SetStart(false);
    aim = false;
  } else if (spriteAnim) {
    // ChangeToGreen switches this animator off, so it has to be enabled again before it can play.
    spriteAnim->setEnabled(true);
    spriteAnim->Play("CommanderSpriteActive", -1, 0);
  }
  if (sniperMag < 1 && bazookaMag >= 1) {
    SetBazooka(true);
    SetAiming();
  } else if (sniperMag >= 1 && bazookaMag < 1) {
    SetBazooka(false);
    SetAiming();
  }
  // White returns only when no special shot is armed, so firing one weapon does not wipe the
  // other's red.
  if (!specialSniper) {
    if (sniperAmmoText) sniperAmmoText->color = Color::white();
    if (sniperAmmo) sniperAmmo->color = Color::white();
  }
  if (!specialBazooka) {
    if (bazookaAmmoText) bazookaAmmoText->color = Color::white();
    if (bazookaAmmo) bazookaAmmo->color = Color::white();
  }
}

void NewCommanderController::ChangeToGreen() {
  // The animator is stopped first so that it cannot replace the sprite set on the next line.
  if (spriteAnim) spriteAnim->setEnabled(false);
  if (commanderImage && !commanderImages.empty()) commanderImage->sprite = commanderImages[0];
}

// It may run on the portrait's component: after its first wait it touches
// the commander only through a checked handle.
Routine NewCommanderController::RepeatScaleLerp() {
  // The commander or the portrait may be destroyed between frames, so both are held through
  // handles and tested again after each wait.
  Ref<NewCommanderController> self(this);
  Ref<Image> portrait = commanderImage;
  if (!portrait) co_return;
  const bool down = scaleDown;
  const Vec3 from = down ? maxScale : minScale, to = down ? minScale : maxScale, peak = maxScale;
  float i = 0;
  // Share of the way covered per second: with duration 5 and scaleSpeed 2 it is 0.4, so one pass
  // takes 2.5 s. A duration of 0 must not be set, as it is divided by.
  const float rate = (1 / duration) * scaleSpeed;
  while (i < 1) {
    if (!portrait) co_return;
    i += Time::deltaTime() * rate;
    // The last step usually carries i past 1; the clamp keeps the scale from overshooting its
    // goal.
    portrait->transform()->setLocalScale(from + (to - from) * math::Clamp01(i));
    co_await NextFrame{};
  }
  // A shrinking pass ends the cycle. A growing one goes on to ask Update for the shrinking pass,
  // provided the portrait is still at its peak scale.
  if (down || !portrait || !self) co_return;
  if (portrait->transform()->localScale() == peak) self->scaleDown = true;
}

void NewCommanderController::ChangeWeapon() {
  if (weapons.size() < 2 || !weapons[0] || !weapons[1]) {
    Warn("weapons needs two models");
    return;
  }
  // The state is read once before either model changes, so the two end up opposite. Start hides
  // model 0, so if nothing else has touched it, the first call shows model 0 and hides model 1.
  const bool first = weapons[0]->activeSelf();
  weapons[0]->SetActive(!first);
  weapons[1]->SetActive(first);
}

// These three change only the cursor, not the weapon. Outside aim mode, AimMode puts the main
// cursor back on the next Update.
void NewCommanderController::ChangeMouse() { Cursor::SetCursor(cursorTexture, hotSpot, cursorMode); }
void NewCommanderController::ChangeMouseToBazooka() { Cursor::SetCursor(cursorTexture, hotSpot, cursorMode); }
void NewCommanderController::ChangeMouseToSniper() { Cursor::SetCursor(sniperCursor, hotSpot, cursorMode); }
