#pragma once
// ItemAttribute: the identifier of an inventory item ("_value"), with the text change rule of
// StringAttribute; compares by identity.
// ColliderficationAttribute / ObjectificationAttribute: the template object (an inactive scene
// object that is instantiated) that gives an equipment piece its colliders / its visible object.
// Authored only; a destroyed template counts as none. Each compares by its own class.
#include <memory>
#include <optional>
#include <string>

#include "attributes/TextValueAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ragduel::attributes {

class ItemAttribute : public TextValueAttribute {
 public:
  ItemAttribute() = default;
  // Authored identifier, set without events.
  explicit ItemAttribute(std::optional<std::string> value) : TextValueAttribute(std::move(value)) {}

  void SetValue(std::optional<std::string> text) { UpdateValue(std::move(text)); }
  void SetInstance(const IAttribute* attribute) override;
  std::shared_ptr<IAttribute> CopyInstance() const override;
};

namespace detail {
// The shared rule of the two template attributes; Self is the concrete class.
template <class Self>
class TemplateAttribute : public IAttribute {
 public:
  engine::Event<engine::GameObject*> OnValueChanged;

  TemplateAttribute() = default;
  explicit TemplateAttribute(engine::Ref<engine::GameObject> value) : _template(std::move(value)) {}

  // Nothing when both refer to the same object; otherwise store, OnChanged, OnValueChanged.
  void UpdateValue(engine::Ref<engine::GameObject> value) {
    if (value.Get() == _template.Get()) return;
    _template = std::move(value);
    OnChanged(*this);
    OnValueChanged(_template.Get());
  }
  void SetInstance(const IAttribute* attribute) override {
    if (auto* other = dynamic_cast<const Self*>(attribute)) UpdateValue(other->_template);
  }
  std::shared_ptr<IAttribute> CopyInstance() const override { return std::make_shared<Self>(_template); }

 protected:
  engine::GameObject* Template() const { return _template.Get(); }

 private:
  engine::Ref<engine::GameObject> _template;
};
}  // namespace detail

class ColliderficationAttribute : public detail::TemplateAttribute<ColliderficationAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(ColliderficationAttribute)
  using TemplateAttribute::TemplateAttribute;
  engine::GameObject* ColliderPrefab() const { return Template(); }
};

class ObjectificationAttribute : public detail::TemplateAttribute<ObjectificationAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(ObjectificationAttribute)
  using TemplateAttribute::TemplateAttribute;
  engine::GameObject* ObjectPrefab() const { return Template(); }
};

}  // namespace ragduel::attributes
