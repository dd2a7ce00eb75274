/*
 * Draws the stamina value, the locked share and the threshold marker, skipping each widget that is
 * absent.
 */
#include "workshop/StaminaBar.h"

namespace ragduel::workshop {

void StaminaBar::Show(const attributes::StaminaAttribute& stamina, float value) {
  // With ActualValue 75 of MaxValue 100 this is 0.75: the extra image fills 0.25, and a distance
  // of 200 puts the marker at x = 150.
  const float ceiling = Fraction(stamina.ActualValue(), stamina.MaxValue());
  if (engine::uikit::Image* image = _foregroundImage.Get()) image->SetFillAmount(Fraction(value, stamina.MaxValue()));
  if (engine::uikit::Image* image = _extraForegroundImage.Get()) image->SetFillAmount(1.0f - ceiling);
  if (engine::uikit::RectTransform* marker = _thresholdTransform.Get()) {
    engine::Vec2 position = marker->AnchoredPosition();
    position.x = _thresholdDistance * ceiling;
    marker->SetAnchoredPosition(position);
  }
}

}  // namespace ragduel::workshop

template class ragduel::engine::di::Injectable<ragduel::workshop::StaminaBar>;
