/*
 * Registers the attributes that refer to shared objects or components; their behaviour is in the
 * header's templates.
 */
#include "attributes/ReferenceAttributes.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(ContainerAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(MaterialAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(MeshAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SpriteAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(MeshFilterAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(RendererAttribute, "Implementations.Fundamentals");
// Equality is inherited from RendererAttribute, so this class and a plain RendererAttribute equal
// each other.
RAGDUEL_REGISTER_CLASS(SkinnedMeshRendererAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
