// ragduel: the game. With --headless it runs without a window or audio device.
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/CommandLineChecks.h"
#include "app/Balance.h"
#include "app/DuelScene.h"
#include "app/GameScope.h"
#include "app/Startup.h"
#include "scenes/SceneSession.h"
#include "diagnostics/DesktopSession.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/sound/AudioSystem.h"
#include "input/InputManager.h"
#include "persistence/DataDirectoryLock.h"

namespace {

using namespace ragduel;

std::atomic<bool> stopRequested{false};
void OnSignal(int) { stopRequested = true; }

struct Options {
  bool headless = false;
  bool noSound = false;
  std::optional<std::int64_t> frames;
  std::optional<std::string> dataDir;
  std::optional<std::string> contentDir;
  std::uint64_t seed = 0x5EEDu;
  bool fullscreen = false;
  std::optional<std::string> resolutionText;
  std::optional<engine::platform::Resolution> resolution;
  std::optional<std::string> screenshot;
  std::optional<std::string> scene;
  std::optional<int> simulate;
  float timeLimit = 120.0f;
  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  app::SimulatedPlayer player = app::SimulatedPlayer::Bot;
  std::int32_t level = 1;
  bool balance = false;
  int duels = 100;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Parses the command line; returns an exit code when the program should stop right away.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  CLI::App cli{"Ragduel: a melee duel game with physical combat."};
  cli.set_version_flag("--version", std::string("ragduel ") + RAGDUEL_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  cli.add_flag("--no-sound", options.noSound, "No audio output at all (sounds keep their timing, unheard)");
  cli.add_option("--frames", options.frames, "Tick this many frames (0 or more), then exit");
  cli.add_option("--data-dir", options.dataDir, "Directory for saves (default: $XDG_DATA_HOME/ragduel)");
  cli.add_option("--content-dir", options.contentDir,
                 "Directory of the authored content (default: $RAGDUEL_CONTENT_DIR, else the source tree's content/)");
  cli.add_option("--seed", options.seed, "Seed of the random generators (reproducible headless runs)");
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window borderless fullscreen (F11 toggles)");
  cli.add_option("--resolution", options.resolutionText, "Window or screenshot size WxH (screenshot default 1920x1080)");
  cli.add_option("--screenshot", options.screenshot, "Render --frames N frames hidden (default 10), write the last as PNG");
  cli.add_option("--master-volume", options.masterVolume, "Volume of every sound, 0 to 1 (default 1)")
      ->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--music-volume", options.musicVolume, "Volume of the music, 0 to 1 (default 1)")->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--effects-volume", options.effectsVolume, "Volume of the sound effects, 0 to 1 (default 1)")
      ->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--simulate", options.simulate, "Play N duels headless (the stick bot against the opponent), print the results")
      ->check(CLI::PositiveNumber);
  auto* timeLimit = cli.add_option("--time-limit", options.timeLimit, "Simulated seconds after which a duel is a draw (default 120)")
      ->check(app::SimulatedSeconds());
  const std::map<std::string, app::SimulatedPlayer> players{
      {"bot", app::SimulatedPlayer::Bot}, {"random", app::SimulatedPlayer::Random}, {"idle", app::SimulatedPlayer::Idle}};
  auto* player = cli.add_option("--player", options.player, "With --simulate: who plays the player: bot (default), random or idle")
                     ->transform(CLI::CheckedTransformer(players, CLI::ignore_case))
                     ->option_text("bot|random|idle");
  auto* level = cli.add_option("--level", options.level, "With --simulate: the level whose values the fighters take (default 1)")
                    ->check(CLI::PositiveNumber);
  cli.add_flag("--balance", options.balance,
               "Play levels 1-10 against the bot, random sticks and an idle player headless, print a Markdown table");
  auto* duels = cli.add_option("--duels", options.duels, "With --balance: duels per level and player (default 100)")
                    ->check(CLI::PositiveNumber);
  auto* threads = cli.add_option("--threads", options.threads,
                                 "With --balance: cells played side by side (default: the machine's cores)")
                      ->check(CLI::Range(1, 256));
  cli.add_option("--scene", options.scene, "Show a content scene instead of the game; headless, print its report")
      ->check(CLI::IsMember(scenes::SceneSession::SceneNames()));
  try {
    cli.parse(argc, argv);
    if (options.frames && *options.frames < 0)
      throw CLI::ValidationError("--frames", "must be 0 or more, got " + std::to_string(*options.frames));
    if (options.resolutionText) {
      auto resolution = engine::platform::ParseResolution(*options.resolutionText);
      if (!resolution) throw CLI::ValidationError(resolution.ErrorMessage());
      options.resolution = resolution.Value();
    }
    for (const CLI::Option* option : {player, level})
      if (option->count() && !options.simulate) throw CLI::ValidationError(option->get_name(), "needs --simulate");
    if (timeLimit->count() && !options.simulate && !options.balance)
      throw CLI::ValidationError("--time-limit", "needs --simulate or --balance");
    for (const CLI::Option* option : {duels, threads})
      if (option->count() && !options.balance) throw CLI::ValidationError(option->get_name(), "needs --balance");
    if (options.balance && options.simulate) throw CLI::ValidationError("--balance", "cannot be combined with --simulate");
    if ((options.simulate || options.balance) && (options.scene || options.screenshot))
      throw CLI::ValidationError(options.simulate ? "--simulate" : "--balance",
                                 "cannot be combined with --scene or --screenshot");
    if (options.screenshot && options.frames == 0)
      throw CLI::ValidationError("--frames", "a screenshot needs 1 frame or more, got 0");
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
  // Every cell boots a game of its own in a temporary data directory: nothing here is shared.
  if (options.balance) {
    app::StartupOptions startup;
    if (options.contentDir) startup.contentRoot.path = *options.contentDir;
    const auto cells = app::RunBalance(startup, {.duels = options.duels,
                                                 .seed = options.seed,
                                                 .threads = options.threads,
                                                 .timeLimitSeconds = options.timeLimit});
    app::WriteBalanceTable(cells, std::cout);
    return std::any_of(cells.begin(), cells.end(), [](const app::BalanceCell& cell) { return cell.failed; }) ? 1 : 0;
  }

  // A screenshot renders into a hidden window: a headless tool as far as saves go.
  if (options.simulate) options.headless = true;
  const bool windowed = !options.headless && !options.screenshot;
  if (options.screenshot) options.headless = true;

  // Headless runs and scene tools never touch the player's saves unless a data directory is given.
  std::unique_ptr<engine::TemporaryDirectory> temporary;
  engine::DataDirectory dataDirectory;
  if (options.dataDir) {
    dataDirectory.path = *options.dataDir;
  } else if (options.headless || options.scene) {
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

  // Declared before the application so its physics world outlives the scenes' bodies and puppets.
  std::unique_ptr<scenes::SceneSession> sceneSession;
  engine::Application application(engine::ApplicationSettings{
      .seed = options.seed, .realtime = windowed ? engine::RealtimeSource::System : engine::RealtimeSource::Simulated});
  // The sound card in a window. Headless, nothing hears the mix, so none is made: sounds still
  // start, play out and end on the simulated clock (the same sounds at the same times as with a
  // mix); a headless run that keeps its mix (to a file) takes the loopback device instead.
  using engine::sound::AudioOutput;
  const AudioOutput output = windowed && !options.noSound ? AudioOutput::Device : AudioOutput::Off;
  engine::sound::AudioSystem audioSystem(application, {.output = output});
  audioSystem.SetMasterVolume(options.masterVolume);
  audioSystem.SetGroupVolume(engine::sound::SoundGroup::Music, options.musicVolume);
  audioSystem.SetGroupVolume(engine::sound::SoundGroup::Effects, options.effectsVolume);
  app::StartupOptions startup;
  startup.dataDirectory = dataDirectory;
  if (options.contentDir) startup.contentRoot.path = *options.contentDir;
  if (options.simulate) {
    const int code = app::RunSimulation(application, startup,
                                        {.duels = *options.simulate,
                                         .timeLimitSeconds = options.timeLimit,
                                         .seed = options.seed,
                                         .player = options.player,
                                         .level = options.level,
                                         .onDuel = {}},
                                        std::cout);
    return code;
  }
  // A content scene runs on its own, without the game's start-up.
  if (options.scene) {
    auto started = scenes::SceneSession::Start(application, startup.contentRoot.path);
    if (!started) {
      std::cerr << "ragduel: " << started.ErrorMessage() << "\n";
      return 1;
    }
    sceneSession = std::move(started).Value();
    if (!windowed && !options.screenshot) application.Scenes().LoadSceneAsync(*options.scene);
  }
  // In a window (and in a screenshot) the game shows the duel: booted once the window's pointer
  // source exists, so the input manager reads it.
  std::unique_ptr<app::DuelDirector> director;
  diagnostics::DesktopSessionOptions desktopOptions{.resolution = options.resolution,
                                                    .fullscreen = options.fullscreen,
                                                    .screenshot = options.screenshot,
                                                    .frames = options.frames,
                                                    .scene = options.scene,
                                                    .onStart = {},
                                                    .onStop = {},
                                                    .contentDirectory = startup.contentRoot.path,
                                                    .stop = &stopRequested};
  if (!options.scene && (windowed || options.screenshot)) {
    auto started = scenes::SceneSession::Start(application, startup.contentRoot.path);
    if (!started) {
      std::cerr << "ragduel: " << started.ErrorMessage() << "\n";
      return 1;
    }
    sceneSession = std::move(started).Value();
    director = std::make_unique<app::DuelDirector>(application);
    desktopOptions.onStart = [&](engine::platform::DesktopHost& desktop) {
      // The host owns its pointer source; the game only borrows it until onStop.
      startup.pointerSource = std::shared_ptr<engine::platform::IPointerSource>(std::shared_ptr<void>(), &desktop.Pointers());
      app::DuelSceneSetup setup;
      setup.session = sceneSession.get();
      setup.contentRoot = startup.contentRoot;
      setup.timeLimitSeconds = std::numeric_limits<float>::infinity();
      setup.pointerSource = startup.pointerSource;
      app::RegisterDuelScene(application.Scenes(), std::move(setup));
      desktop.OnEvent.Subscribe([&director](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_r && !event.key.repeat) director->Restart();
      });
      app::Boot(application, startup);
    };
    desktopOptions.onStop = [&] {
      if (app::GameScope* scope = app::FindGameScope(application.Scenes()); scope && scope->Container())
        if (auto input = scope->Container()->TryResolve<input::InputManager>()) input->Disconnect();
    };
  } else if (!options.scene) {
    app::Boot(application, startup);
  }
  // None when no window could be opened: the run goes on headless.
  std::optional<int> desktopExit;
  if (windowed || options.screenshot) {
    if (!desktopOptions.scene && !director) desktopOptions.scene = "render-demo";
    desktopExit = diagnostics::RunDesktopSession(application, desktopOptions);
    // No window after all: the game starts headless, without a pointer source.
    if (!desktopExit && director) {
      director.reset();
      app::Boot(application, startup);
    }
  }
  if (!desktopExit) {
    engine::HeadlessRunOptions run;
    run.frames = options.frames;
    run.stop = &stopRequested;
    engine::RunHeadless(application, run);
  }
  if (sceneSession)
    for (const std::string& line : scenes::SceneSession::ReportLines(application.Scenes())) std::cout << line << "\n";
  // A configuration error stops the start: the scope logged why.
  if (const app::GameScope* scope = app::FindGameScope(application.Scenes()); scope && scope->Failed()) return 1;
  return desktopExit.value_or(0);
}
