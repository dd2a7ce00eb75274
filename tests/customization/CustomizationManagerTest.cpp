/*
 * Checks how saved text and configured defaults become the current choices, how those choices
 * dress a fighter, and how changes to the fighter get back into the save. Data runs in a circle:
 * the manager reads the database when it starts, applies its list to the attributable provided
 * under "Player", and stores the list again when that fighter's attributes change. Tests push on
 * one point of the circle and compare the others as short class-and-id strings. The database and
 * config stay in place when a manager is replaced, so a second start within a test acts as a
 * restart. The parameterised suite at the end feeds damaged text through the same fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "attributes/CustomizationAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/Tags.h"
#include "customization/CustomizationManager.h"
#include "persistence/SavedState.h"
#include "support/Fixtures.h"

namespace ragduel::customization {
namespace {

using namespace attributes;
using AttributeList = std::vector<std::shared_ptr<IAttribute>>;

// A fighter as the data registry sees it: a scene object that is an attributable.
class Fighter : public engine::Component, public AttributableContainer {};

// The male set has no skin and the female set no face. That difference lets the tests see a class
// being dropped, added or left alone when the sex changes.
std::shared_ptr<CustomizationConfig> SmallConfig() {
  auto config = std::make_shared<CustomizationConfig>();
  // The two keys must match the strings the tests use: "Customization" in Saved() and Save(),
  // "Player" in the SetData calls.
  config->_customizationDatabaseKey = "Customization";
  config->_customizationAttributableKey = "Player";
  config->_customizationTag = std::make_shared<CustomizationTag>();
  // Order matters: the first entry is the one a first start takes. Each entry pairs a sex with its
  // full list, which contains that sex as well.
  config->_customizationDefaultAttributes = {
      {std::make_shared<MaleAttribute>(),
       {std::make_shared<MaleAttribute>(), std::make_shared<HairAttribute>("m_hair_1"),
        std::make_shared<FaceAttribute>("m_face_1")}},
      {std::make_shared<FemaleAttribute>(),
       {std::make_shared<FemaleAttribute>(), std::make_shared<HairAttribute>("f_hair_1"),
        std::make_shared<SkinAttribute>("f_skin_1")}},
  };
  return config;
}

// "MaleAttribute:,HairAttribute:m_hair_1,..." : classes and ids in order, for readable failures.
std::string Describe(const AttributeList& list) {
  std::string text;
  for (const auto& attribute : list) {
    if (!text.empty()) text += ",";
    // typeid on the dereferenced pointer gives the object's real class, although the list holds
    // plain IAttribute pointers. Only choices with an id add text after the colon, so a sex reads
    // "MaleAttribute:".
    text += ClassRegistry::Get(typeid(*attribute)).name + ":";
    if (auto* choice = dynamic_cast<const CustomizationAttribute*>(attribute.get())) text += choice->Id();
  }
  return text;
}

// Save() and Saved() go to the database directly, past the manager, so a test can prepare a save
// before StartManager() and check afterwards what was really stored.
class CustomizationManagerTest : public testing::AppFixture {
 protected:
  // Assigning the new manager destroys the previous one before Construct and Initialize run, so
  // two managers never work on the same database. Saved text must be in place before this call.
  void StartManager() {
    manager = std::make_unique<CustomizationManager>();
    manager->Construct(config, *database, data);
    manager->Initialize();
  }
  // A parse failure comes back as text, so a failed comparison shows the reader's message instead
  // of just an empty list.
  std::string Saved() {
    auto list = SaveReader::Attributes(database->Provide("Customization"), "test");
    return list ? Describe(list.Value()) : "unreadable: " + list.ErrorMessage();
  }
  void Save(const AttributeList& list) { database->Receive("Customization", SaveWriter::Attributes(list)); }
  // The attributes are put on before the fighter is provided to the manager, so a sex among them
  // is part of its starting look and not a switch. The list is taken by value because
  // AddAttributes wants a pointer to one.
  Fighter& MakeFighter(AttributeList attributes) {
    auto& fighter = Create("Fighter").AddComponent<Fighter>();
    fighter.AddAttributes<CustomizationTag, IAttribute>(&attributes);
    return fighter;
  }
  template <class T>
  std::shared_ptr<T> On(Fighter& fighter) {
    return fighter.GetAttribute<CustomizationTag, T>();
  }

  // Declaration order matters. The database is built from this directory's path, and members are
  // destroyed in reverse: first the manager, then the data and database it was given, and last the
  // directory.
  engine::TemporaryDirectory temporary{"ragduel-customization"};
  std::unique_ptr<persistence::DatabaseManager> database =
      std::make_unique<persistence::DatabaseManager>(engine::DataDirectory{temporary.Path()});
  persistence::DataManager data;
  std::shared_ptr<CustomizationConfig> config = SmallConfig();
  std::unique_ptr<CustomizationManager> manager;
};

TEST_F(CustomizationManagerTest, FirstStartSavesCopiesOfTheFirstDefaultsAndALaterStartReadsThem) {
  StartManager();
  EXPECT_TRUE(manager->IsNeedToDisplay());
  EXPECT_EQ(Describe(manager->CustomizationAttributes()),
            "MaleAttribute:,HairAttribute:m_hair_1,FaceAttribute:m_face_1");
  EXPECT_EQ(Saved(), "MaleAttribute:,HairAttribute:m_hair_1,FaceAttribute:m_face_1");
  // Copies: a choice changing must not change the authored defaults.
  EXPECT_NE(manager->CustomizationAttributes()[1], config->CustomizationDefaultAttributes()[0].second[1]);

  // Same database, new manager: the list now comes from the save written by the first start, so
  // nothing asks for the screen any more.
  StartManager();
  EXPECT_FALSE(manager->IsNeedToDisplay());
  EXPECT_EQ(Describe(manager->CustomizationAttributes()),
            "MaleAttribute:,HairAttribute:m_hair_1,FaceAttribute:m_face_1");
  // Finding no save at all on the first start is normal and must not be logged as an error.
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(CustomizationManagerTest, ASavedListStartsFromItsSexDefaultsAndDropsClassesTheyLack) {
  // The sex stands last on purpose: it selects the defaults wherever it is in the list.
  Save({std::make_shared<HairAttribute>("f_hair_2"), std::make_shared<FaceAttribute>("m_face_9"),
        std::make_shared<FemaleAttribute>()});
  StartManager();
  // The female defaults give order and classes. The saved f_hair_2 replaces f_hair_1, the saved
  // face has no place there and is dropped, and the skin missing from the save stays f_skin_1.
  EXPECT_EQ(Describe(manager->CustomizationAttributes()),
            "FemaleAttribute:,HairAttribute:f_hair_2,SkinAttribute:f_skin_1");
  // Nothing is written back on reading.
  EXPECT_EQ(Saved(), "HairAttribute:f_hair_2,FaceAttribute:m_face_9,FemaleAttribute:");
}

// No default list fits a saved list without a sex: the choices stay empty, nothing is written
// back, and the fighter keeps the look it has until a sex is added.
TEST_F(CustomizationManagerTest, ASavedListWithoutASexLeavesTheChoicesEmptyUntilASexIsAdded) {
  Save({std::make_shared<HairAttribute>("m_hair_2")});
  StartManager();
  // The flag depends on whether a save was there, not on whether it gave any choices.
  EXPECT_FALSE(manager->IsNeedToDisplay());
  EXPECT_TRUE(manager->CustomizationAttributes().empty());
  EXPECT_EQ(Saved(), "HairAttribute:m_hair_2");
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
  Fighter& fighter = MakeFighter({std::make_shared<HairAttribute>("own")});
  data.SetData<IAttributable>("Player", &fighter);
  EXPECT_EQ(On<HairAttribute>(fighter)->Id(), "own");

  // Adding a sex to the connected fighter fills the empty choices from that sex's defaults. The
  // earlier saved m_hair_2 is not brought back: hair becomes m_hair_1 and the save is overwritten.
  fighter.AddAttribute<CustomizationTag, IAttribute>(nullptr, std::make_shared<MaleAttribute>());
  EXPECT_EQ(On<HairAttribute>(fighter)->Id(), "m_hair_1");
  EXPECT_EQ(Saved(), "MaleAttribute:,HairAttribute:m_hair_1,FaceAttribute:m_face_1");
}

TEST_F(CustomizationManagerTest, TheConnectedFighterWearsTheChoicesAndItsChangesAreSavedAtOnce) {
  StartManager();
  Fighter& first = MakeFighter(
      {std::make_shared<MaleAttribute>(), std::make_shared<HairAttribute>(), std::make_shared<SkinAttribute>("kept")});
  data.SetData<IAttributable>("Player", &first);
  EXPECT_EQ(On<HairAttribute>(first)->Id(), "m_hair_1");
  EXPECT_EQ(On<SkinAttribute>(first)->Id(), "kept");  // no such choice: left alone

  const HairAttribute picked("m_hair_2");
  // Changes the fighter's own attribute in place, as opposed to adding one. The manager hears it
  // and stores the whole list, not just the hair.
  On<HairAttribute>(first)->SetInstance(&picked);
  EXPECT_EQ(Saved(), "MaleAttribute:,HairAttribute:m_hair_2,FaceAttribute:m_face_1");

  // Once another fighter is provided, the first one is no longer heard.
  Fighter& second = MakeFighter({std::make_shared<HairAttribute>()});
  data.SetData<IAttributable>("Player", &second);
  // The second fighter gets the current choice, m_hair_2, and not the default m_hair_1.
  EXPECT_EQ(On<HairAttribute>(second)->Id(), "m_hair_2");
  const HairAttribute ignored("m_hair_3");
  On<HairAttribute>(first)->SetInstance(&ignored);
  EXPECT_EQ(Saved(), "MaleAttribute:,HairAttribute:m_hair_2,FaceAttribute:m_face_1");
}

TEST_F(CustomizationManagerTest, AddingASexToTheFighterSwitchesToItsDefaultsAndKeepsSavingLaterChanges) {
  StartManager();
  Fighter& fighter = MakeFighter(
      {std::make_shared<MaleAttribute>(), std::make_shared<HairAttribute>(), std::make_shared<SkinAttribute>()});
  data.SetData<IAttributable>("Player", &fighter);

  // The male attribute is still on the fighter here; removing it is left to the switch.
  fighter.AddAttribute<CustomizationTag, IAttribute>(nullptr, std::make_shared<FemaleAttribute>());
  EXPECT_EQ(Describe(manager->CustomizationAttributes()),
            "FemaleAttribute:,HairAttribute:f_hair_1,SkinAttribute:f_skin_1");
  EXPECT_EQ(On<HairAttribute>(fighter)->Id(), "f_hair_1");
  // The male choices had no skin and left this attribute alone; the female ones do have it, so it
  // is filled now.
  EXPECT_EQ(On<SkinAttribute>(fighter)->Id(), "f_skin_1");
  EXPECT_EQ(On<MaleAttribute>(fighter), nullptr);  // one sex at a time
  EXPECT_NE(On<FemaleAttribute>(fighter), nullptr);
  // The switch itself is kept, and so is a choice made after it.
  EXPECT_EQ(Saved(), "FemaleAttribute:,HairAttribute:f_hair_1,SkinAttribute:f_skin_1");
  const HairAttribute picked("f_hair_3");
  // The switch replaced the whole list, so this change reaches the save only if the new choices
  // were connected to the fighter again.
  On<HairAttribute>(fighter)->SetInstance(&picked);
  EXPECT_EQ(Saved(), "FemaleAttribute:,HairAttribute:f_hair_3,SkinAttribute:f_skin_1");

  // Adding the sex the choices already have starts that sex over from its defaults.
  fighter.RemoveAttribute<CustomizationTag, FemaleAttribute>();
  fighter.AddAttribute<CustomizationTag, IAttribute>(nullptr, std::make_shared<FemaleAttribute>());
  EXPECT_EQ(Describe(manager->CustomizationAttributes()),
            "FemaleAttribute:,HairAttribute:f_hair_1,SkinAttribute:f_skin_1");
  EXPECT_EQ(On<HairAttribute>(fighter)->Id(), "f_hair_1");
  EXPECT_EQ(Saved(), "FemaleAttribute:,HairAttribute:f_hair_1,SkinAttribute:f_skin_1");
  On<HairAttribute>(fighter)->SetInstance(&picked);
  EXPECT_EQ(Saved(), "FemaleAttribute:,HairAttribute:f_hair_3,SkinAttribute:f_skin_1") << "still heard after it";

  // Any other attribute added is no switch.
  const std::string before = Describe(manager->CustomizationAttributes());
  // The female choices have no face, so the added one must neither join them nor start them over.
  fighter.AddAttribute<CustomizationTag, IAttribute>(nullptr, std::make_shared<FaceAttribute>("x"));
  EXPECT_EQ(Describe(manager->CustomizationAttributes()), before);
}

// Binary mode keeps the bytes as they are for an exact comparison. A file that cannot be opened
// reads as "", which then fails against the expected text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `name` also becomes the end of the generated test name, so it must be unique and made of letters
// and digits only.
struct CorruptCase {
  const char* name;
  std::string text;
  const char* reason;  // part of the logged line
};

class CustomizationCorruptSaveTest : public CustomizationManagerTest,
                                     public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CustomizationCorruptSaveTest, IsKeptAsideAndTheGameStartsFromTheDefaults) {
  // The damaged text is stored before any manager exists, so the manager meets it on its very
  // first read.
  database->Receive("Customization", GetParam().text);
  database->Flush();
  StartManager();

  EXPECT_TRUE(log.Contains("Saved value \"Customization\" is unreadable")) << GetParam().name;
  EXPECT_TRUE(log.Contains(GetParam().reason)) << GetParam().name;
  EXPECT_TRUE(log.Contains("kept as Customization.database.corrupt"));
  // The text set aside must equal the damaged input byte for byte, so nothing of the player's save
  // is lost when the defaults take its place.
  EXPECT_EQ(ReadFile(persistence::SavedState::CorruptPath(*database, "Customization")), GetParam().text);
  EXPECT_TRUE(manager->IsNeedToDisplay());
  EXPECT_EQ(Describe(manager->CustomizationAttributes()),
            "MaleAttribute:,HairAttribute:m_hair_1,FaceAttribute:m_face_1");
  EXPECT_EQ(Saved(), "MaleAttribute:,HairAttribute:m_hair_1,FaceAttribute:m_face_1");
}

// Three kinds of damage: a list cut off after 30 characters, a well-formed list whose element
// names a foreign class, and a valid list of texts where attributes are expected, even though its
// text is a known class name.
INSTANTIATE_TEST_SUITE_P(
    Texts, CustomizationCorruptSaveTest,
    ::testing::Values(CorruptCase{"Truncated",
                                  SaveWriter::Attributes({std::make_shared<MaleAttribute>()}).substr(0, 30),
                                  "Customization.database"},
                      CorruptCase{"ForeignTag",
                                  R"({"$type":")" + std::string(ListTags::Attributes) +
                                      R"(","$values":[{"$type":"System.Diagnostics.Process, System"}]})",
                                  "System.Diagnostics.Process"},
                      CorruptCase{"ListOfTexts", SaveWriter::Texts({"MaleAttribute"}), "Customization.database"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::customization
