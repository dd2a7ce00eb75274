#pragma once
// StringAttributeHandler: shows the first StringAttribute under its tag in a UI text. Initializing
// (when enabled) binds the attribute if none is bound yet, writes its current value into the text,
// then follows every change. With no attribute found it shows nothing and follows nothing; a later
// enable tries again.
#include <memory>

#include "attributes/StringAttribute.h"
#include "attributes/handlers/AttributeHandler.h"
#include "engine/core/Object.h"
#include "engine/uikit/Text.h"

namespace ragduel::attributes::handlers {

class StringAttributeHandler : public AttributeHandler {
 public:
  void SetTag(std::shared_ptr<ITag> tag) { _tag = std::move(tag); }
  // May be none: the value is then only followed.
  void SetText(engine::uikit::Text* text) { _text = engine::Ref<engine::uikit::Text>(text); }
  const std::shared_ptr<StringAttribute>& GetStringAttribute() const { return _stringAttribute.Attribute(); }

 protected:
  void OnEnable() override { Initialize(); }
  void OnDisable() override { _stringAttribute.Unsubscribe(); }

  void Initialize();
  const std::shared_ptr<ITag>& Tag() const { return _tag; }
  // The attribute this handler shows.
  virtual std::shared_ptr<StringAttribute> Lookup() const { return Find<StringAttribute>(_tag); }

 private:
  void Show(const std::string& value) const;

  std::shared_ptr<ITag> _tag;              // authored
  engine::Ref<engine::uikit::Text> _text;  // authored
  ValueBinding<StringAttribute> _stringAttribute;
};

}  // namespace ragduel::attributes::handlers
