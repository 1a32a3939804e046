#pragma once
// The placement marker on every placeable unit template: while its unit is in
// the hand it keeps the colliders that block the spot and tints the unit's
// renderers, untinted where it may stand and red where it may not. Until a
// tap has moved the unit onto the ground it waits at its parking place off
// the field, and nothing makes that place valid.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine
class MouseController;
class Unit;

class PlaceableBuilding : public engine::Component {
 public:
  engine::Ref<Unit> unit;
  // While not empty, the spot is invalid.
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<engine::Renderer>> gm;
  bool placeAble = false;
  // Layers of the sphere cast that follows the pointer while game time is stopped.
  engine::LayerMask layerMaskGorund;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Placeable();
  void NotPlaceable();
  // The controller has moved the unit to a tapped spot of the ground.
  void MovedToSpot() { onSpot_ = true; }

  static void Reflect(engine::TypeBuilder<PlaceableBuilding>& t);

 private:
  void PruneColliders();
  void StoppedTimeCast();
  bool Blocks(const engine::Collider& other) const;
  void Tint(bool valid);

  engine::Ref<MouseController> mc;
  // The renderers' own colours, which "valid" gives back.
  std::vector<engine::Color> ownColors_;
  bool onSpot_ = false;
};
