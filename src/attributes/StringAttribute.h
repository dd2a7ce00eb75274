#pragma once
// StringAttribute: a text that may be missing (JSON null) or empty. UpdateValue changes nothing
// only when the current text is present, non-empty and equal (ordinal) to the request; a missing
// or empty current text always takes the request and raises both events, even an empty request.
#include <memory>
#include <optional>
#include <string>

#include "attributes/Contracts.h"

namespace ragduel::attributes {

// The text change test shared by every text-valued attribute: a present, non-empty current text
// equal (ordinal) to the request is no change; anything else is.
inline bool TextChanges(const std::optional<std::string>& current, const std::optional<std::string>& request) {
  return !(current && !current->empty() && request && *current == *request);
}

class StringAttribute : public IAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(StringAttribute)

  // Argument: the new text (empty when missing).
  engine::Event<const std::string&> OnValueChanged;

  // Empty when missing.
  const std::string& Value() const;
  const std::optional<std::string>& NullableValue() const { return _value; }
  virtual std::string Name() const { return "String"; }

  void UpdateValue(std::optional<std::string> text);

  void SetInstance(const IAttribute* attribute) override;
  // A plain StringAttribute with the same text.
  std::shared_ptr<IAttribute> CopyInstance() const override;

  static void DescribeMembers(SavedMembers& members);

 protected:
  // Direct assignment without events.
  void StoreValue(std::optional<std::string> text) { _value = std::move(text); }

 private:
  std::optional<std::string> _value;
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
