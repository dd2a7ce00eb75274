#pragma once
// StaminaBar: on every stamina announcement (value v),
//   foreground fill        = v / MaxValue
//   extra foreground fill  = 1 − ActualValue / MaxValue   (the share locked by weight)
//   threshold marker x     = thresholdDistance × ActualValue / MaxValue, its y kept
// The marker's anchored x is measured from where the fill starts, in canvas units, so a bar that
// fills from the right uses a negative distance.
#include "attributes/CharacteristicAttributes.h"
#include "engine/di/Injectable.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "workshop/AttributeBar.h"

namespace ragduel::workshop {

class StaminaBar : public AttributeBar<attributes::StaminaAttribute>, public engine::di::Injectable<StaminaBar> {
 public:
  // Each held weakly; any may be absent.
  void SetForegroundImage(engine::uikit::Image* image) { _foregroundImage = image; }
  void SetExtraForegroundImage(engine::uikit::Image* image) { _extraForegroundImage = image; }
  void SetThresholdTransform(engine::uikit::RectTransform* marker) { _thresholdTransform = marker; }
  void SetThresholdDistance(float distance) { _thresholdDistance = distance; }
  engine::uikit::Image* ForegroundImage() const { return _foregroundImage.Get(); }
  engine::uikit::Image* ExtraForegroundImage() const { return _extraForegroundImage.Get(); }
  engine::uikit::RectTransform* ThresholdTransform() const { return _thresholdTransform.Get(); }

 protected:
  void Show(const attributes::StaminaAttribute& stamina, float value) override;

 private:
  engine::Ref<engine::uikit::Image> _foregroundImage;
  engine::Ref<engine::uikit::Image> _extraForegroundImage;
  engine::Ref<engine::uikit::RectTransform> _thresholdTransform;
  float _thresholdDistance = 0.0f;  // canvas units from the fill's start to the bar's far end
};

}  // namespace ragduel::workshop
