#pragma once
// TextValueAttribute: the text value shared by StringAttribute, EquipmentAttribute and
// ItemAttribute — "_value", which may be missing (null) or empty, and the text change rule:
// UpdateValue changes nothing only when the current text is present, non-empty and equal (ordinal)
// to the request; otherwise it stores it and raises OnChanged(this), then OnValueChanged(Value).
// An implementation base only: it declares no equality and is not a class of its own in saves.
#include <optional>
#include <string>

#include "attributes/Contracts.h"

namespace ragduel::attributes {

// The text change test: a present, non-empty current text equal to the request is no change.
inline bool TextChanges(const std::optional<std::string>& current, const std::optional<std::string>& request) {
  return !(current && !current->empty() && request && *current == *request);
}

class TextValueAttribute : public IAttribute {
 public:
  // Argument: the new text (empty when missing).
  engine::Event<const std::string&> OnValueChanged;

  // Empty when missing.
  const std::string& Value() const;
  const std::optional<std::string>& NullableValue() const { return _value; }

  void UpdateValue(std::optional<std::string> text);

  static void DescribeMembers(SavedMembers& members);

 protected:
  TextValueAttribute() = default;
  // Authored text, set without events.
  explicit TextValueAttribute(std::optional<std::string> value) : _value(std::move(value)) {}
  void StoreValue(std::optional<std::string> text) { _value = std::move(text); }

 private:
  std::optional<std::string> _value;
};

}  // namespace ragduel::attributes
