#pragma once
// The tutorial's script as the scene gives it: the speaker, the portrait and
// the sentences, one per typing step.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

struct Dialogue {
  std::string commanderName;
  std::shared_ptr<engine::Sprite> commanderImage;
  std::vector<std::string> sentences;

  static void Reflect(engine::TypeBuilder<Dialogue>& t);
};
