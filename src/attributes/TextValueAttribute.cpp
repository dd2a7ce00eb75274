/*
 * Stores the optional text and reports changes. The new text is in place before either event is
 * raised, so handlers of both already read it through Value.
 */
#include "attributes/TextValueAttribute.h"

namespace ragduel::attributes {

const std::string& TextValueAttribute::Value() const {
  static const std::string empty;
  return _value ? *_value : empty;
}

void TextValueAttribute::UpdateValue(std::optional<std::string> text) {
  if (!TextChanges(_value, text)) return;
  _value = std::move(text);
  OnChanged(*this);
  OnValueChanged(Value());
}

void TextValueAttribute::DescribeMembers(SavedMembers& members) {
  members.Field("_value", &TextValueAttribute::_value);
}

}  // namespace ragduel::attributes
