#pragma once
// ColorAttribute: an RGBA colour (32-bit floats). SetInstance is its only write path: a colour
// whose summed squared component difference is below 9.9999994e-11 counts as the same and changes
// nothing; otherwise all four components are taken, then OnChanged(this), OnValueChanged(colour).
#include <memory>

#include "attributes/Contracts.h"
#include "engine/render/Color.h"

namespace ragduel::attributes {

class ColorAttribute : public IAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(ColorAttribute)

  engine::Event<engine::render::Color> OnValueChanged;

  ColorAttribute() = default;
  // Authored colour, set without events.
  explicit ColorAttribute(engine::render::Color value) : _value(value) {}

  engine::render::Color Value() const { return _value; }

  void SetInstance(const IAttribute* attribute) override;
  std::shared_ptr<IAttribute> CopyInstance() const override;

  static void DescribeMembers(SavedMembers& members);

 private:
  engine::render::Color _value{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ragduel::attributes
