// ragduel-train: trains one of the opponent's policies in headless duels against the stick bot.
//   ragduel-train --agent enemy|fight|locomotion --steps N --envs K --seed S --out FILE [--resume FILE]
//                 [--threads T] [--rollout D] [--learning-rate R] [--entropy E]
// N counts physics steps over all K environments, T of them stepping at once (by default K, at
// most the CPUs the process may run on; the results do not depend on T). FILE gets the policy in the
// game's model format, FILE.json a summary of the run (with its reward curve) and FILE.checkpoint the whole trainer state,
// which --resume continues from (the budget is the total over both runs).
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/CommandLineChecks.h"
#include "app/TrainingDuels.h"
#include "assets/GameDataPaths.h"
#include "engine/agents/Trainer.h"
#include "engine/core/Core.h"

namespace {

using namespace ragduel;

// Trains one policy from the command line and writes the results to disk. Parse fills Options or
// yields an exit code; main then finds the game data, checks the settings, builds the trainer,
// restores a checkpoint if asked, and hands Train a callback that runs duels and another that
// feeds Progress. When Train succeeds, the model and checkpoint are saved first, and the JSON
// summary is written after them. Exit codes are 2 for a bad command line or settings and 1 for a
// later failure. This pointer links the signal handler to main's local trainer, and is null
// whenever a signal should be ignored.
std::atomic<engine::agents::Trainer*> running{nullptr};
void OnSignal(int) {
  // The pointer is loaded once, so the null test and the call see the same value even if main
  // clears it in between.
  if (auto* trainer = running.load()) trainer->RequestStop();
}

struct Options {
  app::TrainedAgent agent = app::TrainedAgent::Fight;
  std::int64_t steps = 0;
  int envs = 1;
  // Left empty when the flag is not given, since the default depends on the CPUs and on envs; main
  // works it out.
  std::optional<int> threads;
  std::uint64_t seed = 1;
  std::string out;
  std::optional<std::string> resume;
  std::int32_t level = 1;
  std::optional<int> decisionPeriod;
  float timeLimit = 60.0f;
  std::optional<std::filesystem::path> contentDir;
  // Starts from the app's training defaults, so a flag that is not given leaves its default in
  // place.
  engine::agents::PpoSettings settings = app::TrainingSettings();
};

// Returns an exit code when the program should end now, including 0 after --help, and nullopt to
// go on. The caller must test whether a value is present, not whether it is non-zero.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  CLI::App cli{"ragduel-train: trains an opponent policy in headless duels against the stick bot."};
  const std::map<std::string, app::TrainedAgent> agents{{"enemy", app::TrainedAgent::Enemy},
                                                         {"fight", app::TrainedAgent::Fight},
                                                         {"locomotion", app::TrainedAgent::Locomotion}};
  cli.add_option("--agent", options.agent,
                 "Which policy learns: enemy (the workshop's agent in the opponent's place), fight or locomotion "
                 "(the other of the two runs its shipped policy)")
      ->required()
      ->transform(CLI::CheckedTransformer(agents, CLI::ignore_case))
      ->option_text("enemy|fight|locomotion REQUIRED");
  cli.add_option("--steps", options.steps, "Physics steps to train, over all environments")
      ->required()
      ->transform(app::WholeNumber<std::int64_t>(1));
  cli.add_option("--envs", options.envs, "Environments, each with a world of its own (default 1)")
      ->transform(app::WholeNumber(1, 64));
  cli.add_option("--threads", options.threads,
                 "Environments stepping at once (default: all of them, at most one per CPU); the results do not "
                 "depend on it")
      ->transform(app::WholeNumber(1, 64));
  cli.add_option("--seed", options.seed, "Seed of the run; the same seed and one environment repeat exactly")
      ->transform(app::WholeNumber<std::uint64_t>());
  cli.add_option("--out", options.out, "Where the policy goes (FILE.json and FILE.checkpoint beside it)")->required();
  cli.add_option("--resume", options.resume, "A checkpoint to continue from")->check(CLI::ExistingFile);
  cli.add_option("--level", options.level, "The level whose values the fighters take (default 1)")
      ->transform(app::WholeNumber<std::int32_t>(1));
  cli.add_option("--decision-period", options.decisionPeriod,
                 "Physics steps between the learner's decisions (default: the level's difficulty)")
      ->transform(app::WholeNumber(1, 1000));
  cli.add_option("--time-limit", options.timeLimit,
                 "Simulated seconds after which a training duel is cut short (default 60)")
      ->transform(app::SimulatedSeconds());
  cli.add_option("--content-dir", options.contentDir, "Directory of the game's data (default: the game's)");
  // A reference, so the options below write straight into options.settings, which main later
  // validates and gives to the trainer.
  engine::agents::PpoSettings& ppo = options.settings;
  cli.add_option("--rollout", ppo.rolloutSteps, "Decisions between two updates, over all environments (default 256)")
      ->transform(app::WholeNumber(1, 1 << 20));
  cli.add_option("--learning-rate", ppo.learningRate, "Adam's step size at the start, decaying to 0 (default 0.001)")
      ->transform(app::RealNumber(0.0f, std::numeric_limits<float>::max(), true));
  cli.add_option("--entropy", ppo.entropyCoefficient, "Weight of the entropy bonus (default 0.01)")
      ->transform(app::RealNumber(0.0f));
  cli.add_option("--gamma", ppo.gamma, "Discount per decision (default 0.99)")->transform(app::RealNumber(0.0f, 1.0f));
  cli.add_option("--lambda", ppo.lambda, "GAE's lambda (default 0.95)")->transform(app::RealNumber(0.0f, 1.0f));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
    // would print as an error and exit with 2.
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "ragduel-train: " << error.what() << "\n\n" << cli.help();
    return 2;
  }
  return std::nullopt;
}

// A bar on a terminal, a line every few seconds otherwise.
class Progress {
 public:
  // The budget is the divisor in Show, so it must not be 0. The bar goes to stderr, hence the
  // terminal test is on stderr and redirecting stdout does not change the display.
  explicit Progress(std::int64_t budget) : _budget(budget), _terminal(isatty(STDERR_FILENO)) {}
  void Show(const engine::agents::TrainingProgress& p) {
    const auto now = std::chrono::steady_clock::now();
    // Without a terminal, a report that comes less than 5 seconds after the last printed one is
    // dropped, not delayed, so the last line may show less than 100%.
    if (!_terminal && now - _last < std::chrono::seconds(5)) return;
    _last = now;
    // Capped because the step count may pass the budget: 1100 steps of 1000 give 1.0, not 1.1.
    // Without the cap, filled could exceed width in the bar below and the negative length would
    // become a huge string size.
    const double done = std::min(1.0, static_cast<double>(p.physicsSteps) / static_cast<double>(_budget));
    char text[256];
    // The casts match %lld, as the 64-bit integer types need not be long long on every platform.
    // snprintf cuts the text to fit the buffer.
    std::snprintf(text, sizeof text, "%3.0f%% steps=%lld updates=%lld steps/s=%.0f reward=%.3f length=%.1f episodes=%d",
                  done * 100, static_cast<long long>(p.physicsSteps), static_cast<long long>(p.updates),
                  p.physicsStepsPerSecond, p.meanEpisodeReward,
                  p.meanEpisodeLength, p.episodes);
    if (_terminal) {
      // The cast rounds down: 0.5 fills 15 of 30 cells and 0.99 fills 29, so the bar is full only
      // at 1.0.
      const int width = 30, filled = static_cast<int>(done * width);
      // The carriage return redraws the bar over the previous one, without a newline.
      std::fprintf(stderr, "\r[%s%s] %s", std::string(filled, '#').c_str(), std::string(width - filled, '.').c_str(), text);
    } else {
      std::fprintf(stderr, "%s\n", text);
    }
  }
  // Ends the redrawn line so that whatever is printed next, such as an error, starts on its own
  // line.
  void End() {
    if (_terminal) std::fprintf(stderr, "\n");
  }

 private:
  std::int64_t _budget;
  bool _terminal;
  std::chrono::steady_clock::time_point _last{};
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto exit = Parse(argc, argv, options)) return *exit;
  auto gameData = assets::FindGameData(options.contentDir);
  if (!gameData) {
    std::cerr << "ragduel-train: " << gameData.ErrorMessage() << "\n";
    return 1;
  }
  const engine::ContentRoot content{gameData.Value().content};

  // Checked before the trainer is built from these settings, and reported with the same exit code
  // as a bad command line.
  if (auto valid = options.settings.Validate(); !valid) {
    std::cerr << "ragduel-train: " << valid.ErrorMessage() << "\n";
    return 2;
  }
  engine::agents::Trainer trainer(app::TrainedBehaviour(options.agent), options.settings, options.seed);
  const std::filesystem::path out = options.out;
  // Loaded before the handlers are installed, so an interrupt during loading still has its default
  // effect and ends the process.
  if (options.resume)
    if (auto loaded = trainer.LoadCheckpoint(*options.resume); !loaded) {
      std::cerr << "ragduel-train: " << loaded.ErrorMessage() << "\n";
      return 1;
    }
  // Set before the handlers are installed, so the first signal they catch already finds the
  // trainer.
  running = &trainer;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // The environment callback holds this by reference, so it must outlive Train. It is const
  // because several environments may read it at once.
  const app::TrainingDuelOptions duels{.agent = options.agent,
                                       .contentRoot = content.path,
                                       .level = options.level,
                                       .timeLimitSeconds = options.timeLimit,
                                       .decisionPeriod = options.decisionPeriod};
  // More threads than environments would have nothing to step: 4 environments with --threads 16
  // use 4. Without the flag, 8 environments on 2 usable CPUs use 2.
  const int threads = std::min(options.envs, options.threads.value_or(engine::agents::Trainer::UsableCpus()));
  Progress progress(options.steps);
  const auto started = std::chrono::steady_clock::now();
  const engine::Status trained = trainer.Train(
      [&duels](engine::agents::TrainingEnvironment& environment) { app::RunTrainingDuels(environment, duels); },
      options.envs, options.steps, [&progress](const auto& p) { progress.Show(p); }, threads);
  progress.End();
  // The handlers stay installed, so from here on SIGINT and SIGTERM do nothing and cannot cut the
  // saves below short.
  running = nullptr;
  if (!trained) {
    std::cerr << "ragduel-train: " << trained.ErrorMessage() << "\n";
    return 1;
  }
  // Both saves run, model first, before the loop looks at either status, so a failed model save
  // does not keep the checkpoint from being tried. Only the first error is printed.
  for (auto status : {trainer.SaveModel(out), trainer.SaveCheckpoint(out.string() + ".checkpoint")})
    if (!status) {
      std::cerr << "ragduel-train: " << status.ErrorMessage() << "\n";
      return 1;
    }
  const engine::agents::TrainingProgress done = trainer.Progress();
  // The reward curve: one point per update, the mean reward of the episodes its rollout
  // completed (null when none did).
  nlohmann::ordered_json curve = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < trainer.RewardCurve().size(); ++i) {
    const engine::agents::UpdateRecord& point = trainer.RewardCurve()[i];
    // JSON has no NaN, so a NaN mean becomes null, which is what a default-constructed json value
    // holds.
    auto number = [](double v) { return std::isnan(v) ? nlohmann::ordered_json() : nlohmann::ordered_json(v); };
    // Updates are numbered from 1, so index 0 is written as update 1.
    curve.push_back({{"update", i + 1},
                     {"steps", point.physicsSteps},
                     {"episodes", point.episodes},
                     {"meanEpisodeReward", number(point.meanEpisodeReward)},
                     {"meanEpisodeLength", number(point.meanEpisodeLength)}});
  }
  // Read back from the trainer, so the summary records the settings it holds rather than those
  // parsed.
  const engine::agents::PpoSettings& ppo = trainer.Settings();
  // The ordered type keeps the keys in the order written here. wallSeconds covers this run only,
  // from just before Train and including the saves.
  nlohmann::ordered_json summary{
      {"agent", options.agent == app::TrainedAgent::Enemy  ? "enemy"
                : options.agent == app::TrainedAgent::Fight ? "fight"
                                                            : "locomotion"},
      {"steps", done.physicsSteps},
      {"decisions", done.decisions},
      {"updates", done.updates},
      {"envs", options.envs},
      {"threads", threads},
      {"seed", options.seed},
      {"level", options.level},
      {"meanEpisodeReward", done.meanEpisodeReward},
      {"meanEpisodeLength", done.meanEpisodeLength},
      {"wallSeconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()},
      {"settings",
       {{"rollout", ppo.rolloutSteps},
        {"minibatch", ppo.minibatchSize},
        {"epochs", ppo.epochs},
        {"learningRate", ppo.learningRate},
        {"entropy", ppo.entropyCoefficient},
        {"gamma", ppo.gamma},
        {"lambda", ppo.lambda},
        {"normaliseRewards", ppo.normaliseRewards}}},
      {"rewardCurve", curve}};
  // The temporary stream is flushed and closed at the end of this statement, before the closing
  // line is printed.
  std::ofstream(out.string() + ".json") << summary.dump(2) << "\n";
  std::cout << "trained " << out.string() << ": steps=" << done.physicsSteps << " reward=" << done.meanEpisodeReward
            << "\n";
  return 0;
}
