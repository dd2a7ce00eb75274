// The scripted player's text format: every action's forms, and errors that name the line.
#include <gtest/gtest.h>

#include "app/PlayScript.h"
#include "loading/LoadingScreen.h"

namespace ragduel::app {
namespace {

TEST(PlayScriptTest, ReadsEveryActionWithItsLineAndDefaults) {
  const std::string text = R"(# a comment, then a blank line

wait 1.5
wait-screen LoadingScreen
wait-no-screen LoadingScreen 20
  wait-scene Duel 3
wait-element "Duel HUD/Back Stick"
wait-log "Game Manager Installed" 2
wait-event level_start
tap 960 540
tap VictoryScreen/RewardButton
drag 10 20 30 40
drag "Duel HUD/Front Stick" -50 0 0.5
stick "Duel HUD/Back Stick/Rest" 0 1 2
screenshot shot.png
assert-save Progression /_level/_value {"a": [1, 2]}
assert-scene Duel
assert-screen LoadingScreen
assert-no-screen LoadingScreen
show-screen LoadingScreen 3
assert-setting musicVolume 0.25
wait-text "VictoryScreen/RewardText" 300 2
)";
  auto parsed = ParsePlayScript(text, "run.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
  const auto& actions = parsed.Value().actions;
  ASSERT_EQ(actions.size(), 20u);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_EQ(actions[0].verb, ScriptVerb::Wait);
  EXPECT_FLOAT_EQ(actions[0].seconds, 1.5f);
  // "wait-screen LoadingScreen" has no third word, so its timeout falls back to 10 seconds; the
  // next action writes 20 and keeps it.
  EXPECT_FLOAT_EQ(actions[1].timeout, 10.0f) << "the default timeout";
  EXPECT_FLOAT_EQ(actions[2].timeout, 20.0f);
  EXPECT_EQ(actions[3].text, "Duel");
  EXPECT_EQ(actions[4].text, "Duel HUD/Back Stick") << "quoted words keep their blanks";
  EXPECT_EQ(actions[5].text, "Game Manager Installed");
  // A tap has two forms. Two numbers fill the optional point; a path leaves the point empty and
  // goes into text, so whether point holds a value tells the forms apart.
  EXPECT_EQ(actions[7].point, engine::Vec2(960, 540));
  EXPECT_FALSE(actions[8].point.has_value());
  EXPECT_EQ(actions[8].text, "VictoryScreen/RewardButton");
  EXPECT_EQ(actions[9].point, engine::Vec2(10, 20));
  // The second pair is kept as written: 30 40 becomes the vector (30, 40), with nothing subtracted
  // for the start at (10, 20).
  EXPECT_EQ(actions[9].vector, engine::Vec2(30, 40));
  EXPECT_FLOAT_EQ(actions[9].seconds, 0.3f) << "the default drag time";
  // After a path, the first two numbers are the vector and the third is the duration, so "-50 0
  // 0.5" gives (-50, 0) over 0.5 seconds.
  EXPECT_EQ(actions[10].vector, engine::Vec2(-50, 0));
  EXPECT_FLOAT_EQ(actions[10].seconds, 0.5f);
  EXPECT_EQ(actions[11].vector, engine::Vec2(0, 1));
  EXPECT_FLOAT_EQ(actions[11].seconds, 2.0f);
  EXPECT_EQ(actions[13].text, "Progression");
  EXPECT_EQ(actions[13].pointer, "/_level/_value");
  // This value has blanks and quotes of its own, so splitting it into words would break it apart.
  // It is kept as text, with its spacing.
  EXPECT_EQ(actions[13].expected, R"({"a": [1, 2]})") << "the JSON is the rest of the line";
  EXPECT_EQ(actions[16].verb, ScriptVerb::AssertNoScreen);
  EXPECT_EQ(actions[17].verb, ScriptVerb::ShowScreen);
  EXPECT_EQ(actions[17].text, "LoadingScreen");
  EXPECT_FLOAT_EQ(actions[17].timeout, 3.0f);
  EXPECT_EQ(actions[18].verb, ScriptVerb::AssertSetting);
  EXPECT_EQ(actions[18].text, "musicVolume");
  EXPECT_EQ(actions[18].expected, "0.25");
  EXPECT_EQ(actions[19].verb, ScriptVerb::WaitText);
  EXPECT_EQ(actions[19].text, "VictoryScreen/RewardText");
  // wait-text puts the text it waits for in expected, while type and assert-text put theirs in
  // typed. "300" stays a string although it looks like a number.
  EXPECT_EQ(actions[19].expected, "300");
  EXPECT_FLOAT_EQ(actions[19].timeout, 2.0f);
}

// Path and text are one word each, so quotes are needed as soon as either holds a blank. "keeps
// 1.3" arrives whole; without quotes it would make a third word, which the AssertTextTooMany case
// below rejects.
TEST(PlayScriptTest, ReadsTheTextFieldActions) {
  auto parsed = ParsePlayScript(
      "type \"Workshop UI/Weapon Settings/Left Mass (kg)\" 2.5\n"
      "type Field \"\"\nassert-text Panel/Warning \"keeps 1.3\"\n",
      "run.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
  const auto& actions = parsed.Value().actions;
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].verb, ScriptVerb::Type);
  EXPECT_EQ(actions[0].text, "Workshop UI/Weapon Settings/Left Mass (kg)");
  EXPECT_EQ(actions[0].typed, "2.5");
  EXPECT_EQ(actions[1].typed, "") << "an empty quoted word empties the field";
  EXPECT_EQ(actions[2].verb, ScriptVerb::AssertText);
  EXPECT_EQ(actions[2].typed, "keeps 1.3");
}

TEST(PlayScriptTest, PairsARepeatBlocksEnds) {
  auto parsed = ParsePlayScript(
      "wait 1\nrepeat-until-event level_finish 60\ntap Pad\n# a round\nstick Pad 1 0 0.5\nend-repeat\nwait 2\n"
      "repeat-until-event video_ads_watch\nwait 0.5\nend-repeat\n",
      "run.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
  const auto& actions = parsed.Value().actions;
  ASSERT_EQ(actions.size(), 9u);
  EXPECT_EQ(actions[1].verb, ScriptVerb::RepeatUntilEvent);
  EXPECT_EQ(actions[1].text, "level_finish");
  EXPECT_FLOAT_EQ(actions[1].timeout, 60.0f);
  EXPECT_EQ(actions[1].partner, 4u) << "the opener knows where its block ends";
  EXPECT_EQ(actions[4].verb, ScriptVerb::EndRepeat);
  EXPECT_EQ(actions[4].line, 6);
  EXPECT_EQ(actions[4].partner, 1u) << "the end knows where its rounds start";
  EXPECT_FLOAT_EQ(actions[6].timeout, 10.0f) << "the default timeout";
  EXPECT_EQ(actions[6].partner, 8u);
  EXPECT_EQ(actions[8].partner, 6u) << "a second block pairs its own ends";
}

struct ErrorCase {
  const char* name;
  const char* text;
  // The start of the expected message, not necessarily all of it: the rows about unknown screens
  // stop at "(known: ".
  const char* error;
};

class PlayScriptErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PlayScriptErrorTest, NamesTheFileLineAndWhatIsWrong) {
  auto parsed = ParsePlayScript(GetParam().text, "bad.script");
  ASSERT_FALSE(parsed.Ok());
  const std::string error = GetParam().error;
  // Compares only as many characters as the row gives, so the list of known classes can grow
  // without a change to the table. A message shorter than the row still fails, because substr then
  // returns the shorter string.
  EXPECT_EQ(parsed.ErrorMessage().substr(0, error.size()), error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScriptErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownAction", "wait 1\n\njump 3",
                  "bad.script:3: unknown action \"jump\" (see the README's script actions)"},
        ErrorCase{"NegativeWait", "wait -1", "bad.script:1: wait: expected seconds (0 or more), got \"-1\""},
        ErrorCase{"TextWithoutPath", "wait-text Done", "bad.script:1: wait-text: expected PATH TEXT [TIMEOUT]"},
        ErrorCase{"NotANumber", "wait soon", "bad.script:1: wait: expected seconds (0 or more), got \"soon\""},
        ErrorCase{"UnknownScreen", "# x\nwait-screen LodingScreen",
                  "bad.script:2: wait-screen: \"LodingScreen\" is not a UI element class (known: "},
        ErrorCase{"TapWithThreeWords", "tap 1 2 3", "bad.script:1: tap: expected X Y or a PATH"},
        ErrorCase{"StickOutOfRange", "stick Pad 2 0 1",
                  "bad.script:1: stick: expected a number from -1 to 1, got \"2\""},
        ErrorCase{"OpenQuote", "tap \"Duel HUD", "bad.script:1: a quoted word is not closed"},
        ErrorCase{"BadPointer", "assert-save Progression level 1",
                  "bad.script:1: assert-save: \"level\" is not a JSON pointer (\"\" or \"/member/0\")"},
        ErrorCase{"BadJson", "assert-save Progression /a {oops",
                  "bad.script:1: assert-save: expected a JSON value, got {oops"},
        ErrorCase{"MissingWords", "wait-scene", "bad.script:1: wait-scene: expected TEXT [TIMEOUT]"},
        ErrorCase{"TypeWithoutText", "type Field", "bad.script:1: type: expected PATH TEXT"},
        ErrorCase{"AssertTextTooMany", "assert-text A b c", "bad.script:1: assert-text: expected PATH TEXT"},
        ErrorCase{"ShowUnknownScreen", "show-screen Nope",
                  "bad.script:1: show-screen: \"Nope\" is not a UI element class (known: "},
        ErrorCase{"SettingWithoutValue", "assert-setting musicVolume",
                  "bad.script:1: assert-setting: expected NAME JSON"},
        ErrorCase{"RepeatWithoutEvent", "repeat-until-event",
                  "bad.script:1: repeat-until-event: expected TEXT [TIMEOUT]"},
        ErrorCase{"RepeatNested", "repeat-until-event a\ntap Pad\nrepeat-until-event b\nwait 1\nend-repeat",
                  "bad.script:3: repeat-until-event: blocks do not nest (the one at line 1 is still open)"},
        ErrorCase{"EndWithoutRepeat", "wait 1\nend-repeat", "bad.script:2: end-repeat: no repeat-until-event before it"},
        ErrorCase{"EmptyRepeat", "repeat-until-event a\n# nothing\nend-repeat",
                  "bad.script:3: end-repeat: the block repeats nothing"},
        ErrorCase{"RepeatNotClosed", "wait 1\nrepeat-until-event a 5\ntap Pad",
                  "bad.script:2: repeat-until-event: no end-repeat after it"},
        ErrorCase{"EndWithWords", "repeat-until-event a\ntap Pad\nend-repeat now",
                  "bad.script:3: end-repeat: expected nothing after it"},
        ErrorCase{"SettingNotJson", "assert-setting musicVolume loud",
                  "bad.script:1: assert-setting: expected a JSON value, got loud"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers what the table leaves out: its rows end before the list of known classes, so this test
// checks that a real class name appears in it.
TEST(PlayScriptErrorTest, AnUnknownScreenListsTheKnownClasses) {
  auto parsed = ParsePlayScript("assert-screen Nope", "bad.script");
  ASSERT_FALSE(parsed.Ok());
  EXPECT_NE(parsed.ErrorMessage().find("LoadingScreen"), std::string::npos) << parsed.ErrorMessage();
}

}  // namespace
}  // namespace ragduel::app
