#pragma once
// The scene's directional light: it shines along its object's +Z axis. Only
// the first enabled light (scene order) lights and shadows the scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
  bool shadows = true;

  Vec3 direction() const;
  static Light* main();

  Light();
  ~Light() override;

  static void Reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
  }

 private:
  size_t registryIndex_ = 0;
};

}  // namespace engine
