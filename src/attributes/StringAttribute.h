#pragma once
// StringAttribute: a text that may be missing (JSON null) or empty, with the text change rule of
// TextValueAttribute: a missing or empty current text always takes the request and raises both
// events, even an empty request.
#include <memory>
#include <optional>
#include <string>

#include "attributes/TextValueAttribute.h"

namespace ragduel::attributes {

class StringAttribute : public TextValueAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(StringAttribute)

  virtual std::string Name() const { return "String"; }

  void SetInstance(const IAttribute* attribute) override;
  // A plain StringAttribute with the same text.
  std::shared_ptr<IAttribute> CopyInstance() const override;
};

class IdAttribute : public StringAttribute {
 public:
  void SetValue(std::optional<std::string> text) { UpdateValue(std::move(text)); }
};

// Filled on creation, without events, with a new random version 4 UUID ("xxxxxxxx-xxxx-4xxx-
// yxxx-xxxxxxxxxxxx", lowercase). Saved data read afterwards replaces it.
class UniqueIdAttribute : public StringAttribute {
 public:
  UniqueIdAttribute();
  static std::string NewUuid();
};

}  // namespace ragduel::attributes
