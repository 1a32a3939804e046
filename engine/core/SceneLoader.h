#pragma once
// Builds objects from scene and template data (JSON): objects with name, tag,
// layer, active, transform, components and children, or placed templates.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace engine {

class GameObject;
class Transform;
class LoadContext;

class SceneLoader {
 public:
  // Builds the objects of a scene file into the world, not yet awake.
  static std::vector<GameObject*> BuildScene(const Json& scene, const std::string& file);
  // Builds one template tree (no callbacks, invisible to finds).
  static GameObject* BuildTemplate(const Json& object, const std::string& file,
                                   const std::function<void(GameObject*)>& built = {});
  // Turns a layer name into its number; set by the physics layer. Without it
  // only numbers are accepted.
  static std::function<int(std::string_view)>& layerByName();

 private:
  static GameObject* BuildObject(const Json& j, Transform* parent, LoadContext& ctx, bool asTemplate);
};

}  // namespace engine
