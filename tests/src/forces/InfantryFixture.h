#pragma once
// The forces' small battle with the pools the infantry kinds spawn into,
// and helpers for their templates, walls and the game's mines.
#include <vector>

#include "ForcesFixture.h"
#include "battle/Mine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

struct InfantryFixture : ForcesFixture {
  void ConfigureForces() override {
    for (const char* tag : {"Blood", "Hitmetal", "MuzzleFlash"}) AddMarkerPool(tag);
  }

  // A copy of the kind's template, stepped once so that it has started.
  Unit* Kind(const std::string& name, engine::Vec3 pos, bool placed = true, float yaw = 0) {
    Unit* u = FromTemplate(name, pos, yaw);
    rt.Step();
    if (placed) u->SetPlaced(true);
    return u;
  }

  engine::GameObject* Wall(engine::Vec3 pos, engine::Vec3 size = {10, 10, 1}, const char* tag = "Block") {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->tag = tag;
    wall->layer = engine::LayerMask::NameToLayer("Obstacle");
    wall->transform()->setPosition(pos);
    wall->AddComponent<engine::BoxCollider>()->setSize(size);
    return wall;
  }

  // A mine template like the mine ability's, armed when it lies on a road.
  // It stands far below the field, active, so that its copies are found.
  engine::GameObject* MineTemplate() {
    mineTemplate = engine::GameObject::Create("TestMine");
    mineTemplate->transform()->setPosition({0, -500, 0});
    mineTemplate->AddComponent<Mine>()->radious = 5;
    mineTemplate->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    mineTemplate->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return mineTemplate;
  }
  engine::GameObject* mineTemplate = nullptr;

  // The copies of the mine template.
  std::vector<Mine*> Mines() {
    std::vector<Mine*> out;
    for (Mine* m : engine::FindObjectsOfType<Mine>())
      if (m->gameObject() != mineTemplate) out.push_back(m);
    return out;
  }

  template <class T>
  static std::vector<T*> Active() {
    std::vector<T*> out;
    for (T* t : engine::FindObjectsOfType<T>()) out.push_back(t);
    return out;
  }
};
