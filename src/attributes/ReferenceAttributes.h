#pragma once
// Attributes whose value refers to something shared: a scene object, a material, a mesh, a
// sprite (the reference families), or a component of the scene object the attribute describes
// (MeshFilterAttribute, RendererAttribute, SkinnedMeshRendererAttribute).
//
// Reference families: SetInstance is the only write path. When the other attribute is of the
// family and does not denote the same object, its reference is taken, then OnChanged(this),
// OnValueChanged(Value). A destroyed scene object counts as none. Copies are of the family class.
// Component attributes: the value is authored only; SetInstance does nothing and a copy has no
// value. None of these values can be saved: the classes are registered, but save nothing.
#include <memory>

#include "attributes/Contracts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"

namespace ragduel::attributes {

namespace detail {
template <class T>
bool SameObject(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  return a.get() == b.get();
}
template <class T>
bool SameObject(const engine::Ref<T>& a, const engine::Ref<T>& b) {
  return a.Get() == b.Get();
}
}  // namespace detail

// The shared behaviour of one reference family; Family is the family's own class.
template <class Family, class Reference>
class ReferenceAttribute : public IAttribute {
 public:
  engine::Event<const Reference&> OnValueChanged;

  const Reference& Value() const { return _value; }

  void SetInstance(const IAttribute* attribute) override {
    auto* other = dynamic_cast<const Family*>(attribute);
    if (!other || detail::SameObject(_value, other->Value())) return;
    _value = other->Value();
    OnChanged(*this);
    OnValueChanged(_value);
  }
  std::shared_ptr<IAttribute> CopyInstance() const override {
    auto copy = std::make_shared<Family>();
    copy->SetInstance(this);
    return copy;
  }

 protected:
  ReferenceAttribute() = default;
  // Authored value, set without events.
  explicit ReferenceAttribute(Reference value) : _value(std::move(value)) {}

 private:
  Reference _value;
};

class ContainerAttribute : public ReferenceAttribute<ContainerAttribute, engine::Ref<engine::GameObject>> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(ContainerAttribute)
  ContainerAttribute() = default;
  explicit ContainerAttribute(engine::Ref<engine::GameObject> value) : ReferenceAttribute(std::move(value)) {}
};

class MaterialAttribute : public ReferenceAttribute<MaterialAttribute, std::shared_ptr<engine::render::Material>> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(MaterialAttribute)
  MaterialAttribute() = default;
  explicit MaterialAttribute(std::shared_ptr<engine::render::Material> value) : ReferenceAttribute(std::move(value)) {}
};

class MeshAttribute : public ReferenceAttribute<MeshAttribute, std::shared_ptr<engine::render::Mesh>> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(MeshAttribute)
  MeshAttribute() = default;
  explicit MeshAttribute(std::shared_ptr<engine::render::Mesh> value) : ReferenceAttribute(std::move(value)) {}
};

class SpriteAttribute : public ReferenceAttribute<SpriteAttribute, std::shared_ptr<engine::render::Sprite>> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(SpriteAttribute)
  SpriteAttribute() = default;
  explicit SpriteAttribute(std::shared_ptr<engine::render::Sprite> value) : ReferenceAttribute(std::move(value)) {}
};

// The shared behaviour of the component attributes; Family is the attribute's own class.
template <class Family, class Target>
class ComponentAttribute : public IAttribute {
 public:
  // None when unset or destroyed.
  Target* Value() const { return _value.Get(); }

  void SetInstance(const IAttribute*) override {}
  std::shared_ptr<IAttribute> CopyInstance() const override { return std::make_shared<Family>(); }

 protected:
  ComponentAttribute() = default;
  explicit ComponentAttribute(engine::Ref<Target> value) : _value(std::move(value)) {}

 private:
  engine::Ref<Target> _value;
};

class MeshFilterAttribute : public ComponentAttribute<MeshFilterAttribute, engine::render::MeshFilter> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(MeshFilterAttribute)
  MeshFilterAttribute() = default;
  explicit MeshFilterAttribute(engine::Ref<engine::render::MeshFilter> value) : ComponentAttribute(std::move(value)) {}
};

class RendererAttribute : public ComponentAttribute<RendererAttribute, engine::render::Renderer> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(RendererAttribute)
  RendererAttribute() = default;
  explicit RendererAttribute(engine::Ref<engine::render::Renderer> value) : ComponentAttribute(std::move(value)) {}
};

// A RendererAttribute whose renderer is skinned; copies are plain RendererAttributes.
class SkinnedMeshRendererAttribute : public RendererAttribute {
 public:
  SkinnedMeshRendererAttribute() = default;
  explicit SkinnedMeshRendererAttribute(engine::Ref<engine::render::SkinnedMeshRenderer> value)
      : RendererAttribute(engine::Ref<engine::render::Renderer>(value)) {}

  engine::render::SkinnedMeshRenderer* SkinnedRenderer() const {
    return dynamic_cast<engine::render::SkinnedMeshRenderer*>(Value());
  }
};

}  // namespace ragduel::attributes
