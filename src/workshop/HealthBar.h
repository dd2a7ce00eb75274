#pragma once
// HealthBar: the foreground image's fill amount is health / MaxValue, on every health change.
#include "attributes/CharacteristicAttributes.h"
#include "engine/di/Injectable.h"
#include "engine/uikit/Image.h"
#include "workshop/AttributeBar.h"

namespace ragduel::workshop {

class HealthBar : public AttributeBar<attributes::HealthAttribute>, public engine::di::Injectable<HealthBar> {
 public:
  // Held weakly.
  void SetForegroundImage(engine::uikit::Image* image) { _foregroundImage = image; }
  engine::uikit::Image* ForegroundImage() const { return _foregroundImage.Get(); }

 protected:
  void Show(const attributes::HealthAttribute& health, float value) override;

 private:
  engine::Ref<engine::uikit::Image> _foregroundImage;
};

}  // namespace ragduel::workshop
