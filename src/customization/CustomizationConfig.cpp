/*
 * Teaches the content reader how to build customization records, mesh and material attributes, and
 * the config that holds them. Each type is registered under the name that content uses for it, so
 * RegisterCustomizationContent has to run before a config is loaded. Problems are reported through
 * the reader, and a reader function stops early once a field has failed.
 */
#include "customization/CustomizationConfig.h"

#include <string>

#include "attributes/CustomizationAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "customization/DataCatalogue.h"
#include "engine/json/ContentTypes.h"
#include "engine/render/ProceduralMeshes.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::customization {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;

// The record types share one layout, a single attribute list, so only the registered name and the
// C++ type tell them apart.
template <class T>
void Record(const char* name) {
  ContentTypes::Register<T, attributes::AttributableSerializedData, attributes::SerializedData>(
      name, [](ContentReader& r, T& data) { r.Field("_attributes", data.Attributes()); });
}

// A default list must hold the sex attribute it is filed under, or a saved list of that sex
// could not be rebuilt from it.
void CheckDefaultLists(ContentReader& r, const CustomizationConfig::DefaultAttributes& defaults) {
  // The loop below would accept an empty map without complaint, so it is refused here.
  if (defaults.empty())
    return r.Fail("_customizationDefaultAttributes: expected at least one sex attribute with its default list");
  for (const auto& [sex, list] : defaults) {
    const std::string name = ContentTypes::NameOf(typeid(*sex));
    // Accepts a key of any class derived from SexAttribute, while the list check below compares
    // exact classes.
    if (!dynamic_cast<attributes::SexAttribute*>(sex.get()))
      return r.Fail("_customizationDefaultAttributes." + name +
                    ": expected a sex attribute (MaleAttribute or FemaleAttribute)");
    bool holdsItself = false;
    // A list filed under MaleAttribute that holds only a FemaleAttribute fails here. Null entries
    // are skipped before typeid dereferences them.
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

  // A mesh is named as a procedural shape ("proc:dome(0.13,0.5)"); a material by its name and
  // its colour ("_color": [r, g, b]). A name that resolves to nothing fails the load there.
  ContentTypes::Register<attributes::MeshAttribute, attributes::IAttribute>(
      "MeshAttribute", [](ContentReader& r, attributes::MeshAttribute& attribute) {
        std::string name;
        r.Field("_value", name);
        // Stops before the lookup, so an unreadable name is not reported a second time as an
        // unknown mesh.
        if (r.Failed()) return;
        auto mesh = engine::render::ProceduralMeshes::Find(name);
        if (!mesh)
          return r.Within("_value", r.Node()["_value"],
                          [&] { r.Expected("a procedural mesh name (" + mesh.ErrorMessage() + ")"); });
        // The attribute already exists when this runs, so the mesh is wrapped in a temporary one
        // and its value is taken over through SetInstance.
        const attributes::MeshAttribute named(mesh.Value());
        attribute.SetInstance(&named);
      });
  ContentTypes::Register<attributes::MaterialAttribute, attributes::IAttribute>(
      "MaterialAttribute", [](ContentReader& r, attributes::MaterialAttribute& attribute) {
        std::string name;
        // Starts as white. Only three components are read and alpha is fixed at 1, so [0.5, 0.25,
        // 0] becomes the colour (0.5, 0.25, 0, 1).
        engine::Vec3 rgb{1.0f};
        r.Field("_value", name);
        r.Field("_color", rgb);
        if (r.Failed()) return;
        // Each read creates a new Material, so two attributes with the same name and colour do not
        // share one.
        const attributes::MaterialAttribute named(
            std::make_shared<engine::render::Material>(name, engine::render::Color{rgb.x, rgb.y, rgb.z, 1.0f}));
        attribute.SetInstance(&named);
      });

  ContentTypes::Register<CustomizationConfig>("CustomizationConfig", [](ContentReader& r, CustomizationConfig& config) {
    r.Field("_customizationDatabaseKey", config._customizationDatabaseKey);
    r.Field("_customizationAttributableKey", config._customizationAttributableKey);
    r.Field("_customizationTag", config._customizationTag);
    // The default lists are read into a local map keyed by attribute type, and its entries are
    // moved into the config only after all fields have been read.
    engine::json::TypeKeyedMap<attributes::IAttribute, CustomizationConfig::AttributeList> defaults;
    r.Field("_customizationDefaultAttributes", defaults);
    r.Field("_customizationDatas", config._customizationDatas);
    // On a failed read the default lists in the config stay untouched, but the fields read
    // directly into it may already have changed.
    if (r.Failed()) return;
    config._customizationDefaultAttributes = std::move(defaults.entries);
    // Works on the config's own copy, as the local map has been moved from.
    CheckDefaultLists(r, config._customizationDefaultAttributes);
    // Also runs when the default lists were refused, since the check above returns nothing to stop
    // on.
    DataCatalogue::CheckUniqueIds(r, "_customizationDatas", config._customizationDatas);
  });
  return true;
}

}  // namespace ragduel::customization
