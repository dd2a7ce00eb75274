/*
 * Builds a small class hierarchy in two layers. Three bases, for shape, colour and skin renderer,
 * fix the kind of value and can be constructed only by derived classes; a local macro then stamps
 * out the concrete shape and renderer classes. The concrete classes add no state, so the class
 * itself is what tells two attributes with the same kind of value apart.
 */
#pragma once
// Body part shapes (meshes), colours (materials) and renderers. Each class only narrows equality
// to its own class; values and copies follow their family (ReferenceAttributes.h): a shape copies
// as a plain MeshAttribute, a renderer attribute copies without a value.
#include <memory>
#include <utility>

#include "attributes/ReferenceAttributes.h"

namespace ragduel::attributes {

// The protected constructors keep this a base: code creates a named part such as
// FaceShapeAttribute, while code that handles every shape can work with this type.
class BodyPartShapeAttribute : public MeshAttribute {
 public:
  // Stated again in each class, because equality goes by the class named here.
  RAGDUEL_EQUAL_BY_CLASS(BodyPartShapeAttribute)

 protected:
  BodyPartShapeAttribute() = default;
  explicit BodyPartShapeAttribute(std::shared_ptr<engine::render::Mesh> value) : MeshAttribute(std::move(value)) {}
};

// The only base here from which this header derives no concrete class.
class BodyPartColorAttribute : public MaterialAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(BodyPartColorAttribute)

 protected:
  BodyPartColorAttribute() = default;
  explicit BodyPartColorAttribute(std::shared_ptr<engine::render::Material> value)
      : MaterialAttribute(std::move(value)) {}
};

// Groups the renderers of body parts and worn equipment, so they can be told from the hair
// renderers, which do not derive from it.
class SkinRendererAttribute : public SkinnedMeshRendererAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(SkinRendererAttribute)

 protected:
  SkinRendererAttribute() = default;
  explicit SkinRendererAttribute(engine::Ref<engine::render::SkinnedMeshRenderer> value)
      : SkinnedMeshRendererAttribute(std::move(value)) {}
};

// Class: the new class, equal by its own class; Base: its base. Constructed empty or with the
// base's authored value.
#define RAGDUEL_NARROWED_ATTRIBUTE(Class, Base)                         \
  class Class : public Base {                                           \
   public:                                                              \
    RAGDUEL_EQUAL_BY_CLASS(Class)                                       \
    Class() = default;                                                  \
    template <class Value>                                              \
    explicit Class(Value&& value) : Base(std::forward<Value>(value)) {} \
  }

// The macro's constructor forwards its argument to the protected constructor of the base, so a
// shape takes a shared mesh pointer. Being explicit, it does not turn a mesh into an attribute
// silently.
RAGDUEL_NARROWED_ATTRIBUTE(BodyShapeAttribute, BodyPartShapeAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(FaceShapeAttribute, BodyPartShapeAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(FacialHairShapeAttribute, BodyPartShapeAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(FeetShapeAttribute, BodyPartShapeAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(HairShapeAttribute, BodyPartShapeAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(HandsShapeAttribute, BodyPartShapeAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(LegsShapeAttribute, BodyPartShapeAttribute);

// Here the forwarded argument is an engine::Ref to a SkinnedMeshRenderer.
RAGDUEL_NARROWED_ATTRIBUTE(BodyRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(FaceRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(FeetRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(HandsRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(LegsRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(BootsRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(GlovesRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(HelmetRendererAttribute, SkinRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(PantsRendererAttribute, SkinRendererAttribute);
// The two hair renderers skip SkinRendererAttribute, so a cast to that type fails for them but
// succeeds for the helmet or armor renderer.
RAGDUEL_NARROWED_ATTRIBUTE(HairRendererAttribute, SkinnedMeshRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(FacialHairRendererAttribute, SkinnedMeshRendererAttribute);
RAGDUEL_NARROWED_ATTRIBUTE(ArmorRendererAttribute, SkinRendererAttribute);

#undef RAGDUEL_NARROWED_ATTRIBUTE

}  // namespace ragduel::attributes
