#pragma once
// IntAttributeHandler: binds the first IntAttribute under its tag when enabled and forwards every
// change to OnValueChangedHandler, which does nothing here (subclasses react). The current value
// is not pushed when binding.
#include <cstdint>
#include <memory>

#include "attributes/IntAttribute.h"
#include "attributes/handlers/AttributeHandler.h"

namespace ragduel::attributes::handlers {

class IntAttributeHandler : public AttributeHandler {
 public:
  void SetTag(std::shared_ptr<ITag> tag) { _tag = std::move(tag); }
  const std::shared_ptr<IntAttribute>& GetIntAttribute() const { return _intAttribute.Attribute(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnValueChangedHandler(std::int32_t) {}

 private:
  std::shared_ptr<ITag> _tag;  // authored
  ValueBinding<IntAttribute> _intAttribute;
};

}  // namespace ragduel::attributes::handlers
