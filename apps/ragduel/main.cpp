// ragduel: the game. With --headless it runs without a window or audio device.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameScope.h"
#include "app/Startup.h"
#include "engine/core/Core.h"
#include "persistence/DataDirectoryLock.h"

namespace {

using namespace ragduel;

std::atomic<bool> stopRequested{false};
void OnSignal(int) { stopRequested = true; }

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<std::string> dataDir;
  std::uint64_t seed = 0x5EEDu;
};

// Parses the command line; returns an exit code when the program should stop right away.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  CLI::App cli{"Ragduel: a melee duel game with physical combat."};
  cli.set_version_flag("--version", std::string("ragduel ") + RAGDUEL_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  cli.add_option("--frames", options.frames, "Tick this many frames (0 or more), then exit");
  cli.add_option("--data-dir", options.dataDir, "Directory for saves (default: $XDG_DATA_HOME/ragduel)");
  cli.add_option("--seed", options.seed, "Seed of the random generators (reproducible headless runs)");
  try {
    cli.parse(argc, argv);
    if (options.frames && *options.frames < 0)
      throw CLI::ValidationError("--frames", "must be 0 or more, got " + std::to_string(*options.frames));
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "ragduel: " << error.what() << "\n\n" << cli.help();
    return 2;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto exit = Parse(argc, argv, options)) return *exit;

  if (!options.headless) {
    engine::Log::Warning("app", "The window is not built yet: running headless");
    options.headless = true;
  }

  // Headless runs never touch the player's saves unless a data directory is given.
  std::unique_ptr<engine::TemporaryDirectory> temporary;
  engine::DataDirectory dataDirectory;
  if (options.dataDir) {
    dataDirectory.path = *options.dataDir;
  } else if (options.headless) {
    temporary = std::make_unique<engine::TemporaryDirectory>("ragduel-data");
    dataDirectory.path = temporary->Path();
  } else {
    auto path = engine::DefaultDataDirectory();
    if (!path) {
      std::cerr << "ragduel: " << path.ErrorMessage() << "\n";
      return 1;
    }
    dataDirectory.path = path.Value();
  }
  if (auto made = engine::EnsureDirectory(dataDirectory.path); !made) {
    std::cerr << "ragduel: " << made.ErrorMessage() << "\n";
    return 1;
  }
  // Two games writing one data directory would lose each other's progress.
  auto lock = persistence::DataDirectoryLock::Acquire(dataDirectory.path);
  if (!lock) {
    std::cerr << "ragduel: " << lock.ErrorMessage() << "\n";
    return 1;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Application application(engine::ApplicationSettings{.seed = options.seed});
  app::Boot(application, app::StartupOptions{dataDirectory});
  engine::HeadlessRunOptions run;
  run.frames = options.frames;
  run.stop = &stopRequested;
  engine::RunHeadless(application, run);
  // A configuration error stops the start: the scope logged why.
  if (const app::GameScope* scope = app::FindGameScope(application.Scenes()); scope && scope->Failed()) return 1;
  return 0;
}
