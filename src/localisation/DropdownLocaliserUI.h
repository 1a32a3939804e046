#pragma once
// Keeps the options of the dropdown beside it in the current language, one
// text key per option, keeping the chosen option through a rebuild.
#include <vector>

#include "engine/core/Component.h"
#include "localisation/LocalisedString.h"

namespace engine {
class Dropdown;
}

class DropdownLocaliserUI : public engine::Component {
 public:
  std::vector<LocalisedString> localisedString;

  void Update() override;

  static void Reflect(engine::TypeBuilder<DropdownLocaliserUI>& t);

 private:
  void Rebuild();
  void ShowChosen();

  engine::Ref<engine::Dropdown> dropDown;
  int m_DropdownValue = 0;
  int oldFontsize = 0;
  bool startGet = false;
};
