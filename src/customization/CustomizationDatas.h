#pragma once
// The customization data records: authored attributables (an IdAttribute, a MeshAttribute for a
// shape or a MaterialAttribute for a colour, and MaleAttribute or FemaleAttribute for the sex the
// record belongs to, all under StaticsTag). None has fields of its own; each is the content type
// of its own name, authored as {"$type": "HairShapeCustomizationData", "_attributes": {...}}.
// NameCustomizationData is made at run time (the name being typed), never authored.
#include "attributes/Attributable.h"
#include "attributes/DataRecords.h"

namespace ragduel::customization {

#define RAGDUEL_CUSTOMIZATION_DATA(Class)                         \
  class Class : public attributes::AttributableSerializedData {   \
   public:                                                        \
    using AttributableSerializedData::AttributableSerializedData; \
  }

RAGDUEL_CUSTOMIZATION_DATA(BodyShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(FaceShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(FacialHairShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(FacialHairColorCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(FeetShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(HairShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(HairColorCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(HandsShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(LegsShapeCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(SkinColorCustomizationData);
RAGDUEL_CUSTOMIZATION_DATA(SexCustomizationData);
#undef RAGDUEL_CUSTOMIZATION_DATA

class NameCustomizationData : public attributes::StringData {};

}  // namespace ragduel::customization
