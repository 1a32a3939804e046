#include "engine/ui/DropdownList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(DropdownList);

void DropdownList::OnPointerClick(const PointerEventData& e) {
  Dropdown* d = dropdown.get();
  if (!d) return;
  // The item is the child of the sheet that holds the object clicked.
  for (Transform* t = e.target ? e.target->transform() : nullptr; t; t = t->parent())
    if (t->parent() == transform()) {
      d->Choose(t->siblingIndex());
      return;
    }
  d->Hide();
}

}  // namespace engine
