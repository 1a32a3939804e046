/*
 * Cancels the rotation a bar inherits from its parent and turns health into an image fill.
 */
#include "forces/Healthbar.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Healthbar);

void Healthbar::Reflect(TypeBuilder<Healthbar>&) {}

void Healthbar::Start() {
  if (transform()->childCount() > 1) healthbar = transform()->GetChild(1)->gameObject()->GetComponent<Image>();
}

void Healthbar::Update() {
  Transform* t = transform();
  const Quat under = t->parent() ? t->parent()->rotation() : Quat(1, 0, 0, 0);
  if (leveled_ && t->version() == leveledAt_ && std::memcmp(&under, &leveledUnder_, sizeof under) == 0) return;
  t->setRotation(Quat(1, 0, 0, 0));  // the same as Euler angles of zero, without their sines
  leveledUnder_ = under;
  // Read after setRotation, so the bar's own write is not taken for an outside change next frame.
  leveledAt_ = t->version();
  leveled_ = true;
}

// The image keeps its fill within 0..1, so negative health shows empty.
void Healthbar::UpdateHealthbar(float maxhealth, float currenthealth) {
  if (!healthbar) {
    // Looks again here because health may be reported before Start has found the image.
    if (transform()->childCount() > 1) healthbar = transform()->GetChild(1)->gameObject()->GetComponent<Image>();
    if (!healthbar) return;
  }
  // A maximum of zero shows empty instead of dividing; 30 of 120 gives 0.25.
  float fill = maxhealth != 0 ? currenthealth / maxhealth : 0;
  healthbar->fillAmount = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}
