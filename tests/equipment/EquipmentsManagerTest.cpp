/*
 * Tests the equipment manager inside a real container, with its saves in a temporary directory.
 * StartScope installs the managers it depends on and then the equipment manager, built from the
 * small catalogue below. The tests change levels, purchases or a fighter's slots and compare the
 * pieces' statuses, written as short texts, with the values in the database. Saved values have to
 * be seeded before StartScope, because the manager takes them in while the scope starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "attributes/EquipmentAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "economy/InventoryManagerInstaller.h"
#include "economy/ItemsManagerInstaller.h"
#include "engine/di/Container.h"
#include "engine/json/Json.h"
#include "equipment/EquipmentsManager.h"
#include "equipment/EquipmentsManagerInstaller.h"
#include "persistence/SavedState.h"
#include "levels/LevelsManager.h"
#include "levels/LevelsManagerInstaller.h"
#include "levels/ProgressionManagerInstaller.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManagerInstaller.h"
#include "support/Fixtures.h"

namespace ragduel::equipment {
namespace {

using namespace attributes;

// Both bases are needed: the fixture adds it to an object as a component, and the manager receives
// it as the holder of the equipment slots.
class Fighter : public engine::Component, public AttributableContainer {};

// Five pieces over three required levels; the player starts owning sword_01 (content/inventory.json).
constexpr const char* SmallConfig = R"({
  "_equipmentsAttributesDatabaseKey": "Equipments", "_equipmentsViewedIdsDatabaseKey": "EquipmentsViewedIds",
  "_equipmentsAttributableKey": "Player", "_equipmentsTag": {"$type": "EquipmentsTag"},
  "_equipmentsDefaultAttributes": [{"$type": "HelmetAttribute", "_value": ""}, {"$type": "LeftWeaponAttribute", "_value": ""},
                                   {"$type": "RightWeaponAttribute", "_value": "sword_01"}],
  "_equipmentsDefaultViewedIds": ["sword_01"],
  "_equipmentsDatas": [
    {"$type": "SwordData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "sword_01"},
      {"$type": "ItemAttribute", "_value": "sword_01"}, {"$type": "LevelAttribute", "_value": 1}]}},
    {"$type": "SwordData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "sword_02"},
      {"$type": "ItemAttribute", "_value": "sword_02"}, {"$type": "LevelAttribute", "_value": 3}]}},
    {"$type": "HelmetData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "helmet_01"},
      {"$type": "ItemAttribute", "_value": "helmet_01"}, {"$type": "LevelAttribute", "_value": 1}]}},
    {"$type": "HelmetData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "helmet_02"},
      {"$type": "ItemAttribute", "_value": "helmet_02"}, {"$type": "LevelAttribute", "_value": 3}]}},
    {"$type": "AxeData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "axe_03"},
      {"$type": "ItemAttribute", "_value": "axe_03"}, {"$type": "LevelAttribute", "_value": 4}]}}
  ]})";

// Levels, items and the inventory come from the shipped content, while the pieces come from
// SmallConfig. The ids in SmallConfig therefore rely on the shipped item catalogue.
template <class Config>
std::shared_ptr<Config> FromContent(const char* file) {
  engine::json::ContentLoader loader(std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content");
  auto config = loader.Load<Config>(file);
  // The function returns a value, so a fatal test assertion cannot be used here.
  RAGDUEL_ASSERT(config, "the authored content must load");
  return std::make_shared<Config>(std::move(config).Value());
}

// Binary mode keeps line endings as stored, so the result can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The base for all tests here. Statuses and saves are read through small text helpers, so that a
// failed comparison prints the whole state at once.
class EquipmentsManagerTest : public testing::AppFixture {
 protected:
  // The game scope's part that the equipment manager stands on, in the authored order.
  void StartScope() {
    // The previous container goes first, so two scopes never work on the same directory together.
    container.reset();
    // Parsed before anything is installed, so a mistake in SmallConfig stops the test with the
    // reader's own message. The value is moved out when the equipment installer takes it.
    auto config = engine::json::ReadContent<EquipmentsConfig>(SmallConfig, "test");
    ASSERT_TRUE(config) << config.ErrorMessage();
    engine::di::ContainerBuilder builder;
    // Points the database at the temporary directory, so tests neither see nor change real saves.
    builder.RegisterInstance(std::make_shared<engine::DataDirectory>(engine::DataDirectory{temporary.Path()}));
    persistence::DatabaseManagerInstaller().Install(builder);
    persistence::DataManagerInstaller().Install(builder);
    levels::LevelsManagerInstaller(FromContent<levels::LevelsConfig>("levels.json")).Install(builder);
    levels::ProgressionManagerInstaller().Install(builder);
    economy::ItemsManagerInstaller(FromContent<economy::ItemsConfig>("items.json")).Install(builder);
    economy::InventoryManagerInstaller(FromContent<economy::InventoryConfig>("inventory.json")).Install(builder);
    EquipmentsManagerInstaller(std::make_shared<EquipmentsConfig>(std::move(config).Value())).Install(builder);
    auto built = builder.Build();
    ASSERT_TRUE(built) << built.ErrorMessage();
    container = std::move(built).Value();
    manager = container->Resolve<EquipmentsManager>();
    database = container->Resolve<persistence::DatabaseManager>();
  }
  // Seeds a saved value before the scope starts.
  void Seed(std::string_view key, std::string text) {
    // Uses a short-lived database manager on the same directory. The scope's own manager is a
    // different object, so the value reaches it through the stored files.
    persistence::DatabaseManager(engine::DataDirectory{temporary.Path()}).Receive(key, std::move(text));
  }

  // "helmet_01: available new" — the statuses of one template, in a fixed order.
  std::string Statuses(const std::string& id) {
    // A piece with no status gives only its id and a colon, such as "axe_03:".
    auto data = manager->GetEquipmentsData(id);
    std::string text = id + ":";
    auto add = [&](bool present, const char* name) {
      if (present) text += std::string(" ") + name;
    };
    // Given an attribute, the container matches its exact class: the plain selected status only.
    add(data->ContainAttribute<DynamicsTag, SelectedStatusAttribute>(nullptr,
                                                                     std::make_shared<SelectedStatusAttribute>()),
        "selected");
    // From here on the type alone decides. A piece held in both hands gives both words, "left
    // right".
    add(data->ContainAttribute<DynamicsTag, LeftWeaponSelectedStatusAttribute>(), "left");
    add(data->ContainAttribute<DynamicsTag, RightWeaponSelectedStatusAttribute>(), "right");
    add(data->ContainAttribute<DynamicsTag, UnlockedStatusAttribute>(), "unlocked");
    add(data->ContainAttribute<DynamicsTag, AvailableStatusAttribute>(), "available");
    add(data->ContainAttribute<DynamicsTag, NoveltyStatusAttribute>(), "new");
    return text;
  }
  // Follows the manager's own order of pieces, which the tests expect to be that of SmallConfig.
  // Reordering the config means reordering the expected lists.
  std::vector<std::string> AllStatuses() {
    std::vector<std::string> all;
    for (const auto& [id, data] : manager->EquipmentsDatas()) all.push_back(Statuses(id));
    return all;
  }
  // A missing key gives a readable marker instead of a call to Provide for a value that is not
  // there.
  std::string Saved(std::string_view key) { return database->Contain(key) ? database->Provide(key) : "(nothing)"; }
  // An unreadable list becomes a single marker entry, so the comparison fails with a clear text.
  std::vector<std::string> SavedViewed() {
    auto list = SaveReader::Texts(database->Provide("EquipmentsViewedIds"), "test");
    return list ? list.Value() : std::vector<std::string>{"unreadable"};
  }
  // Steps the levels until the requested one is available, then lets the progression manager take
  // its increase. If the level is available already the loop does nothing, but the progression
  // call still runs.
  void RaisePlayerLevelTo(std::int32_t level) {
    auto levels = container->Resolve<levels::LevelsManager>();
    while (levels->AvailableLevel() < level) levels->IncreaseLevel(3);
    container->Resolve<levels::ProgressionManager>()->IncreaseLevel();
  }
  // The three slot types are those of SmallConfig's default attributes. They start empty; the
  // manager has to fill them.
  Fighter& ConnectFighter() {
    auto& fighter = Create("Fighter").AddComponent<Fighter>();
    AttributeList slots{std::make_shared<HelmetAttribute>(), std::make_shared<LeftWeaponAttribute>(),
                        std::make_shared<RightWeaponAttribute>()};
    // The slots go in before the fighter is announced, because the manager writes the worn ids
    // into them on connection. The tests read those ids right afterwards, without a tick.
    fighter.AddAttributes<EquipmentsTag, IAttribute>(&slots);
    // "Player" is the key SmallConfig gives as _equipmentsAttributableKey; under another key the
    // manager would not find the fighter.
    container->Resolve<persistence::DataManager>()->SetData<IAttributable>("Player", &fighter);
    return fighter;
  }
  template <class Slot>
  void Wear(Fighter& fighter, const std::string& id) {
    // Only the fighter's attribute changes. The manager is not called, so any effect on statuses
    // comes from its listening to the slot.
    fighter.GetAttribute<EquipmentsTag, Slot>()->SetValue(id);
  }

  // Declared before the container and the managers, so it is destroyed after them and the
  // directory outlives its users.
  engine::TemporaryDirectory temporary{"ragduel-equipment"};
  std::unique_ptr<engine::di::Container> container;
  std::shared_ptr<EquipmentsManager> manager;
  std::shared_ptr<persistence::DatabaseManager> database;
};

// With no saved values the defaults are written at once. sword_01 is worn and viewed, so it is not
// new; helmet_01 requires level 1 and is. The pieces requiring level 3 or 4 have no status yet.
TEST_F(EquipmentsManagerTest, FirstStartSavesTheDefaultsAndMarksEveryReachedUnwornPieceNew) {
  StartScope();
  // The save must match the manager's state as well as the literal defaults checked next.
  EXPECT_EQ(Saved("Equipments"), SaveWriter::Attributes(manager->EquipmentsAttributes()));
  EXPECT_EQ(Saved("Equipments"),
            SaveWriter::Attributes({std::make_shared<HelmetAttribute>(""), std::make_shared<LeftWeaponAttribute>(""),
                                    std::make_shared<RightWeaponAttribute>("sword_01")}));
  EXPECT_EQ(SavedViewed(), (std::vector<std::string>{"sword_01"}));
  EXPECT_EQ(AllStatuses(), (std::vector<std::string>{"sword_01: right unlocked available", "sword_02:",
                                                     "helmet_01: available new", "helmet_02:", "axe_03:"}));
  EXPECT_TRUE(manager->GetEquipmentsNoveltyStatus());
  EXPECT_FALSE(manager->IsNeedToDisplay());
}

TEST_F(EquipmentsManagerTest, LevelsAndPurchasesChangeStatusesAtOnce) {
  StartScope();
  // Level 3 reaches the pieces that require exactly 3, so sword_02 and helmet_02 become available
  // and new. axe_03 requires 4 and stays without a status.
  RaisePlayerLevelTo(3);
  EXPECT_EQ(AllStatuses(),
            (std::vector<std::string>{"sword_01: right unlocked available", "sword_02: available new",
                                      "helmet_01: available new", "helmet_02: available new", "axe_03:"}));
  container->Resolve<economy::InventoryManager>()->AddItem("helmet_02", 1);
  // Buying adds "unlocked" but leaves "new": the mark goes when the piece is worn, not when it is
  // paid for.
  EXPECT_EQ(Statuses("helmet_02"), "helmet_02: unlocked available new");
  // Owning is not reaching: a piece bought above the player level is unlocked, neither available nor new.
  container->Resolve<economy::InventoryManager>()->AddItem("axe_03", 1);
  EXPECT_EQ(Statuses("axe_03"), "axe_03: unlocked");
}

TEST_F(EquipmentsManagerTest, WearingOnTheFighterSelectsViewsOnceAndLeavesSavingToTheScreens) {
  StartScope();
  Fighter& fighter = ConnectFighter();
  EXPECT_EQ((fighter.GetAttribute<EquipmentsTag, RightWeaponAttribute>()->Value()), "sword_01");
  // Kept to show later that none of the changes in between was saved.
  const std::string savedEquipment = Saved("Equipments");

  // The same piece in the other hand as well: it gains "left" and keeps "right".
  Wear<LeftWeaponAttribute>(fighter, "sword_01");
  EXPECT_EQ(Statuses("sword_01"), "sword_01: left right unlocked available");

  Wear<HelmetAttribute>(fighter, "helmet_01");
  // Wearing removes "new" and adds "selected". The helmet was never bought, so "unlocked" stays
  // absent.
  EXPECT_EQ(Statuses("helmet_01"), "helmet_01: selected available");
  EXPECT_EQ(SavedViewed(), (std::vector<std::string>{"sword_01", "helmet_01"}));
  // Taken off and put on again, the helmet must not get a second entry among the viewed pieces.
  Wear<HelmetAttribute>(fighter, "");
  Wear<HelmetAttribute>(fighter, "helmet_01");
  EXPECT_EQ(SavedViewed(), (std::vector<std::string>{"sword_01", "helmet_01"}));
  EXPECT_EQ(Saved("Equipments"), savedEquipment);

  // The explicit call writes all three slots as they are now, including the left hand changed
  // earlier.
  manager->ReceiveEquipmentsAttributesToDatabase();
  EXPECT_EQ(Saved("Equipments"), SaveWriter::Attributes({std::make_shared<HelmetAttribute>("helmet_01"),
                                                         std::make_shared<LeftWeaponAttribute>("sword_01"),
                                                         std::make_shared<RightWeaponAttribute>("sword_01")}));

  // Another fighter replaces it: the first one's changes are no longer heard.
  Fighter& second = ConnectFighter();
  // The new fighter came with empty slots and receives what the manager holds, not what it
  // brought.
  EXPECT_EQ((second.GetAttribute<EquipmentsTag, HelmetAttribute>()->Value()), "helmet_01");
  // If the first fighter were still heard, this would move the selection from helmet_01 to
  // helmet_02.
  Wear<HelmetAttribute>(fighter, "helmet_02");
  EXPECT_EQ(Statuses("helmet_01"), "helmet_01: selected available");
}

TEST_F(EquipmentsManagerTest, ASavedStateKeepsTheDefaultSlotsAndAWornPieceIsNeverNew) {
  // The save has a slot the defaults lack (armor) and misses both hands. The manager is expected
  // to drop the armor, take the helmet from the save and keep the default hands.
  Seed("Equipments", SaveWriter::Attributes({std::make_shared<ArmorAttribute>("armor_01"),
                                             std::make_shared<HelmetAttribute>("helmet_01")}));
  // An empty list is a valid saved value and differs from a missing key, which would give the
  // default ["sword_01"].
  Seed("EquipmentsViewedIds", SaveWriter::Texts({}));
  StartScope();
  EXPECT_EQ(
      SaveWriter::Attributes(manager->EquipmentsAttributes()),
      SaveWriter::Attributes({std::make_shared<HelmetAttribute>("helmet_01"), std::make_shared<LeftWeaponAttribute>(""),
                              std::make_shared<RightWeaponAttribute>("sword_01")}));
  // Selected statuses come before the new ones: the worn pieces are viewed (and saved) first.
  EXPECT_EQ(Statuses("helmet_01"), "helmet_01: selected available");
  // The sword stands first as in the catalogue, although the helmet's slot comes first.
  EXPECT_EQ(SavedViewed(), (std::vector<std::string>{"sword_01", "helmet_01"}));
  // Loading does not rewrite the saved equipment: the armor that the manager left out is still in
  // the stored text.
  EXPECT_EQ(Saved("Equipments"), SaveWriter::Attributes({std::make_shared<ArmorAttribute>("armor_01"),
                                                         std::make_shared<HelmetAttribute>("helmet_01")}));
}

struct CorruptCase {
  const char* name;
  const char* key;
  // An owning string, because the cases build their texts with SaveWriter at run time.
  std::string text;
};

class EquipmentsCorruptSaveTest : public EquipmentsManagerTest, public ::testing::WithParamInterface<CorruptCase> {};

// One key is damaged per case and the other is simply missing, yet both must end with their
// defaults.
TEST_P(EquipmentsCorruptSaveTest, IsKeptAsideAndTheDefaultsAreWrittenAnew) {
  Seed(GetParam().key, GetParam().text);
  StartScope();
  const std::string key = GetParam().key;
  EXPECT_TRUE(log.Contains("Saved value \"" + key + "\" is unreadable (" + key + ".database"));
  // The copy set aside must hold exactly the seeded text, so nothing of the player's data is lost
  // when the default is written over the key.
  EXPECT_EQ(ReadFile(persistence::SavedState::CorruptPath(*database, key)), GetParam().text);
  EXPECT_EQ(Saved("Equipments"),
            SaveWriter::Attributes({std::make_shared<HelmetAttribute>(""), std::make_shared<LeftWeaponAttribute>(""),
                                    std::make_shared<RightWeaponAttribute>("sword_01")}));
  EXPECT_EQ(SavedViewed(), (std::vector<std::string>{"sword_01"}));
}

// The first text is cut after 40 characters. The others are complete saves of the wrong kind:
// texts where attributes are expected, attributes where texts are expected, and numbers in place
// of texts. Checking only that a save is well formed would let those three through.
INSTANTIATE_TEST_SUITE_P(
    Texts, EquipmentsCorruptSaveTest,
    ::testing::Values(
        CorruptCase{"AttributesCut", "Equipments",
                    SaveWriter::Attributes({std::make_shared<HelmetAttribute>("helmet_01")}).substr(0, 40)},
        CorruptCase{"AttributesAsTexts", "Equipments", SaveWriter::Texts({"helmet_01"})},
        CorruptCase{"TextsAsAttributes", "EquipmentsViewedIds",
                    SaveWriter::Attributes({std::make_shared<HelmetAttribute>("helmet_01")})},
        CorruptCase{"TextsOfNumbers", "EquipmentsViewedIds", SaveWriter::Integers({1, 2})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::equipment
