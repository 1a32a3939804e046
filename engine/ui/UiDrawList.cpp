/*
 * Holds the single canvas list that every caller of current() shares.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

std::vector<UiCanvasDraw>& UiDrawList::current() {
  static std::vector<UiCanvasDraw> list;
  return list;
}

}  // namespace engine
