/*
 * Checks the character customization data from two sides. The first test loads the real
 * content/customization.json, fills a catalogue from its records, resolves each default choice
 * through that catalogue, and then walks the records to see that what should be drawn has a mesh
 * or a colour. The second feeds small broken configurations to the same type as text and compares
 * the whole error message, so the wording and the path to the faulty place are fixed by these
 * tests. A change to the content or to a message has to be matched here.
 */
#include <gtest/gtest.h>

#include "attributes/CustomizationAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/Tags.h"
#include "customization/CustomizationConfig.h"
#include "customization/DataCatalogue.h"
#include "engine/json/Json.h"

namespace ragduel::customization {
namespace {

using namespace attributes;

// Every default choice names a record of the catalogue that belongs to the same sex, and every
// shape record carries a mesh and every colour record a material: a typo in an id would leave a
// new fighter with a part the renderer cannot draw.
TEST(CustomizationContentTest, DefaultListsNameRecordsOfTheirOwnSex) {
  // The source directory is compiled in, so the test finds the content whatever folder it is run
  // from.
  engine::json::ContentLoader loader(std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content");
  auto config = loader.Load<CustomizationConfig>("customization.json");
  ASSERT_TRUE(config) << config.ErrorMessage();
  DataCatalogue catalogue;
  catalogue.Add(config.Value().CustomizationDatas());

  ASSERT_EQ(config.Value().CustomizationDefaultAttributes().size(), 2u);
  for (const auto& [sex, list] : config.Value().CustomizationDefaultAttributes()) {
    // Counted anew for each sex, so a choice missing from one list cannot be made up for by an
    // extra one in the other.
    int choices = 0;
    for (const auto& attribute : list) {
      auto* choice = dynamic_cast<const CustomizationAttribute*>(attribute.get());
      // The lists also hold attributes that are not choices, such as the sex attribute itself, and
      // these are passed over.
      if (!choice) continue;
      ++choices;
      auto record = catalogue.Find(choice->Id());
      // An assertion and not an expectation, because the record is dereferenced right below.
      ASSERT_TRUE(record) << choice->Id();
      bool sameSex = false;
      for (const auto& held : record->GetAttributes<StaticsTag, SexAttribute>())
        sameSex = sameSex || typeid(*held) == typeid(*sex);
      EXPECT_TRUE(sameSex) << choice->Id();
    }
    EXPECT_EQ(choices, 10);  // body, face, facial hair and its colour, feet, hair and its colour, hands, legs, skin
  }
  for (const auto& [id, record] : catalogue.Records()) {
    const bool shape = record->ContainAttribute<StaticsTag, MeshAttribute>();
    const bool colour = record->ContainAttribute<StaticsTag, MaterialAttribute>();
    // A shape resolves to a drawn mesh; "none" and "bald" records carry none (they clear the part).
    const bool empty = id.ends_with("_none") || id.ends_with("_bald");
    // An equality, so it fails both ways: a shape record that lacks its mesh, and a mesh on a
    // record that should have none. An id ending in "_bald" makes the right side false and so must
    // carry no mesh.
    EXPECT_EQ(shape, !empty && !colour && !dynamic_cast<SexCustomizationData*>(record.get())) << id;
    if (shape) {
      auto mesh = record->GetAttribute<StaticsTag, MeshAttribute>();
      ASSERT_TRUE(mesh->Value()) << id;
      EXPECT_GT(mesh->Value()->TriangleCount(), 0u) << id;
    }
    if (colour) {
      auto material = record->GetAttribute<StaticsTag, MaterialAttribute>();
      ASSERT_TRUE(material->Value()) << id;
      const engine::render::Color color = material->Value()->GetColor();
      // Pure white is taken as a colour nobody set; a record fails only if all three channels are
      // exactly 1.
      EXPECT_FALSE(color.r == 1.0f && color.g == 1.0f && color.b == 1.0f) << id << ": an authored colour";
    }
  }
}

struct BadConfig {
  const char* name;
  // This and the next field are JSON fragments pasted into an otherwise complete document, so the
  // error can only come from them.
  const char* defaults;
  const char* datas;
  const char* error;
};

class CustomizationConfigErrorTest : public ::testing::TestWithParam<BadConfig> {};

TEST_P(CustomizationConfigErrorTest, NamesThePlaceAndWhatWasExpected) {
  const std::string text = std::string(R"({"_customizationDatabaseKey": "C", "_customizationAttributableKey": "P",
      "_customizationTag": {"$type": "CustomizationTag"}, "_customizationDefaultAttributes": )") +
                           GetParam().defaults + R"(, "_customizationDatas": )" + GetParam().datas + "}";
  // The text is passed in directly; the path serves as the label that begins each expected
  // message.
  auto config = engine::json::ReadContent<CustomizationConfig>(text, "content/customization.json");
  ASSERT_FALSE(config);
  EXPECT_EQ(config.ErrorMessage(), GetParam().error);
}

// Messages with "(root)" come from rules about the configuration as a whole, the others name the
// exact member that could not be read. In RepeatedId, record 2 clashes with record 0 although
// their types differ, so ids are shared by all kinds of records; the record between them has no id
// and is no clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomizationConfigErrorTest,
    ::testing::Values(
        BadConfig{"NoDefaults", "{}", "[]",
                  "content/customization.json: (root): _customizationDefaultAttributes: expected at least one sex "
                  "attribute with its default list"},
        BadConfig{"NotASex", R"({"HairAttribute": [{"$type": "HairAttribute"}]})", "[]",
                  "content/customization.json: (root): _customizationDefaultAttributes.HairAttribute: expected a sex "
                  "attribute (MaleAttribute or FemaleAttribute)"},
        BadConfig{"ListWithoutItsSex", R"({"FemaleAttribute": [{"$type": "MaleAttribute"}]})", "[]",
                  "content/customization.json: (root): _customizationDefaultAttributes.FemaleAttribute: expected the "
                  "list to hold a FemaleAttribute"},
        BadConfig{
            "RepeatedId", R"({"MaleAttribute": [{"$type": "MaleAttribute"}]})",
            R"([{"$type": "HairShapeCustomizationData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "h"}]}},
                      {"$type": "SexCustomizationData", "_attributes": {}},
                      {"$type": "HairColorCustomizationData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "h"}]}}])",
            "content/customization.json: (root): _customizationDatas[2]: id \"h\" is already used by "
            "_customizationDatas[0]"},
        BadConfig{"UnknownMesh", R"({"MaleAttribute": [{"$type": "MaleAttribute"}]})",
                  R"([{"$type": "HairShapeCustomizationData", "_attributes": {"StaticsTag": [{"$type": "MeshAttribute", "_value": "proc:male_hair_short"}]}}])",
                  "content/customization.json: _customizationDatas[0]._attributes.StaticsTag[0]._value: expected a "
                  "procedural mesh name (proc:male_hair_short: unknown shape \"male_hair_short\"), got "
                  "\"proc:male_hair_short\""},
        BadConfig{"MaterialWithoutColour", R"({"MaleAttribute": [{"$type": "MaleAttribute"}]})",
                  R"([{"$type": "SkinColorCustomizationData", "_attributes": {"StaticsTag": [{"$type": "MaterialAttribute", "_value": "skin_light"}]}}])",
                  "content/customization.json: _customizationDatas[0]._attributes.StaticsTag[0]: missing required "
                  "member \"_color\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::customization
