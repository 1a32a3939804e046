// The ejected cartridge case: a bit of debris that bounces on the ground and
// statics but never meets the triggers of the battle (ranges, soldiers'
// bodies, projectiles), while every ray that sees the default layer still
// sees it as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Json.h"
#include "support/RuntimeIn.h"

using namespace engine;

namespace {

TEST(CartridgeCase, MeetsTheGroundAndStaticsButNoTriggerOfTheBattle) {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  GameObject* shell = Templates::Get("Shell_Case");
  ASSERT_NE(shell, nullptr);
  const int layer = shell->layer;
  EXPECT_EQ(layer, LayerMask::NameToLayer("Debris"));
  for (const char* other : {"Default", "Ground", "Obstacle", "Water", "Debris"})
    EXPECT_TRUE(Layers::Collide(layer, LayerMask::NameToLayer(other))) << other;
  for (const char* other : {"Unit", "Enemy", "UnitRange", "EnemyRange", "Projectile", "EnemyProjectile", "UI"})
    EXPECT_FALSE(Layers::Collide(layer, LayerMask::NameToLayer(other))) << other;
  Templates::UnloadAll();
}

// A sight or aim mask written with "Default" was written when the cases lay
// on it: it names their layer too, so that a case in the way still counts.
TEST(CartridgeCase, EveryMaskThatSeesTheDefaultLayerSeesTheCases) {
  int masks = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::string(FRONTLINE_CONTENT_DIR) + "/templates")) {
    std::ifstream in(file.path());
    const Json t = Json::parse(in);
    std::function<void(const Json&)> walk = [&](const Json& j) {
      if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
          const bool mask = key.size() >= 9 && key.compare(key.size() - 9, 9, "LayerMask") == 0;
          if (mask && value.is_array() && std::find(value.begin(), value.end(), "Default") != value.end()) {
            ++masks;
            EXPECT_NE(std::find(value.begin(), value.end(), "Debris"), value.end())
                << file.path().filename().string() << ": " << key;
          } else {
            walk(value);
          }
        }
      } else if (j.is_array()) {
        for (const Json& v : j) walk(v);
      }
    };
    walk(t);
  }
  EXPECT_GT(masks, 0);
}

}  // namespace
