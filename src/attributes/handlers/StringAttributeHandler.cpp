/*
 * Binds a string attribute and mirrors it into a UI text. Initialize may run repeatedly, since the
 * binding keeps its first attribute and a single subscription.
 */
#include "attributes/handlers/StringAttributeHandler.h"

namespace ragduel::attributes::handlers {

void StringAttributeHandler::Initialize() {
  if (!_stringAttribute) _stringAttribute.Bind(Lookup());
  if (!_stringAttribute) return;
  Show(_stringAttribute.Attribute()->Value());
  _stringAttribute.Subscribe([this](const std::string& value) { Show(value); });
}

void StringAttributeHandler::Show(const std::string& value) const {
  if (engine::uikit::Text* text = _text.Get()) text->SetText(value);
}

}  // namespace ragduel::attributes::handlers
