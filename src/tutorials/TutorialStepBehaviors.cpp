/*
 * Carries out the step behaviours that change attributes or a shown text. Targets are looked up
 * again on each call, so one that has gone makes the call do nothing.
 */
#include "tutorials/TutorialStepBehaviors.h"

#include "engine/core/Assert.h"

namespace ragduel::tutorials {

namespace detail {

AttributeChange::AttributeChange(engine::Object* attributable, std::shared_ptr<attributes::ITag> tag,
                                 std::shared_ptr<attributes::IAttribute> attribute, bool add)
    : _attributable(attributable), _tag(std::move(tag)), _attribute(std::move(attribute)), _add(add) {
  // No object at all is accepted, and Activate then does nothing; an object of the wrong kind is
  // not.
  RAGDUEL_ASSERT(!attributable || dynamic_cast<attributes::IAttributable*>(attributable),
                 "a tutorial attribute step needs a scene object that is an attributable");
  RAGDUEL_ASSERT(_tag && _attribute, "a tutorial attribute step needs a tag and an attribute");
}

void AttributeChange::Activate() {
  auto* attributable = dynamic_cast<attributes::IAttributable*>(_attributable.Get());
  if (!attributable) return;
  // The change is addressed by the general tag and attribute interfaces, not by the concrete
  // classes of the two values.
  const auto& anyTag = attributes::ModelClass::Of<attributes::ITag>();
  const auto& anyAttribute = attributes::ModelClass::Of<attributes::IAttribute>();
  if (_add)
    attributable->AddAttributeOf(anyTag, _tag, anyAttribute, _attribute);
  else
    attributable->RemoveAttributeOf(anyTag, _tag, anyAttribute, _attribute);
}

}  // namespace detail

void TutorialStepSetText::Activate() {
  auto* text = _tmpText.Get();
  if (!text) return;
  // Must be read before the new text is set, or Deactivate would restore the step's own text.
  _previousText = text->GetText();
  text->SetText(_text);
}

void TutorialStepSetText::Deactivate() {
  // Overwrites whatever the text shows by now, including changes made by others during the step.
  if (auto* text = _tmpText.Get(); text && _autoReset) text->SetText(_previousText);
}

}  // namespace ragduel::tutorials
