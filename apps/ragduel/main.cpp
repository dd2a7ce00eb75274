// ragduel: the game. With --headless it runs without a window or audio device.
#include <algorithm>
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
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
#include "app/LobbyScene.h"
#include "app/GameScope.h"
#include "app/PlayScript.h"
#include "app/ScreenPreview.h"
#include "app/ScriptPlayer.h"
#include "app/WorkshopScene.h"
#include "app/Startup.h"
#include "assets/GameDataPaths.h"
#include "scenes/SceneSession.h"
#include "scenes/WorkshopScene.h"
#include "scenes/WorkshopPanel.h"
#include "diagnostics/DesktopSession.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Screenshot.h"
#include "engine/sound/AudioSystem.h"
#include "engine/sound/WavRecorder.h"
#include "gameplay/GameplayController.h"
#include "input/InputManager.h"
#include "monetization/HouseAdPage.h"
#include "persistence/DataDirectoryLock.h"
#include "settings/SettingsManager.h"

namespace {

using namespace ragduel;

std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};  // the signal that asked to stop; 0 while none has
void OnSignal(int signal) {
  stopSignal = signal;
  stopRequested = true;
}
// The game's sources are authored near full scale, and several sound at once in a hard exchange.
constexpr float GameHeadroom = 0.35f;

struct Options {
  bool headless = false;
  bool noSound = false;
  std::optional<std::int64_t> frames;
  std::optional<std::string> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::uint64_t seed = 0x5EEDu;
  bool fullscreen = false;
  std::optional<std::string> resolutionText;
  std::optional<engine::platform::Resolution> resolution;
  std::optional<std::string> screenshot;
  std::optional<std::string> screen;
  std::optional<std::string> scene;
  std::optional<std::string> playScript;
  std::optional<int> simulate;
  float timeLimit = 120.0f;
  std::optional<float> masterVolume;
  std::optional<float> musicVolume;
  std::optional<float> effectsVolume;
  std::optional<std::filesystem::path> configDir;
  app::SimulatedPlayer player = app::SimulatedPlayer::Bot;
  std::int32_t level = 1;
  bool levelChosen = false;  // --level was given
  bool balance = false;
  int duels = 100;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool profile = false;
  std::optional<std::string> playerGear;
  std::optional<std::string> enemyGear;
  std::optional<std::string> audioOut;
};

// "sword_01,shield_01" as ids; an empty text is no gear at all.
std::optional<std::vector<std::string>> GearIds(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= text->size() && !text->empty()) {
    const std::size_t comma = std::min(text->find(',', start), text->size());
    if (comma > start) ids.push_back(text->substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

// Parses the command line; returns an exit code when the program should stop right away.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  CLI::App cli{"Ragduel: a melee duel game with physical combat."};
  cli.set_version_flag("--version", std::string("ragduel ") + RAGDUEL_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  cli.add_flag("--no-sound", options.noSound, "No audio output at all (sounds keep their timing, unheard)");
  cli.add_option("--frames", options.frames, "Tick this many frames (0 or more), then exit")
      ->transform(app::WholeNumber<std::int64_t>(0));
  cli.add_option("--data-dir", options.dataDir, "Directory for saves (default: $XDG_DATA_HOME/ragduel)");
  cli.add_option("--config-dir", options.configDir,
                 "Directory of the settings file (default: $XDG_CONFIG_HOME/ragduel in a window; headless: none)");
  cli.add_option("--content-dir", options.contentDir,
                 "Directory of the game's data (default: $RAGDUEL_CONTENT_DIR, else ../share/ragduel beside the program)");
  cli.add_option("--seed", options.seed, "Seed of the random generators (reproducible headless runs)")
      ->transform(app::WholeNumber<std::uint64_t>());
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window borderless fullscreen for this run (F11 toggles)");
  cli.add_option("--resolution", options.resolutionText,
                 "Window size WxH for this run (default: the settings), or the screenshot's (default 1920x1080)");
  cli.add_option("--screenshot", options.screenshot, "Render --frames N frames hidden (default 10), write the last as PNG");
  auto* screen = cli.add_option("--screen", options.screen,
                                "With --screenshot: show this UI screen (LobbyScreen...) over the arena, with sample data")
                     ->option_text("CLASS");
  cli.add_option("--master-volume", options.masterVolume, "Volume of every sound, 0 to 1, for this run (default: the settings)")
      ->transform(app::RealNumber(0.0f, 1.0f));
  cli.add_option("--music-volume", options.musicVolume, "Volume of the music, 0 to 1, for this run (default: the settings)")
      ->transform(app::RealNumber(0.0f, 1.0f));
  cli.add_option("--effects-volume", options.effectsVolume,
                 "Volume of the sound effects, 0 to 1, for this run (default: the settings)")
      ->transform(app::RealNumber(0.0f, 1.0f));
  cli.add_option("--simulate", options.simulate,
                 "Play N duels headless (the stick bot against the opponent), print the results")
      ->transform(app::WholeNumber(1));
  auto* timeLimit =
      cli.add_option("--time-limit", options.timeLimit, "Simulated seconds after which a duel is a draw (default 120)")
          ->transform(app::SimulatedSeconds());
  const std::map<std::string, app::SimulatedPlayer> players{
      {"bot", app::SimulatedPlayer::Bot}, {"random", app::SimulatedPlayer::Random}, {"idle", app::SimulatedPlayer::Idle}};
  auto* player = cli.add_option("--player", options.player, "With --simulate: who plays the player: bot (default), random or idle")
                     ->transform(CLI::CheckedTransformer(players, CLI::ignore_case))
                     ->option_text("bot|random|idle");
  auto* level =
      cli.add_option("--level", options.level,
                     "With --simulate or --screenshot: the level played (default 1; a screenshot: the saved one)")
          ->transform(app::WholeNumber<std::int32_t>(1));
  cli.add_flag("--balance", options.balance,
               "Play levels 1-10 against the bot, random sticks and an idle player headless, print a Markdown table");
  auto* duels = cli.add_option("--duels", options.duels, "With --balance: duels per level and player (default 100)")
                    ->transform(app::WholeNumber<int>(1));
  auto* threads = cli.add_option("--threads", options.threads,
                                 "With --balance: cells played side by side (default: the machine's cores)")
                      ->transform(app::WholeNumber<int>(1, 256));
  auto* profile = cli.add_flag("--profile", options.profile,
                               "With --simulate: after the summary, each system's cost per physics step");
  auto* playerGear = cli.add_option("--player-gear", options.playerGear,
                                    "With --simulate: the equipment ids the player wears instead of its saves, "
                                    "comma-separated (\"\" for none)");
  auto* enemyGear = cli.add_option("--enemy-gear", options.enemyGear,
                                   "With --simulate: the equipment ids the opponent wears instead of its level's");
  auto* audioOut = cli.add_option("--audio-out", options.audioOut,
                                  "Headless: write the mix as it is heard to this WAV file (stereo float, simulated clock)");
  cli.add_option("--scene", options.scene, "Show a content scene instead of the game; headless, print its report")
      ->transform(CLI::IsMember(scenes::SceneSession::SceneNames(), CLI::ignore_case));
  cli.add_option("--play-script", options.playScript,
                 "Play the game by the actions in FILE (syntax in the README); exit 1 when one fails")
      ->option_text("FILE");
  try {
    cli.parse(argc, argv);
    if (options.resolutionText) {
      auto resolution = engine::platform::ParseResolution(*options.resolutionText);
      if (!resolution) throw CLI::ValidationError(resolution.ErrorMessage());
      options.resolution = resolution.Value();
    }
    for (const CLI::Option* option : {player, profile, playerGear, enemyGear})
      if (option->count() && !options.simulate) throw CLI::ValidationError(option->get_name(), "needs --simulate");
    options.levelChosen = level->count() > 0;
    if (level->count() && !options.simulate && !options.screenshot)
      throw CLI::ValidationError("--level", "needs --simulate or --screenshot");
    if (level->count() && options.screenshot && options.scene)
      throw CLI::ValidationError("--level", "cannot be combined with --scene (a content scene has no level)");
    if (timeLimit->count() && !options.simulate && !options.balance)
      throw CLI::ValidationError("--time-limit", "needs --simulate or --balance");
    for (const CLI::Option* option : {duels, threads})
      if (option->count() && !options.balance) throw CLI::ValidationError(option->get_name(), "needs --balance");
    if (options.balance && options.simulate) throw CLI::ValidationError("--balance", "cannot be combined with --simulate");
    if ((options.simulate || options.balance) && (options.scene || options.screenshot))
      throw CLI::ValidationError(options.simulate ? "--simulate" : "--balance",
                                 "cannot be combined with --scene or --screenshot");
    if (options.simulate && options.frames)
      throw CLI::ValidationError("--frames", "cannot be combined with --simulate: each duel runs to its end (--time-limit bounds it)");
    if (options.balance && options.frames)
      throw CLI::ValidationError("--frames", "cannot be combined with --balance: each duel runs to its end (--time-limit bounds it)");
    const bool workshopScene = options.scene && *options.scene == scenes::WorkshopSceneName;
    if (options.playScript && (options.simulate || options.balance || (options.scene && !workshopScene) || options.screenshot))
      throw CLI::ValidationError("--play-script",
                                 "cannot be combined with --simulate, --balance, --screenshot or a --scene other than workshop");
    if (screen->count() && (!options.screenshot || options.scene))
      throw CLI::ValidationError("--screen", "needs --screenshot (and no --scene)");
    // The screen shows once the game has booted, then fades in over 0.2 s.
    if (screen->count() && !options.frames) options.frames = 90;
    if (options.screenshot && options.frames == 0)
      throw CLI::ValidationError("--frames", "a screenshot needs 1 frame or more, got 0");
    if (audioOut->count() && !options.headless && !options.simulate)
      throw CLI::ValidationError("--audio-out", "needs --headless or --simulate (a window plays to the sound card)");
    if (audioOut->count() && options.noSound) throw CLI::ValidationError("--audio-out", "cannot be combined with --no-sound");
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

// The player's settings: kept in the settings file for a game in a window (or in --config-dir), in
// memory for headless tools; the flags override them for this run.
std::shared_ptr<settings::SettingsManager> OpenSettings(const Options& options, bool windowed) {
  std::optional<std::filesystem::path> file;
  if (options.configDir) {
    file = *options.configDir / settings::SettingsFileName;
  } else if (windowed && !options.scene) {
    if (auto directory = engine::DefaultConfigDirectory())
      file = directory.Value() / settings::SettingsFileName;
    else
      engine::Log::Warning("settings", directory.ErrorMessage() + "; the settings are kept for this run only");
  }
  settings::SettingsOverrides overrides{
      .masterVolume = options.masterVolume, .musicVolume = options.musicVolume, .effectsVolume = options.effectsVolume};
  if (options.fullscreen) overrides.fullscreen = true;
  if (options.resolution && !options.screenshot) {
    overrides.windowWidth = options.resolution->width;
    overrides.windowHeight = options.resolution->height;
  }
  return settings::SettingsManager::Open(file, overrides);
}

// Lets go of the run's audio system and display before they go, and keeps what was set.
struct SettingsRun {
  std::shared_ptr<settings::SettingsManager> settings;
  ~SettingsRun() {
    settings->SetAudio(nullptr);
    settings->SetDisplay(nullptr);
    (void)settings->Save();
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto exit = Parse(argc, argv, options)) return *exit;
  std::optional<app::PlayScript> script;
  if (options.playScript) {
    auto read = app::ReadPlayScript(*options.playScript);
    if (!read) {
      std::cerr << "ragduel: " << read.ErrorMessage() << "\n";
      return 2;
    }
    script = std::move(read).Value();
  }

  auto gameData = assets::FindGameData(options.contentDir);
  if (!gameData) {
    std::cerr << "ragduel: " << gameData.ErrorMessage() << "\n";
    return 1;
  }

  // Every cell boots a game of its own in a temporary data directory: nothing here is shared.
  if (options.balance) {
    app::StartupOptions startup;
    startup.contentRoot.path = gameData.Value().content;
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
  const std::shared_ptr<settings::SettingsManager> userSettings = OpenSettings(options, windowed);

  // Declared before the application so its physics world outlives the scenes' bodies and puppets.
  std::unique_ptr<scenes::SceneSession> sceneSession;
  engine::Application application(engine::ApplicationSettings{
      .seed = options.seed, .realtime = windowed ? engine::RealtimeSource::System : engine::RealtimeSource::Simulated});
  // The sound card in a window; headless, the loopback mix (no device, repeatable timing) when a
  // file listens, and else none at all: sounds still start, play out and end on the simulated
  // clock (the same sounds at the same times), unheard. Both mixes alike: 9 dB of headroom, the
  // output limiter and the music ducked under loud hits.
  using engine::sound::AudioOutput;
  const AudioOutput output = options.noSound ? AudioOutput::Off
                             : windowed      ? AudioOutput::Device
                             : options.audioOut ? AudioOutput::Loopback
                                                : AudioOutput::Off;
  engine::sound::AudioSystem audioSystem(
      application, {.output = output,
                    .headroom = GameHeadroom,
                    .outputLimiter = true,
                    .ducking = {}});
  // Declared after the audio system: it lets go of the mix before the system goes.
  std::unique_ptr<engine::sound::WavRecorder> recorder;
  if (options.audioOut) {
    auto recording = engine::sound::WavRecorder::Record(audioSystem, *options.audioOut);
    if (!recording) {
      std::cerr << "ragduel: " << recording.ErrorMessage() << "\n";
      return 1;
    }
    recorder = std::move(recording).Value();
  }
  // The volumes are set before the first sound.
  userSettings->SetAudio(&audioSystem);
  const SettingsRun settingsRun{userSettings};
  app::StartupOptions startup;
  startup.settings = userSettings;
  startup.dataDirectory = dataDirectory;
  startup.contentRoot.path = gameData.Value().content;
  if (options.simulate) {
    const int code = app::RunSimulation(application, startup,
                                        {.duels = *options.simulate,
                                         .timeLimitSeconds = options.timeLimit,
                                         .seed = options.seed,
                                         .player = options.player,
                                         .level = options.level,
                                         .onDuel = {},
                                         .stopSignal = &stopSignal,
                                         .profile = options.profile,
                                         .playerGear = GearIds(options.playerGear),
                                         .enemyGear = GearIds(options.enemyGear)},
                                        std::cout);
    return code;
  }
  // The workshop runs in the game (its objects are injected by the game scope), without a fight.
  const bool workshop = options.scene && *options.scene == scenes::WorkshopSceneName;
  const std::optional<std::string> contentScene = workshop ? std::nullopt : options.scene;
  startup.loadInitialGroup = !workshop;
  std::unique_ptr<app::WorkshopLauncher> workshopLauncher;
  // A content scene runs on its own, without the game's start-up.
  if (contentScene) {
    auto started = scenes::SceneSession::Start(application, startup.contentRoot.path);
    if (!started) {
      std::cerr << "ragduel: " << started.ErrorMessage() << "\n";
      return 1;
    }
    sceneSession = std::move(started).Value();
    if (!windowed && !options.screenshot) application.Scenes().LoadSceneAsync(*contentScene);
  }
  std::unique_ptr<app::ScreenPreview> preview;
  if (options.screen) {
    // The preview's screen alone over the duel, as a player meets it there (the lobby would open
    // its own screens).
    startup.initialScene = "scenes/duel";
    auto made = app::ScreenPreview::Create(application, *options.screen);
    if (!made) {
      std::cerr << "ragduel: " << made.ErrorMessage() << "\n";
      return 2;
    }
    preview = std::move(made).Value();
  }
  // The scripted player's fingers are the game's pointer source while it plays.
  std::unique_ptr<app::ScriptPlayer> player;
  if (script) player = std::make_unique<app::ScriptPlayer>(application, std::move(*script));
  // The game: its duel scene (the fighter template loaded once), then the start-up. Sets
  // gameFailed, with the reason printed, when it cannot start.
  bool gameFailed = false;
  auto bootGame = [&](std::shared_ptr<engine::platform::IPointerSource> pointers,
                      std::shared_ptr<engine::uikit::EventSystem> uiEvents,
                      std::weak_ptr<engine::platform::IStickSource> sticks) {
    if (!sceneSession) {
      auto started = scenes::SceneSession::Start(application, startup.contentRoot.path);
      if (!started) {
        std::cerr << "ragduel: " << started.ErrorMessage() << "\n";
        gameFailed = true;
        return;
      }
      sceneSession = std::move(started).Value();
    }
    startup.pointerSource = std::move(pointers);
    startup.uiEvents = std::move(uiEvents);
    app::DuelSceneSetup setup;
    setup.session = sceneSession.get();
    setup.contentRoot = startup.contentRoot;
    setup.timeLimitSeconds = std::numeric_limits<float>::infinity();
    setup.pointerSource = startup.pointerSource;
    setup.stickSource = std::move(sticks);
    if (options.levelChosen) setup.levelNumber = options.level;
    setup.battleFlow = true;
    app::RegisterDuelScene(application.Scenes(), std::move(setup));
    app::RegisterLobbyScene(application.Scenes(), {.session = sceneSession.get()});
    if (workshop) {
      if (engine::Status registered = app::RegisterWorkshopScene(
              application.Scenes(),
              {.session = sceneSession.get(), .contentRoot = startup.contentRoot, .seed = options.seed});
          !registered) {
        std::cerr << "ragduel: " << registered.ErrorMessage() << "\n";
        gameFailed = true;
        return;
      }
      workshopLauncher = std::make_unique<app::WorkshopLauncher>(application);
    }
    if (engine::Status booted = app::Boot(application, startup); !booted) {
      std::cerr << "ragduel: " << booted.ErrorMessage() << "\n";
      gameFailed = true;
    }
  };
  // In a window (and in a screenshot) the game shows the duel: booted once the window's pointer
  // source exists, so the input manager reads it.
  bool windowGame = false;
  // The window opens as the settings say (a screenshot renders at the size asked).
  const settings::Settings& display = userSettings->Current();
  diagnostics::DesktopSessionOptions desktopOptions{
      .resolution = options.screenshot ? options.resolution
                                       : engine::platform::Resolution{display.windowWidth, display.windowHeight},
      .fullscreen = options.screenshot ? options.fullscreen : display.fullscreen,
                                                    .screenshot = options.screenshot,
                                                    .frames = options.frames,
                                                    .scene = contentScene,
                                                    .onStart = {},
                                                    .onOverlay = {},
                                                    .onStop = {},
                                                    .contentDirectory = startup.contentRoot.path,
                                                    .stop = &stopRequested};
  // The workshop's developer panel (F2), while its window is open.
  std::unique_ptr<scenes::WorkshopPanel> workshopPanel;
  if (!contentScene && (windowed || options.screenshot)) {
    windowGame = true;
    desktopOptions.onStart = [&](engine::platform::DesktopHost& desktop) {
      // The host owns its pointer source and event system; the game only borrows them until
      // onStop. The input manager routes the fingers to the toolkit's controls itself.
      std::shared_ptr<engine::platform::IPointerSource> pointers = player ? player->Fingers() : nullptr;
      if (!pointers) pointers = std::shared_ptr<engine::platform::IPointerSource>(std::shared_ptr<void>(), &desktop.Pointers());
      desktop.SetUiPointerRouting(false);
      userSettings->SetDisplay(&desktop);
      if (player)
        player->SetScreenshot([&desktop](const std::string& file) {
          int width = 0, height = 0;
          const auto pixels = desktop.Renderer().ReadPixels(width, height);
          return engine::render::WritePng(file, width, height, pixels);
        });
      // Escape and the gamepad's Start close the ad page, else go back in the fight (pause or
      // resume); focus loss pauses a running fight through the same pause. Never a quit.
      desktop.SetBackHandler([&application] {
        if (auto* scope = app::FindGameScope(application.Scenes()); scope && scope->Container())
          if (auto page = scope->Container()->TryResolve<monetization::HouseAdPage>(); page && page->Back()) return;
        if (auto* gameplay = app::FindGameplay(application.Scenes())) gameplay->Back();
      });
      desktop.SetFocusLostHandler([&application] {
        if (auto* gameplay = app::FindGameplay(application.Scenes())) gameplay->Pause(true).Forget();
      });
      // The gamepad and the keys play beside the pointer, unless a script plays.
      std::weak_ptr<engine::platform::IStickSource> sticks;
      if (!player) sticks = desktop.Sticks();
      bootGame(std::move(pointers), std::shared_ptr<engine::uikit::EventSystem>(std::shared_ptr<void>(), &desktop.Events()),
               sticks);
      if (gameFailed) application.RequestQuit();
    };
    if (workshop)
      desktopOptions.onOverlay = [&](engine::platform::DeveloperUi& ui) {
        workshopPanel = std::make_unique<scenes::WorkshopPanel>(application, ui);
      };
    desktopOptions.onStop = [&] {
      workshopPanel.reset();
      userSettings->SetDisplay(nullptr);
      if (player) player->SetScreenshot({});
      if (app::GameScope* scope = app::FindGameScope(application.Scenes()); scope && scope->Container())
        if (auto input = scope->Container()->TryResolve<input::InputManager>()) input->Disconnect();
    };
  } else if (!contentScene) {
    bootGame(player ? player->Fingers() : nullptr, nullptr, {});
  }
  if (gameFailed) return 1;
  // None when no window could be opened: the run goes on headless.
  std::optional<int> desktopExit;
  if (windowed || options.screenshot) {
    if (!desktopOptions.scene && !windowGame) desktopOptions.scene = "render-demo";
    desktopExit = diagnostics::RunDesktopSession(application, desktopOptions);
    // No window after all: the game starts headless, with the script's fingers if any (or the
    // scene starts headless).
    if (!desktopExit && windowGame && !gameFailed) {
      bootGame(player ? player->Fingers() : nullptr, nullptr, {});
    }
    if (!desktopExit && contentScene) application.Scenes().LoadSceneAsync(*contentScene);
  }
  if (gameFailed) return 1;
  if (!desktopExit) {
    engine::HeadlessRunOptions run;
    // A headless scene runs as long as its report needs, unless told otherwise.
    run.frames = options.frames;
    if (!run.frames && options.scene && !player) run.frames = scenes::SceneSession::ReportFrames(*options.scene);
    run.stop = &stopRequested;
    engine::RunHeadless(application, run);
  }
  if (sceneSession)
    for (const std::string& line : scenes::SceneSession::ReportLines(application.Scenes())) std::cout << line << "\n";
  // A configuration error stops the start: the scope logged why.
  if (const app::GameScope* scope = app::FindGameScope(application.Scenes()); scope && scope->Failed()) return 1;
  if (player) {
    if (player->Failed()) {
      std::cerr << "ragduel: " << player->ErrorText() << "\n";
      return 1;
    }
    if (!player->Finished()) {
      std::cerr << "ragduel: " << options.playScript.value_or("") << ": the run stopped before the script's end\n";
      return 1;
    }
  }
  return desktopExit.value_or(0);
}
