/*
 * Registers the classes of BodyPartAttributes.h with the class registry, all with the same second
 * string. The header only declares them, so a class added there needs its own line here.
 */
#include "attributes/BodyPartAttributes.h"

namespace ragduel::attributes {

// These three are bases with protected constructors, yet they are registered like the concrete
// classes.
RAGDUEL_REGISTER_CLASS(BodyPartShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(BodyPartColorAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SkinRendererAttribute, "Implementations.Fundamentals");
// None of these classes is listed in RegisterAuthoredAttributes, so being registered here does not
// make them content types that authored dictionaries can name.
RAGDUEL_REGISTER_CLASS(BodyShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FaceShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FacialHairShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FeetShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HairShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HandsShapeAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LegsShapeAttribute, "Implementations.Fundamentals");
// The renderer classes refer to scene renderers through engine::Ref, unlike the shapes, which
// share ownership of a mesh.
RAGDUEL_REGISTER_CLASS(BodyRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FaceRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FeetRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HandsRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LegsRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(BootsRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(GlovesRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HelmetRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(PantsRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HairRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FacialHairRendererAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ArmorRendererAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
