/*
 * Checks the authored equipment catalogue and the error texts given for faulty ones. The first
 * test loads equipment.json and items.json from the source tree, joins the two through the item
 * ids and counts the pieces per class. The parameterised test works the other way round: it builds
 * a config text in memory around one faulty part and compares the whole error message.
 */
#include <gtest/gtest.h>

#include <map>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/ItemAttributes.h"
#include "attributes/Tags.h"
#include "customization/DataCatalogue.h"
#include "economy/ItemsConfig.h"
#include "economy/PriceAttribute.h"
#include "engine/json/Json.h"
#include "equipment/EquipmentsConfig.h"

namespace ragduel::equipment {
namespace {

using namespace attributes;

// The shop's catalogue: three pieces of every garment slot and weapon class, each owning an item
// of the items catalogue, with a level, a price and a weight; weapons attack, garments defend.
TEST(EquipmentsContentTest, EveryClassHasThreePricedPiecesWhoseItemsExist) {
  engine::json::ContentLoader loader(std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content");
  auto config = loader.Load<EquipmentsConfig>("equipment.json");
  ASSERT_TRUE(config) << config.ErrorMessage();
  auto items = loader.Load<economy::ItemsConfig>("items.json");
  ASSERT_TRUE(items) << items.ErrorMessage();
  customization::DataCatalogue itemIds;
  itemIds.Add(items.Value().ItemsDatas());

  std::map<std::string, int> perClass;
  customization::DataCatalogue catalogue;
  catalogue.Add(config.Value().EquipmentsDatas());
  for (const auto& [id, data] : catalogue.Records()) {
    // The class is the id up to its last underscore, so "sword_two_handed_01" counts under
    // "sword_two_handed" and not under "sword".
    ++perClass[id.substr(0, id.rfind('_'))];
    auto item = data->GetAttribute<StaticsTag, ItemAttribute>();
    // Fatal, because the next line reads the item's value.
    ASSERT_TRUE(item) << id;
    EXPECT_TRUE(itemIds.Find(item->Value())) << id;
    EXPECT_TRUE((data->ContainAttribute<StaticsTag, economy::PriceAttribute>())) << id;
    EXPECT_TRUE((data->ContainAttribute<StaticsTag, WeightAttribute>())) << id;
    const bool weapon = dynamic_cast<WeaponData*>(data.get()) != nullptr;
    EXPECT_EQ(weapon, (data->ContainAttribute<StaticsTag, AttackAttribute>())) << id;
    // Both sides are compared as booleans, so a missing defence and a surplus one fail alike. A
    // shield must defend even when it also counts as a weapon; other weapons must not.
    EXPECT_EQ(!weapon || dynamic_cast<ShieldData*>(data.get()),
              (data->ContainAttribute<StaticsTag, DefenseAttribute>()))
        << id;
  }
  // The whole map is compared: a missing class, a fourth piece or an id with an unexpected prefix
  // each breaks the equality.
  EXPECT_EQ(perClass, (std::map<std::string, int>{{"armor", 3},
                                                  {"axe", 3},
                                                  {"boots", 3},
                                                  {"dagger", 3},
                                                  {"gloves", 3},
                                                  {"hammer", 3},
                                                  {"helmet", 3},
                                                  {"mace", 3},
                                                  {"pants", 3},
                                                  {"shield", 3},
                                                  {"spear", 3},
                                                  {"sword", 3},
                                                  {"sword_two_handed", 3}}));
  // The ids viewed by default must name pieces of this catalogue.
  for (const auto& id : config.Value().EquipmentsDefaultViewedIds()) EXPECT_TRUE(catalogue.Find(id)) << id;
}

// `defaults` and `datas` are JSON arrays pasted unchanged into the config text. `error` is the
// message after the file name and "(root): ".
struct BadConfig {
  const char* name;
  const char* defaults;
  const char* datas;
  const char* error;
};

class EquipmentsConfigErrorTest : public ::testing::TestWithParam<BadConfig> {};

TEST_P(EquipmentsConfigErrorTest, NamesThePlaceAndWhatWasExpected) {
  // The surrounding keys are the same for every case, so the difference between cases comes from
  // the two pasted arrays alone.
  const std::string text =
      std::string(R"({"_equipmentsAttributesDatabaseKey": "E", "_equipmentsViewedIdsDatabaseKey": "V",
      "_equipmentsAttributableKey": "P", "_equipmentsTag": {"$type": "EquipmentsTag"}, "_equipmentsDefaultViewedIds": [],
      "_equipmentsDefaultAttributes": )") +
      GetParam().defaults + R"(, "_equipmentsDatas": )" + GetParam().datas + "}";
  // The text is read from memory; the path given here is the one the error message must start
  // with.
  auto config = engine::json::ReadContent<EquipmentsConfig>(text, "content/equipment.json");
  ASSERT_FALSE(config);
  EXPECT_EQ(config.ErrorMessage(), std::string("content/equipment.json: (root): ") + GetParam().error);
}

// SlotTwice must name both places: the repeat at index 1 and the first use at index 0. NoLevel
// gives a piece an id but no level. The case names become test names, so they must be unique and
// purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquipmentsConfigErrorTest,
    ::testing::Values(
        BadConfig{"NotEquipment", R"([{"$type": "HairAttribute"}])", "[]",
                  "_equipmentsDefaultAttributes[0]: expected an equipment attribute (HelmetAttribute, ..., "
                  "RightWeaponAttribute)"},
        BadConfig{
            "SlotTwice", R"([{"$type": "HelmetAttribute"}, {"$type": "HelmetAttribute"}])", "[]",
            "_equipmentsDefaultAttributes[1]: a HelmetAttribute is already given at _equipmentsDefaultAttributes[0]"},
        BadConfig{
            "NoLevel", "[]",
            R"([{"$type": "SwordData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "sword_01"}]}}])",
            "_equipmentsDatas[0]: expected a LevelAttribute under StaticsTag"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::equipment
