#include <gtest/gtest.h>

#include <string>

#include "attributes/SaveFormat.h"
#include "levels/LevelsManager.h"
#include "levels/ProgressionManager.h"
#include "levels/SavedStateFixture.h"

namespace ragduel::levels {
namespace {

struct CorruptCase {
  const char* name;
  const char* key;
  std::string text;
};

class CorruptSaveTest : public testing::SavedStateFixture, public ::testing::WithParamInterface<CorruptCase> {};

// An unreadable value is set aside as <key>.database.corrupt (replacing an older one), logged with
// its key, and the managers start exactly as on a first start, writing their defaults.
TEST_P(CorruptSaveTest, SetsTheValueAsideAndStartsFromDefaults) {
  const auto& c = GetParam();
  const std::string file = std::string(c.key) + ".database";
  Leave(file, c.text);
  Leave(file + ".corrupt", "an older unreadable value");

  auto config = std::make_shared<LevelsConfig>("Levels", "LevelsParameters", LevelsDatas{}, LevelsDatas{});
  auto levels = std::make_shared<LevelsManager>();
  levels->Construct(config, Database());
  levels->Initialize();
  auto progression = std::make_shared<ProgressionManager>();
  progression->Construct(Database(), levels);
  progression->Initialize();

  EXPECT_EQ(levels->CurrentLevel(), 1);
  EXPECT_EQ(levels->AvailableLevel(), 1);
  EXPECT_EQ(progression->PlayerLevel(), 1);
  EXPECT_EQ(Saved("Progression.database"), "1");
  EXPECT_EQ(Saved("Levels.database"), testing::LevelsRecord(1, 1));
  EXPECT_EQ(Saved("LevelsParameters.database"),
            attributes::SaveWriter::Objects(attributes::ListTags::LevelParameters,
                                            std::vector{std::make_shared<LevelParameters>(1, 0)}));
  EXPECT_EQ(Saved(file + ".corrupt"), c.text);
  ASSERT_EQ(log.CountAt(engine::LogLevel::Error), 1);
  const std::string line = log.Lines().front().text;
  EXPECT_NE(line.find("\"" + std::string(c.key) + "\""), std::string::npos) << line;
  EXPECT_NE(line.find(file + ".corrupt"), std::string::npos) << line;
}

const std::string IntegersTag = R"({"$type":"Collections.List<System.Int32, System>, Ragduel","$values":)";

INSTANTIATE_TEST_SUITE_P(
    Values, CorruptSaveTest,
    ::testing::Values(CorruptCase{"ProgressionNotANumber", "Progression", "seven"},
                      CorruptCase{"ProgressionAList", "Progression", IntegersTag + "[7]}"},
                      CorruptCase{"LevelsWithOneNumber", "Levels", IntegersTag + "[4]}"},
                      CorruptCase{"LevelsBelowOne", "Levels", IntegersTag + "[0,3]}"},
                      CorruptCase{"LevelsCutShort", "Levels", IntegersTag + "[4,"},
                      CorruptCase{
                          "RecordsWithAForeignType", "LevelsParameters",
                          R"({"$type":"Collections.List<Implementations.Gameplay.LevelParameters, Ragduel>, Ragduel",)"
                          R"("$values":[{"$type":"System.Object, System","_id":1}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

class EmptyLevelsRecordTest : public testing::SavedStateFixture {};

TEST_F(EmptyLevelsRecordTest, KeepsTheDefaultsAndIsNotSetAside) {
  Leave("Levels.database", IntegersTag + "[]}");
  auto levels = std::make_shared<LevelsManager>();
  levels->Construct(std::make_shared<LevelsConfig>("Levels", "LevelsParameters", LevelsDatas{}, LevelsDatas{}),
                    Database());
  levels->Initialize();
  EXPECT_EQ(levels->CurrentLevel(), 1);
  EXPECT_EQ(levels->AvailableLevel(), 1);
  EXPECT_EQ(Saved("Levels.database"), IntegersTag + "[]}");
  EXPECT_FALSE(Saved("Levels.database.corrupt"));
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ragduel::levels
