/*
 * Checks how the tutorial configuration is read: the authored file in the source tree must load,
 * and faulty sequences must be refused with an exact message. The faulty cases are small texts
 * wrapped into an otherwise valid document, so the sequences alone cause the error.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "tutorials/TutorialConfig.h"

namespace ragduel::tutorials {
namespace {

TEST(TutorialContentTest, TheAuthoredFirstFightSequenceLoads) {
  engine::json::ContentLoader loader(std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content");
  auto config = loader.Load<TutorialConfig>("tutorial.json");
  // Stops here on failure, showing the reader's message, because Value() is used next.
  ASSERT_TRUE(config) << config.ErrorMessage();
  ASSERT_EQ(config.Value().TutorialSequences().size(), 1u);
  EXPECT_EQ(config.Value().TutorialSequences()[0]->Id(), "first_fight");
}

// `sequences` is the JSON array put into the document; `error` is the message after the file name
// and "(root): ".
struct BadSequences {
  const char* name;
  const char* sequences;
  const char* error;
};

class TutorialConfigErrorTest : public ::testing::TestWithParam<BadSequences> {};

TEST_P(TutorialConfigErrorTest, NamesThePlaceAndWhatWasExpected) {
  const std::string text =
      std::string(R"({"_tutorialDatabaseKey": "Tutorial", "_tutorialSequences": )") + GetParam().sequences + "}";
  auto config = engine::json::ReadContent<TutorialConfig>(text, "content/tutorial.json");
  ASSERT_FALSE(config);
  EXPECT_EQ(config.ErrorMessage(), std::string("content/tutorial.json: (root): ") + GetParam().error);
}

// A step id may be used once in the whole file, not just once per sequence: StepTwiceInOne and
// StepInTwo cover both. The message names the later use first and then the earlier one, with
// indexes from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialConfigErrorTest,
    ::testing::Values(
        BadSequences{"NoSteps", R"([{"_id": "s", "_tutorialSteps": []}])",
                     "_tutorialSequences[0]._tutorialSteps: expected at least one step id"},
        BadSequences{"StepTwiceInOne", R"([{"_id": "s", "_tutorialSteps": ["a", "b", "a"]}])",
                     "_tutorialSequences[0]._tutorialSteps[2]: step id \"a\" is already used at "
                     "_tutorialSequences[0]._tutorialSteps[0]"},
        BadSequences{"StepInTwo", R"([{"_id": "s", "_tutorialSteps": ["a"]}, {"_id": "t", "_tutorialSteps": ["a"]}])",
                     "_tutorialSequences[1]._tutorialSteps[0]: step id \"a\" is already used at "
                     "_tutorialSequences[0]._tutorialSteps[0]"},
        BadSequences{"RepeatedSequence",
                     R"([{"_id": "s", "_tutorialSteps": ["a"]}, {"_id": "s", "_tutorialSteps": ["b"]}])",
                     "_tutorialSequences[1]._id: sequence id \"s\" is already used by _tutorialSequences[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::tutorials
