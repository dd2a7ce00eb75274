/*
 * Sets the foreground image's fill to the given health value as a share of MaxValue, or does
 * nothing without an image.
 */
#include "workshop/HealthBar.h"

namespace ragduel::workshop {

void HealthBar::Show(const attributes::HealthAttribute& health, float value) {
  if (engine::uikit::Image* image = ForegroundImage()) image->SetFillAmount(Fraction(value, health.MaxValue()));
}

}  // namespace ragduel::workshop

template class ragduel::engine::di::Injectable<ragduel::workshop::HealthBar>;
