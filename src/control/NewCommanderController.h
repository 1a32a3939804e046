#pragma once
// The player-aimed commander by the base, with a sniper rifle and a bazooka,
// each with its own magazine. Left Control or a click on the HUD portrait
// enters aim mode: the commander turns to the point under the pointer and
// shows a shot line; a lifted single touch fires (on desktops the left button
// is touch 0), a right click swaps the weapon. Three hits with one weapon
// within 5 s of each other arm a free special shot. The shots themselves are
// fired by the animation clips' events (SniperFire, BazookaFire).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Cursor.h"

namespace engine {
class Animator;
class Image;
class LineRenderer;
class Sprite;
class Text;
class Texture;
}  // namespace engine
class Core;
class MouseController;
class ObjectPooler;
class Unit;

class NewCommanderController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> weapons;
  engine::Ref<engine::Transform> muzzle;
  engine::LayerMask layerMask;
  // Aim mode, process-wide; a scene load does not reset it, the commander's
  // destruction does.
  static inline bool aim = false;
  std::shared_ptr<engine::Texture> cursorTexture;
  std::shared_ptr<engine::Texture> sniperCursor;
  std::shared_ptr<engine::Texture> mainCursor;
  engine::CursorMode cursorMode = engine::CursorMode::Auto;
  engine::Vec2 hotSpot{0, 0};
  int bazookaDamage = 0;
  int sniperDamage = 0;
  std::vector<std::string> sniperShooting;
  std::vector<std::string> bazookaShooting;
  std::vector<std::string> specialSound;
  int sniperMag = 0;
  int bazookaMag = 0;
  bool specialSniper = false;
  bool specialBazooka = false;
  int bazookaHitCounter = 0;
  int sniperHitCounter = 0;
  // Seconds left in each streak.
  float sniperHitTimer = 0;
  float bazookaHitTimer = 0;
  // Element 0 the ready portrait, element 1 the empty one.
  std::vector<std::shared_ptr<engine::Sprite>> commanderImages;
  engine::Ref<engine::Image> overly;
  engine::Vec3 maxScale{1, 1, 1};
  float scaleSpeed = 2;
  float duration = 5;

  // Found at start; also kept so tests can read them.
  engine::Ref<engine::Text> sniperAmmoText;
  engine::Ref<engine::Text> bazookaAmmoText;
  engine::Ref<engine::Image> commanderImage;
  engine::Ref<engine::Image> sniperAmmo;
  engine::Ref<engine::Image> bazookaAmmo;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetCommanderMags(int sniper, int bazooka);
  void UpdateAmmo();
  void SniperKill();
  void BazookaKill();
  void SetAiming();
  void ExitAiming();
  bool IsAiming() const { return aim; }
  void ChangeToGreen();
  engine::Routine RepeatScaleLerp();
  void ChangeWeapon();
  void SniperFire();
  void BazookaFire();
  void ChangeMouse();
  void ChangeMouseToBazooka();
  void ChangeMouseToSniper();
  void SniperHitCounterReset() { sniperHitCounter = 0; }
  void BazookaHitCounterReset() { bazookaHitCounter = 0; }

  engine::Vec3 CurrentPoint() const { return currentPoint; }
  float OverlyColor() const { return overlyColor; }

  static void Reflect(engine::TypeBuilder<NewCommanderController>& t);

 private:
  bool StartParam() const;
  bool BazookaParam() const;
  void SetStart(bool value);
  void SetBazooka(bool value);
  void AimMode();
  void Streaks();
  void PlayReady();
  void PlayShot(const std::vector<std::string>& clips, float maxDistance);
  void SetOverlay(float alpha);
  void Warn(const std::string& what);
  engine::Vec3 ShotOrigin();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Animator> spriteAnim;
  engine::Ref<engine::LineRenderer> lr;
  float currentDis = 150;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Vec3 currentPoint{0, 0, 0};
  engine::Ref<MouseController> mc;
  engine::Ref<Core> core;
  float overlyColor = 0;
  engine::Vec3 minScale{1, 1, 1};
  bool scaleDown = false;
  engine::Ref<Unit> unit;
  std::vector<std::string> warned_;
};
