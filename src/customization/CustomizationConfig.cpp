#include "customization/CustomizationConfig.h"

#include <string>

#include "attributes/CustomizationAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "customization/DataCatalogue.h"
#include "engine/json/ContentTypes.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::customization {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;

template <class T>
void Record(const char* name) {
  ContentTypes::Register<T, attributes::AttributableSerializedData, attributes::SerializedData>(
      name, [](ContentReader& r, T& data) { r.Field("_attributes", data.Attributes()); });
}

// A default list must hold the sex attribute it is filed under, or a saved list of that sex
// could not be rebuilt from it.
void CheckDefaultLists(ContentReader& r, const CustomizationConfig::DefaultAttributes& defaults) {
  if (defaults.empty())
    return r.Fail("_customizationDefaultAttributes: expected at least one sex attribute with its default list");
  for (const auto& [sex, list] : defaults) {
    const std::string name = ContentTypes::NameOf(typeid(*sex));
    if (!dynamic_cast<attributes::SexAttribute*>(sex.get()))
      return r.Fail("_customizationDefaultAttributes." + name +
                    ": expected a sex attribute (MaleAttribute or FemaleAttribute)");
    bool holdsItself = false;
    for (const auto& attribute : list) holdsItself = holdsItself || (attribute && typeid(*attribute) == typeid(*sex));
    if (!holdsItself)
      return r.Fail("_customizationDefaultAttributes." + name + ": expected the list to hold a " + name);
  }
}

}  // namespace

bool RegisterCustomizationContent() {
  Record<BodyShapeCustomizationData>("BodyShapeCustomizationData");
  Record<FaceShapeCustomizationData>("FaceShapeCustomizationData");
  Record<FacialHairShapeCustomizationData>("FacialHairShapeCustomizationData");
  Record<FacialHairColorCustomizationData>("FacialHairColorCustomizationData");
  Record<FeetShapeCustomizationData>("FeetShapeCustomizationData");
  Record<HairShapeCustomizationData>("HairShapeCustomizationData");
  Record<HairColorCustomizationData>("HairColorCustomizationData");
  Record<HandsShapeCustomizationData>("HandsShapeCustomizationData");
  Record<LegsShapeCustomizationData>("LegsShapeCustomizationData");
  Record<SkinColorCustomizationData>("SkinColorCustomizationData");
  Record<SexCustomizationData>("SexCustomizationData");

  // Named references: the renderer resolves "proc:..." names to procedural meshes and materials.
  ContentTypes::Register<attributes::MeshAttribute, attributes::IAttribute>(
      "MeshAttribute", [](ContentReader& r, attributes::MeshAttribute& attribute) {
        std::string name;
        r.Field("_value", name);
        auto mesh = std::make_shared<engine::render::Mesh>();
        mesh->name = name;
        const attributes::MeshAttribute named(std::move(mesh));
        attribute.SetInstance(&named);
      });
  ContentTypes::Register<attributes::MaterialAttribute, attributes::IAttribute>(
      "MaterialAttribute", [](ContentReader& r, attributes::MaterialAttribute& attribute) {
        std::string name;
        r.Field("_value", name);
        const attributes::MaterialAttribute named(std::make_shared<engine::render::Material>(name));
        attribute.SetInstance(&named);
      });

  ContentTypes::Register<CustomizationConfig>("CustomizationConfig", [](ContentReader& r, CustomizationConfig& config) {
    r.Field("_customizationDatabaseKey", config._customizationDatabaseKey);
    r.Field("_customizationAttributableKey", config._customizationAttributableKey);
    r.Field("_customizationTag", config._customizationTag);
    engine::json::TypeKeyedMap<attributes::IAttribute, CustomizationConfig::AttributeList> defaults;
    r.Field("_customizationDefaultAttributes", defaults);
    r.Field("_customizationDatas", config._customizationDatas);
    if (r.Failed()) return;
    config._customizationDefaultAttributes = std::move(defaults.entries);
    CheckDefaultLists(r, config._customizationDefaultAttributes);
    DataCatalogue::CheckUniqueIds(r, "_customizationDatas", config._customizationDatas);
  });
  return true;
}

}  // namespace ragduel::customization
