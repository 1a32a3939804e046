#pragma once
// The open list of a Dropdown: a see-through sheet over the whole canvas with
// one item per option. A click on an item chooses it; a click anywhere else
// closes the list.
#include "engine/core/Component.h"

namespace engine {

class Dropdown;

class DropdownList : public Component {
 public:
  Ref<Dropdown> dropdown;
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
