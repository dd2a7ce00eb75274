/*
 * Starts the game and the trainer as separate programs and judges them by exit code, standard
 * output, standard error and the files they write. The exit codes told apart are 0 for success, 1
 * for a start that failed, 2 for a usage error, and 128 plus the signal number for a stopped
 * simulation. Two tables of arguments drive the command-line checks, while the longer tests
 * compare runs with one another: same seed, other thread count, resumed from a checkpoint, with or
 * without profiling. Printed lines are matched by regular expressions and then read by group
 * number, so a change to an output format has to be made here as well, with the groups counted
 * again.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "e2e/Process.h"
#include "engine/agents/PolicyModelFile.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

// One command line for the game and the outcome expected. An empty errorPart covers two kinds of
// row: a run that succeeds, such as --help with 0, and one that fails for a reason other than its
// flags, such as an audio file in a folder that does not exist, with 1.
struct FlagCase {
  std::vector<std::string> args;
  int exitCode;
  std::string errorPart;  // expected on standard error; empty: standard error holds no usage
};

class CommandLineTest : public ::testing::TestWithParam<FlagCase> {};

// Runs one row of the table below. A non-empty errorPart demands both that text and the usage on
// standard error; an empty one demands that the usage is absent there, which is why --help passes
// only if its usage is not printed as an error.
TEST_P(CommandLineTest, ExitCodeAndMessage) {
  const auto& c = GetParam();
  auto result = RunProcess(RAGDUEL_GAME, c.args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  if (c.errorPart.empty()) {
    EXPECT_EQ(result.err.find("Usage:"), std::string::npos) << result.err;
  } else {
    EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Usage:"), std::string::npos) << "usage goes with every flag error";
    // The largest limit in the table, 18446744073709551615, has 20 digits, so 25 in a row can only
    // come from a number printed out in full, as 1e300 would be with its 301 digits. The rejected
    // 99999999999999999999 is quoted back in its message and, at 20 digits, still passes.
    EXPECT_FALSE(std::regex_search(result.err, std::regex("[0-9]{25}"))) << "a number no one can read: " << result.err;
  }
}

// Rows are named by position, case0, case1 and so on, because the arguments themselves hold
// characters that GoogleTest does not allow in a test name. A row put in the middle therefore
// renames those after it. The limits written out are those of the types: 9223372036854775807 for a
// signed 64-bit number, 18446744073709551615 for an unsigned one and 2147483647 for a signed
// 32-bit one, with rows that ask for just one more in the last two cases.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineTest,
    ::testing::Values(
        FlagCase{{"--bogus"}, 2, "--bogus"}, FlagCase{{"--frames", "x"}, 2, "--frames"},
        FlagCase{{"--frames", "-3"}, 2, "expected a whole number from 0 to"}, FlagCase{{"--seed", "abc"}, 2, "--seed"},
        FlagCase{{"--data-dir"}, 2, "--data-dir"}, FlagCase{{"--help"}, 0, ""}, FlagCase{{"--version"}, 0, ""},
        FlagCase{{"--simulate", "0"}, 2, "--simulate"}, FlagCase{{"--time-limit", "30"}, 2, "needs --simulate"},
        FlagCase{{"--simulate", "1", "--time-limit", "-1"}, 2, "--time-limit"},
        FlagCase{{"--simulate", "1", "--scene", "Arena"}, 2, "cannot be combined"},
        FlagCase{{"--simulate", "1", "--player", "cat"}, 2, "--player"},
        FlagCase{{"--simulate", "1", "--frames", "10"}, 2, "cannot be combined with --simulate"},
        FlagCase{{"--profile"}, 2, "needs --simulate"},
        FlagCase{{"--level", "3"}, 2, "needs --simulate or --screenshot"},
        FlagCase{{"--screenshot", "a.png", "--scene", "Arena", "--level", "3"}, 2, "--level: cannot be combined with --scene"},
        FlagCase{{"--music-volume", "1.5"}, 2, "--music-volume"},
        // Numbers past their type, not finite or out of range: plain messages.
        FlagCase{{"--frames", "99999999999999999999"},
                 2,
                 "--frames: expected a whole number from 0 to 9223372036854775807, got "
                 "\"99999999999999999999\""},
        FlagCase{
            {"--seed", "18446744073709551616"}, 2, "--seed: expected a whole number from 0 to 18446744073709551615"},
        FlagCase{{"--master-volume", "nan"}, 2, "--master-volume: expected a number from 0 to 1, got \"nan\""},
        FlagCase{
            {"--simulate", "1", "--time-limit", "nan"}, 2, "--time-limit: expected a number above 0 and at most 86400"},
        FlagCase{{"--simulate", "1", "--time-limit", "1e300"},
                 2,
                 "--time-limit: expected a number above 0 and at most 86400"},
        FlagCase{{"--simulate", "99999999999"}, 2, "--simulate: expected a whole number from 1 to"},
        FlagCase{
            {"--simulate", "1", "--level", "2147483648"}, 2, "--level: expected a whole number from 1 to 2147483647"},
        FlagCase{{"--audio-out", "a.wav"}, 2, "needs --headless or --simulate"},
        FlagCase{{"--headless", "--no-sound", "--audio-out", "a.wav"}, 2, "cannot be combined"},
        FlagCase{{"--headless", "--frames", "1", "--audio-out", "/nonexistent/dir/a.wav"}, 1, ""},
        FlagCase{{"--duels", "5"}, 2, "needs --balance"}, FlagCase{{"--balance", "--duels", "0"}, 2, "--duels"},
        FlagCase{{"--balance", "--threads", "0"}, 2, "--threads"},
        FlagCase{{"--balance", "--simulate", "1"}, 2, "cannot be combined"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(HeadlessRun, StartsTheGameScopeOnceAndExitsCleanly) {
  engine::TemporaryDirectory data("ragduel-e2e-data");
  auto result = RunProcess(RAGDUEL_GAME, {"--headless", "--frames", "120", "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Exactly one such line: none would mean the game scope did not start, two that it was started
  // again during the 120 frames.
  EXPECT_EQ(CountLinesEndingWith(result.err, "Game Manager Installed"), 1) << result.err;
  EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
}

// Without --frames a headless scene ends by itself once its report is made (the arena has none:
// it is built, then done).
TEST(HeadlessRun, ASceneEndsAfterItsOwnReportLength) {
  auto result = RunProcess(RAGDUEL_GAME, {"--headless", "--scene", "Arena"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
}

// A window asked larger than the display is reduced to the display's usable area: the game in a
// real window on SDL's offscreen display (1024×768 or so), asked at 4000×3000.
TEST(WindowedRun, AWindowLargerThanTheDisplayIsReducedToFit) {
  engine::TemporaryDirectory data("ragduel-e2e-window");
  auto result = RunInOffscreenWindow(RAGDUEL_GAME, {"--no-sound", "--resolution", "4000x3000", "--frames", "3",
                                                    "--data-dir", data.Path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The order matters: a failed run must fail the test first, and a machine where the game fell
  // back to headless must leave before the expressions below, as it opened no window to reduce.
  // GTEST_SKIP returns from the test.
  if (result.err.find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen window: " << result.err;
  // Groups 1 and 2 are the usable area, 3 and 4 the size chosen. Reading the area from the log
  // keeps the test independent of the size the offscreen display happens to have.
  const std::regex reduced(R"(\[info\] \[render\] Window 4000x3000 is larger than the display's usable area )"
                           R"((\d+)x(\d+): reduced to (\d+)x(\d+))");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(result.err, match, reduced)) << result.err;
  const int usableWidth = std::stoi(match[1]), usableHeight = std::stoi(match[2]);
  const int width = std::stoi(match[3]), height = std::stoi(match[4]);
  EXPECT_LE(width, usableWidth);
  EXPECT_LE(height, usableHeight);
  // Scaling 4000x3000 to fit makes one side meet its limit, and which one depends on the display.
  // A usable area of 1000x768 would give 1000x750, where the width meets it; 1024x700 would give
  // about 933x700, where the height does.
  EXPECT_TRUE(width == usableWidth || height == usableHeight) << "as large as fits";
  // The margin leaves room for sides rounded to whole pixels: 933 / 700 is 1.3329 against 1.3333,
  // well within 0.01.
  EXPECT_NEAR(static_cast<double>(width) / height, 4.0 / 3.0, 0.01) << "the shape asked for";
  // The reduction message tells what was decided; this second line must report the window with
  // that same size.
  EXPECT_NE(result.err.find("Window " + std::to_string(width) + "x" + std::to_string(height) + " on offscreen"),
            std::string::npos)
      << result.err;
}

// Without a display (as `./run.sh --scene puppet-demo` on a server), a scene asked for in a window
// runs headless instead of in a window nobody sees, its own length, and reports.
TEST(WindowedRun, WithoutADisplayASceneRunsHeadlessAndReports) {
  engine::TemporaryDirectory data("ragduel-e2e-nodisplay");
  // The variables are removed from this test's own environment, which the game inherits, so it
  // finds neither an X11 nor a Wayland display, nor a video driver chosen by hand. The change
  // lasts for the rest of this test process.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
  auto result = RunProcess(RAGDUEL_GAME, {"--no-sound", "--scene", "puppet-demo", "--data-dir", data.Path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("running headless"), std::string::npos) << result.err;
  // No --frames is given, so 1500 is the length the scene set for itself. The space after the
  // number keeps a longer one, such as 15000, from matching.
  EXPECT_NE(result.out.find("puppet-demo: frames=1500 "), std::string::npos) << result.out;
}

// A command line the trainer must refuse. It holds no exit code, as the test expects 2 for each
// row.
struct TrainFlagCase {
  std::vector<std::string> args;
  std::string errorPart;
};

class TrainCommandLineTest : public ::testing::TestWithParam<TrainFlagCase> {};

// The error must name the flag at fault and come with the usage, so a refusal for some other
// reason does not pass for the right one.
TEST_P(TrainCommandLineTest, BadArgumentsAreAUsageError) {
  auto result = RunProcess(RAGDUEL_TRAIN, GetParam().args);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find(GetParam().errorPart), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Usage:"), std::string::npos) << result.err;
}

// Each row is wrong in one place and complete otherwise: a required flag left out, an unknown
// agent, a value out of range, or a checkpoint to resume from that does not exist. With two faults
// in a row, the message could name the other one.
INSTANTIATE_TEST_SUITE_P(
    Flags, TrainCommandLineTest,
    ::testing::Values(
        TrainFlagCase{{"--steps", "10", "--out", "a.policy"}, "--agent"},
        TrainFlagCase{{"--agent", "enemies", "--steps", "10", "--out", "a.policy"}, "--agent"},
        TrainFlagCase{{"--agent", "fight", "--steps", "0", "--out", "a.policy"}, "--steps"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--envs", "0", "--out", "a.policy"}, "--envs"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10"}, "--out"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--out", "a", "--resume", "/nonexistent"}, "--resume"},
        TrainFlagCase{{"--agent", "fight", "--steps", "99999999999999999999", "--out", "a.policy"},
                      "--steps: expected a whole number from 1 to 9223372036854775807"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--seed", "-1", "--out", "a.policy"},
                      "--seed: expected a whole number from 0 to 18446744073709551615"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--time-limit", "inf", "--out", "a.policy"},
                      "--time-limit: expected a number above 0 and at most 86400"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--out", "a", "--rollout", "0"}, "--rollout"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--out", "a", "--threads", "0"},
                      "--threads: expected a whole number from 1 to 64"},
        TrainFlagCase{{"--agent", "fight", "--steps", "10", "--out", "a", "--learning-rate", "-1"}, "--learning-rate"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A short run writes a policy the game loads (its agents then fight with it), a summary beside it,
// and a checkpoint that a second run resumes from.
TEST(TrainingRun, WritesAPolicyTheGameLoadsAndResumesFromItsCheckpoint) {
  engine::TemporaryDirectory folder("ragduel-train-test");
  const std::string out = (folder.Path() / "locomotion.policy").string();
  // The order counts: the resumed run further down replaces the value of --steps by its index, 3.
  const std::vector<std::string> args{"--agent", "locomotion", "--steps", "3000", "--envs", "2", "--seed", "3",
                                      "--decision-period", "5", "--out", out};
  auto first = RunProcess(RAGDUEL_TRAIN, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("trained " + out), std::string::npos) << first.out;
  std::ifstream summary(out + ".json");
  // With exceptions turned off, a missing or malformed summary gives a discarded value, which the
  // next line turns into a plain test failure.
  const auto json = nlohmann::json::parse(summary, nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  EXPECT_EQ(json["agent"], "locomotion");
  // At least, not exactly: the run may go past the number of steps asked for, so the check leaves
  // room for that.
  EXPECT_GE(json["steps"].get<std::int64_t>(), 3000);
  // The reward curve: a point per update, steps rising.
  const auto updates = json["updates"].get<std::size_t>();
  ASSERT_GE(updates, 1u);
  ASSERT_EQ(json["rewardCurve"].size(), updates);
  for (std::size_t i = 0; i < updates; ++i) {
    // Updates are numbered from 1 while the array starts at 0, so the entry at index 0 must say
    // update 1.
    EXPECT_EQ(json["rewardCurve"][i]["update"], i + 1);
    if (i > 0) EXPECT_GT(json["rewardCurve"][i]["steps"], json["rewardCurve"][i - 1]["steps"]);
  }
  // Loads the policy with the engine's own loader, then checks the shape of the locomotion agent:
  // two observations and a single branch of three choices. A change to what that agent sees or
  // decides has to be followed here.
  auto model = engine::agents::PolicyModelFile::Load(out);
  ASSERT_TRUE(model) << model.ErrorMessage();
  EXPECT_EQ(model.Value().ObservationSize(), 2);
  EXPECT_EQ(model.Value().BranchSizes(), std::vector<int>{3});

  std::vector<std::string> resumed = args;
  // Raises --steps from 3000 to 6000, as the checkpoint already stands at 3000 or more and the
  // second run needs something left to do. The output path stays the same, so this run writes its
  // summary where the first one was; the first had to be parsed before this point.
  resumed[3] = "6000";
  resumed.insert(resumed.end(), {"--resume", out + ".checkpoint"});
  auto second = RunProcess(RAGDUEL_TRAIN, resumed);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  std::ifstream again(out + ".json");
  const auto resumedJson = nlohmann::json::parse(again);
  EXPECT_GE(resumedJson["steps"].get<std::int64_t>(), 6000);
  // The resumed run's curve goes on from the first's.
  ASSERT_GT(resumedJson["rewardCurve"].size(), updates);
  // An equal first point and a longer curve together show that the history was carried over: a run
  // started afresh could be longer too, but a resumed one must keep the points already there.
  EXPECT_EQ(resumedJson["rewardCurve"][0], json["rewardCurve"][0]);
}

// The thread count decides only how many duels step at once: three duel worlds on one thread
// train the very policy three threads train.
TEST(TrainingRun, GivesTheSamePolicyOnOneThreadAsOnOneThreadPerEnvironment) {
  engine::TemporaryDirectory folder("ragduel-train-threads");
  // Trains with the given thread count and returns the policy's bytes and the parsed summary. The
  // count is part of the file name, so the two runs keep apart. The checks inside are EXPECT,
  // since the ASSERT forms return without a value and cannot be used in a function that returns
  // one.
  auto train = [&](const char* threads) {
    const std::string out = (folder.Path() / (std::string("locomotion-") + threads + ".policy")).string();
    auto run = RunProcess(RAGDUEL_TRAIN, {"--agent", "locomotion", "--steps", "3000", "--envs", "3", "--threads",
                                          threads, "--seed", "2", "--decision-period", "5", "--rollout", "64", "--out",
                                          out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(out, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto summary = nlohmann::json::parse(std::ifstream(out + ".json"), nullptr, false);
    EXPECT_FALSE(summary.is_discarded());
    return std::pair(bytes, summary);
  };
  const auto [oneBytes, one] = train("1");
  const auto [threeBytes, three] = train("3");
  // Two policies that were not written would both read as empty and compare equal, so this comes
  // first.
  ASSERT_FALSE(oneBytes.empty());
  EXPECT_EQ(oneBytes, threeBytes) << "the policies differ";
  // The summaries differ in this field by design, which is why they are compared field by field
  // and not whole. It also shows that --threads reached the trainer in both runs.
  EXPECT_EQ(one["threads"], 1);
  EXPECT_EQ(three["threads"], 3);
  // With two updates or more, the comparison also covers steps played after the policy had first
  // been changed.
  EXPECT_GE(one["updates"].get<int>(), 2);
  EXPECT_EQ(one["rewardCurve"], three["rewardCurve"]);
  EXPECT_EQ(one["meanEpisodeReward"], three["meanEpisodeReward"]);
}

// Two seeded runs of the headless duel print the same lines (bar the speed), in the set format,
// and every duel comes to an end with hits on the board.
TEST(HeadlessDuels, RepeatFromTheirSeedAndEveryDuelEnds) {
  const std::vector<std::string> args{"--headless", "--simulate", "2", "--seed", "1", "--time-limit", "40"};
  auto first = RunProcess(RAGDUEL_GAME, args);
  auto second = RunProcess(RAGDUEL_GAME, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
  EXPECT_EQ(first.err.find("[warning]"), std::string::npos) << first.err;
  // The checks below use these groups: 2 winner, 3 duration, 4 and 5 the health of player and
  // enemy, 8 weakness count, 9 and 10 time weak, 11 and 12 stuns, 15 time in a clinch, 16 and 17
  // enemy swings and those in range. No number admits a minus sign, so a negative health would
  // make the line unexpected.
  const std::regex duel(
      R"(duel ([12]): winner=(player|enemy|draw) duration_s=(\d+\.\d\d) player_health=(\d+\.\d\d) )"
      R"(enemy_health=(\d+\.\d\d) player_hits=(\d+) enemy_hits=(\d+) weakness=(\d+) )"
      R"(player_weakness_s=(\d+\.\d\d) enemy_weakness_s=(\d+\.\d\d) player_stuns=(\d+) enemy_stuns=(\d+) )"
      R"(player_damage=(\d+\.\d\d) enemy_damage=(\d+\.\d\d) clinch_s=(\d+\.\d\d) )"
      R"(enemy_swings=(\d+) enemy_swings_in_range=(\d+))");
  // Groups 1 to 3 are the wins and draws, 5 the hits per duel and 7 the sounds. The shares have
  // one digit before the point, so a share of 10 or more would not match.
  const std::regex summary(
      R"(summary: duels=2 player_wins=(\d+) enemy_wins=(\d+) draws=(\d+) mean_duration_s=(\d+\.\d\d) )"
      R"(hits_per_duel=(\d+\.\d\d) sim_speed=(\d+\.\d\d)x sounds=(\d+) )"
      R"(enemy_weakness_share=(\d\.\d\d) clinch_share=(\d\.\d\d) enemy_swings_in_range_share=(\d\.\d\d))");
  std::istringstream lines(first.out);
  std::string line;
  int duels = 0;
  bool summarised = false;
  for (std::smatch match; std::getline(lines, line);) {
    if (std::regex_match(line, match, duel)) {
      // The counter is raised as it is compared, so the lines must come in order, duel 1 and then
      // duel 2, with none repeated.
      EXPECT_EQ(std::stoi(match[1]), ++duels);
      EXPECT_LE(std::stod(match[3]), 40.0);
      // The loser shows 0 health, never less.
      if (match[2] != "draw") {
        // Picks the loser's health: group 5, the enemy's, when the player won, otherwise group 4,
        // the player's. A draw has no loser and is left out.
        EXPECT_EQ(match[match[2] == "player" ? 5 : 4], "0.00") << line;
      }
      // The stuns of both add up to the duel's weakness count; time weak and in a clinch fit the duel.
      EXPECT_EQ(std::stoi(match[8]), std::stoi(match[11]) + std::stoi(match[12])) << line;
      // Both numbers are printed with two decimals, and rounding can move each by up to 0.005,
      // hence the margin of 0.01.
      for (int field : {9, 10, 15}) EXPECT_LE(std::stod(match[field]), std::stod(match[3]) + 0.01) << line;
      EXPECT_LE(std::stoi(match[17]), std::stoi(match[16])) << line;
    } else if (std::regex_match(line, match, summary)) {
      summarised = true;
      EXPECT_EQ(std::stoi(match[1]) + std::stoi(match[2]) + std::stoi(match[3]), 2);
      EXPECT_GT(std::stod(match[5]), 0.0) << "nobody hit anybody";
      EXPECT_GT(std::stoi(match[7]), 0) << "a silent duel";
    } else {
      // Standard output may hold nothing but duel lines and the summary, so a new kind of line
      // needs its own branch here.
      ADD_FAILURE() << "unexpected line: " << line;
    }
  }
  EXPECT_EQ(duels, 2);
  EXPECT_TRUE(summarised);
  const std::regex speed(R"(sim_speed=\S+)");
  // The speed depends on how fast the machine ran, so it is cut from both texts. The expression
  // stops at the next space, and the rest of the summary is still compared.
  EXPECT_EQ(std::regex_replace(first.out, speed, ""), std::regex_replace(second.out, speed, ""));
}

// The balance table: one row per level and player, the same for the same seed on any number of
// threads, every cell played to its end.
TEST(HeadlessBalance, PrintsTheSameTableForTheSameSeed) {
  const std::vector<std::string> common{"--headless", "--balance", "--duels", "1", "--seed", "3", "--time-limit", "8"};
  auto args = [&](const char* threads) {
    std::vector<std::string> all = common;
    all.insert(all.end(), {"--threads", threads});
    return all;
  };
  auto one = RunProcess(RAGDUEL_GAME, args("1"));
  auto three = RunProcess(RAGDUEL_GAME, args("3"));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.err.find("[error]"), std::string::npos) << one.err;
  // The whole text is compared, so rows finished in another order on three threads would fail as
  // surely as other numbers.
  EXPECT_EQ(one.out, three.out);
  // Matches the table's data rows, with the 1 duel per cell written in; heading lines do not match
  // and are passed over. Groups 1 and 2 are level and player, and group 5 is a time in seconds,
  // held below to the limit of 8.
  const std::regex row(R"(\| (\d+) \| (bot|random|idle) \| 1 \| (\d+) % \| (\d+) % \| (\d+\.\d) s \| (\d+) % \| (\d+) % \| (\d+) % \|)");
  std::istringstream lines(one.out);
  std::string line;
  std::vector<std::string> cells;
  for (std::smatch match; std::getline(lines, line);)
    if (std::regex_match(line, match, row)) {
      cells.push_back(match[1].str() + " " + match[2].str());
      EXPECT_LE(std::stod(match[5]), 8.0) << line;
    }
  // Ten levels times three players make 30 rows. They go level by level with bot, random and idle
  // in each, so index 2 is "1 idle" and the last is "10 idle". Adding a level or a player changes
  // these numbers.
  ASSERT_EQ(cells.size(), 30u) << one.out;
  EXPECT_EQ(cells.front(), "1 bot");
  EXPECT_EQ(cells[2], "1 idle");
  EXPECT_EQ(cells.back(), "10 idle");
}

// Shells report a program ended by a signal as 128 plus its number: SIGINT is 2 and gives 130,
// SIGTERM is 15 and gives 143.
struct StopCase {
  int signal;
  int exitCode;  // as a shell reports a program that signal ended
};

class StoppedSimulation : public ::testing::TestWithParam<StopCase> {};

// Ctrl-C or a SIGTERM during --simulate stops it between two physics steps: the duel under way is
// dropped, and the summary covers the duels played.
TEST_P(StoppedSimulation, SummarisesTheDuelsPlayedAndExits) {
  engine::TemporaryDirectory data("ragduel-e2e-data");
  auto result = RunProcessAndSignal(
      RAGDUEL_GAME, {"--headless", "--simulate", "4", "--seed", "1", "--data-dir", data.Path().string()},
      "duel 1:", GetParam().signal);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(result.out, match, std::regex(R"(summary: duels=(\d+) )"))) << result.out;
  const int summarised = std::stoi(match[1]);
  // Four duels were asked for, so a summary of four would mean that the simulation ran to its end
  // in spite of the signal.
  EXPECT_LT(summarised, 4) << "the signal was not heeded:\n" << result.out;
  const std::regex duelLine("duel [0-9]+: ");
  // Counts the duel lines by walking the matches to the end iterator. The summary's "duels=" is
  // not counted, as the expression wants a space and a number right after "duel". A dropped duel
  // that still printed its line would make the two counts differ.
  const auto lines =
      std::distance(std::sregex_iterator(result.out.begin(), result.out.end(), duelLine), std::sregex_iterator());
  EXPECT_EQ(summarised, lines) << result.out;
  EXPECT_NE(result.err.find("stopped by signal " + std::to_string(GetParam().signal)), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedSimulation, ::testing::Values(StopCase{SIGINT, 130}, StopCase{SIGTERM, 143}),
                         [](const auto& info) { return info.param.signal == SIGINT ? "Interrupt" : "Terminate"; });

// A policy model the opponent cannot use stops the start (exit 1) instead of leaving an opponent
// that does nothing, and the error names the content folder given, not the default one.
TEST(RefusedModel, IsAStartUpErrorNamingTheContentFolderGiven) {
  engine::TemporaryDirectory folder("ragduel-e2e-content");
  const auto content = folder.Path() / "mods";
  std::filesystem::copy(RAGDUEL_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
  // Puts a directory where the policy file was, so the path exists but cannot be read as a model.
  // The file has to go first, as a directory cannot be created over it.
  std::filesystem::remove(content / "policies" / "fight.policy");
  std::filesystem::create_directory(content / "policies" / "fight.policy");
  auto result = RunProcess(RAGDUEL_GAME, {"--headless", "--simulate", "1", "--content-dir", content.string(),
                                          "--data-dir", (folder.Path() / "data").string()});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // The copied folder is called mods, unlike the default content, so the path in the message shows
  // which of the two was used.
  EXPECT_NE(result.err.find("mods/policies/fight.policy: expected a file, got a directory"), std::string::npos)
      << result.err;
  EXPECT_EQ(result.out.find("summary:"), std::string::npos) << result.out;
}

// --profile leaves the duel lines as they were and adds a row per system after the summary, their
// times per physics step adding up to the frame's.
TEST(HeadlessDuels, ProfileAddsARowPerSystemAfterTheSummary) {
  const std::vector<std::string> args{"--headless", "--simulate", "1", "--seed", "2", "--time-limit", "20"};
  std::vector<std::string> profiled = args;
  profiled.push_back("--profile");
  auto plain = RunProcess(RAGDUEL_GAME, args);
  auto result = RunProcess(RAGDUEL_GAME, profiled);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Only the duel line is compared between the runs: the summary after it carries the simulation
  // speed, which varies from run to run.
  const std::string duelLine = plain.out.substr(0, plain.out.find('\n'));
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), duelLine);
  const std::regex head(R"(profile: (\d+) physics steps, (\d+\.\d) us each)");
  // The name is matched as briefly as possible, so the padding after it stays out while names with
  // spaces, such as "input and UI", remain whole.
  const std::regex row(R"(profile:   (.+?) +(-?\d+\.\d) us +(-?\d+\.\d)%)");
  std::istringstream lines(result.out.substr(result.out.find("profile:")));
  std::string line;
  std::smatch match;
  // Takes the heading off the stream, so the loop below can demand that each line left is a
  // system's row.
  ASSERT_TRUE(std::getline(lines, line) && std::regex_match(line, match, head)) << line;
  EXPECT_GT(std::stoi(match[1]), 100);
  const double frame = std::stod(match[2]);
  std::vector<std::string> names;
  double sum = 0.0;
  while (std::getline(lines, line)) {
    ASSERT_TRUE(std::regex_match(line, match, row)) << line;
    names.push_back(match[1]);
    sum += std::stod(match[2]);
  }
  // Names and order are both fixed here; a system added to the profile or moved within it must be
  // changed in this list too.
  EXPECT_EQ(names, (std::vector<std::string>{"physics", "blade sweeps", "input and UI", "animation", "agents", "audio",
                                             "scene building", "other"}));
  // Nine figures with one decimal are involved, the eight rows and the total. Rounding by up to
  // 0.05 each makes at most 0.45, so a margin of 1.0 covers it.
  EXPECT_NEAR(sum, frame, 1.0);
}

}  // namespace
}  // namespace ragduel::testing
