#pragma once
// Object templates: content/templates/NAME.json, one object tree each, loaded
// once per process on first use and kept (and mutable) until the process ends.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Templates {
 public:
  // The template's root; throws LoadError when missing or broken.
  static GameObject* Get(const std::string& name);
  // The template if it is loaded or loads cleanly, else nullptr (no throw).
  static GameObject* TryGet(const std::string& name);
  // Names of every template file in the content folder.
  static std::vector<std::string> Available();
  // Forgets every loaded template (tests that switch content folders).
  static void UnloadAll();
};

}  // namespace engine
