/*
 * Builds the duel scene on demand and plays batches of simulated duels in it. RegisterDuelScene
 * stores a builder under DuelSceneName; each load of that scene runs it, and it settles level,
 * arena and gear, builds the duel and hands it to onBuilt. RunSimulation boots the game, registers
 * that builder with scripted fingers, then loads the scene once per duel and ticks until the duel
 * is finished. The two meet in a shared reference that onBuilt fills and the loop reads. The game
 * scope must exist before the registration there, because the level comes from its container.
 */
#include "app/DuelScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/GameScope.h"
#include "engine/core/Profile.h"
#include "engine/json/ContentLoader.h"
#include "engine/sound/AudioSource.h"
#include "equipment/EquipmentsManager.h"
#include "scenes/FighterGear.h"
#include "levels/LevelsManager.h"
#include "gameplay/GameplayController.h"
#include "loading/LoadingConfig.h"
#include "scenes/ArenaScene.h"
#include "scenes/DuelFlow.h"
#include "scenes/StickBot.h"

namespace ragduel::app {

namespace {

using namespace engine;

// Only root objects are looked at, so a duel on a child object is not found, and a destroyed one
// counts as none.
scenes::Duel* FindIn(const Scene& scene) {
  for (GameObject* root : scene.RootObjects())
    if (auto* duel = root->GetComponent<scenes::Duel>(); duel && !duel->IsDestroyed()) return duel;
  return nullptr;
}

// A blow can take health below 0; the fallen show 0, as the health bar does.
double ShownHealth(float health) { return std::max(0.0, static_cast<double>(health)); }

// Two decimals, so 0.5 gives "0.50"; snprintf cuts a longer text at 31 characters instead of
// overrunning the buffer.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The systems' self times per physics step, their share of the frame, and what is left (the
// game's own components, the frame loop, the referee, the bot's fingers).
void WriteProfile(std::ostream& out, double wallSeconds, std::int64_t steps) {
  // Both values end up as divisors below; a run stopped before its first frame prints no table.
  if (steps <= 0 || wallSeconds <= 0.0) return;
  // Wall time per step in microseconds: 2 s over 10000 steps is 200 us.
  const double frame = wallSeconds / static_cast<double>(steps) * 1e6;
  char line[96];
  std::snprintf(line, sizeof line, "profile: %lld physics steps, %.1f us each\n", static_cast<long long>(steps), frame);
  out << line;
  double measured = 0.0;
  auto row = [&](const char* name, double us) {
    std::snprintf(line, sizeof line, "profile:   %-16s %8.1f us %5.1f%%\n", name, us, 100.0 * us / frame);
    out << line;
  };
  for (int i = 0; i < ProfileSystemCount; ++i) {
    const double us = Profile::SelfSeconds()[static_cast<std::size_t>(i)] / static_cast<double>(steps) * 1e6;
    measured += us;
    row(ProfileSystemName(static_cast<ProfileSystem>(i)), us);
  }
  // What the measured systems leave: of 200 us per step with 150 us measured, this row shows 50.0
  // us and 25.0%.
  row("other", frame - measured);
}

}  // namespace

// Without the test, a run without swings would divide 0 by 0 and print nan in the summary.
double Share(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }

// The builder keeps its own copy of `setup`, so later changes by the caller do not reach it. The
// duel count sits behind a shared pointer because the lambda is not mutable, and copies of it must
// go on counting together.
void RegisterDuelScene(SceneManager& scenes, DuelSceneSetup setup) {
  scenes.Register(std::string(DuelSceneName), [setup, duelCount = std::make_shared<std::uint64_t>(0)](Scene& scene) {
    // Looked up at each load, not at registration. Without a scope the container is null, and the
    // steps that need it are skipped.
    GameScope* scope = FindGameScope(Application::Current().Scenes());
    di::Container* container = scope ? scope->Container() : nullptr;
    scenes::DuelOptions options;
    options.contentRoot = setup.contentRoot.path;
    options.timeLimitSeconds = setup.timeLimitSeconds;
    options.pointerSource = setup.pointerSource.get();
    options.stickSource = setup.stickSource;
    options.level = setup.level;
    options.levelNumber = setup.levelNumber;
    // Without a chosen level the duel is the player's current one (the level the next fight
    // plays), so the opponent is armed and dressed by its enemy data.
    if (auto progress = !options.level && container ? container->TryResolve<levels::LevelsManager>() : nullptr) {
      // A number set by the caller is kept; 0 or less means the player's current level.
      if (options.levelNumber <= 0) options.levelNumber = progress->CurrentLevel();
      options.level = progress->GetLeveData(options.levelNumber);
    }
    // Without level data the number is dropped, so the duel never carries a number that has no
    // values behind it.
    if (!options.level) options.levelNumber = 0;
    // The arena its group loaded; loaded on its own, the duel lays out its level's place.
    options.arena = scenes::FindArena(Application::Current().Scenes());
    if (options.level) options.location = levels::FindLocationOf(*options.level);
    options.announceResult = !setup.battleFlow;
    options.inject = di::InjectorOf(container);
    // Lives until the builder returns, so building the duel, adding the bot and the flow, and
    // onBuilt fall within scene building.
    const Profile::Scope profile(ProfileSystem::SceneBuilding);
    options.playerGear = setup.playerGear;
    options.enemyGear = setup.enemyGear;
    if (auto equipments = container ? container->TryResolve<equipment::EquipmentsManager>() : nullptr)
      options.wearGear = [equipments](scenes::Fighter& fighter, const std::vector<std::string>& ids) {
        // A failure is passed on with the flag of the fighter's side in front, "--player-gear: "
        // or "--enemy-gear: ", so the message tells which list of ids was refused.
        Status worn = scenes::FighterGear::Wear(fighter, *equipments, ids);
        if (worn) return worn;
        const char* flag = fighter.Side() == scenes::FighterSide::Player ? "--player-gear" : "--enemy-gear";
        return Status(Error{std::string(flag) + ": " + worn.ErrorMessage()});
      };
    auto duel = scenes::BuildDuel(scene, setup.session->Template(), options);
    if (!duel) {
      // The quit request is also the signal to RunSimulation: a quit without a duel means the
      // build failed, and it returns 1 without logging again.
      Log::Error("app", duel.ErrorMessage());
      Application::Current().RequestQuit();
      return;
    }
    // The count is raised before it is added: with a botSeed of 7 the first duel plays with seed
    // 8, the second with 9. Repeated duels thus differ, yet a run with the same seed repeats them.
    if (setup.bot)
      duel.Value()->GetGameObject().AddComponent<scenes::StickBot>(
          *duel.Value(), *setup.bot, setup.botSeed + ++*duelCount, scenes::StickBotDef{.style = setup.botStyle});
    if (setup.battleFlow) {
      auto loading = container ? container->TryResolve<loading::LoadingConfig>() : nullptr;
      scenes::AddDuelFlow(scene, *duel.Value(),
                          {.initDelay = setup.initDelay,
                           .lobbyLoadingData = loading ? loading->LobbyLoadingData() : nullptr,
                           .inject = options.inject});
    }
    // Comes last, so the callback gets the duel with its bot and battle flow already attached.
    if (setup.onBuilt) setup.onBuilt(*duel.Value());
  });
}

// Searches root objects only and returns the first controller found, in the order of the loaded
// scenes.
gameplay::GameplayController* FindGameplay(const SceneManager& scenes) {
  for (const Scene* scene : scenes.LoadedScenes())
    for (GameObject* root : scene->RootObjects())
      if (auto* controller = root->GetComponent<gameplay::GameplayController>(); controller && !controller->IsDestroyed())
        return controller;
  return nullptr;
}

scenes::Duel* FindDuel(const SceneManager& scenes) {
  for (const Scene* scene : scenes.LoadedScenes())
    if (scenes::Duel* duel = FindIn(*scene)) return duel;
  return nullptr;
}

// Besides the exit codes the header names, returns 2 when the time limit gives no countable number
// of frames.
int RunSimulation(Application& application, StartupOptions startup, const SimulationOptions& options,
                  std::ostream& out) {
  // One physics step per frame: nothing between two steps needs a frame of its own.
  const float frameDelta = application.GetTime().fixedDeltaTime;
  // One object serves as the boot's pointer source, the duel's pointer source and the bot's
  // fingers, so what the bot does arrives as the player's input.
  auto fingers = std::make_shared<platform::ScriptedPointerSource>();
  application.AddSystem(*fingers);
  // Takes the fingers out of the application on every return below. Declared after `fingers`, it
  // is destroyed before that pointer is.
  struct Remove {
    Application& application;
    IFrameSystem& system;
    ~Remove() { application.RemoveSystem(system); }
  } remove{application, *fingers};

  // The scene setup holds only a raw pointer to this session, so it has to stay alive through all
  // the loads below.
  auto session = scenes::SceneSession::Start(application, startup.contentRoot.path, 1);
  if (!session) {
    Log::Error("app", session.ErrorMessage());
    return 1;
  }
  startup.pointerSource = fingers;
  startup.loadInitialGroup = false;
  if (Status booted = Boot(application, startup); !booted) {
    Log::Error("app", booted.ErrorMessage());
    return 1;
  }
  // The scope is built two frames after the boot; a failed one has logged why.
  for (int frame = 0; frame < 10 && !FindGameScope(application.Scenes()); ++frame) application.Tick(frameDelta);
  GameScope* scope = FindGameScope(application.Scenes());
  if (!scope || scope->Failed()) return 1;
  auto levelsManager = scope->Container()->TryResolve<levels::LevelsManager>();
  // Resolved once and given to every duel, so the builder never falls back on the player's current
  // level.
  auto level = levelsManager ? levelsManager->GetLeveData(options.level) : nullptr;
  if (!level) {
    Log::Error("app", "there is no level " + std::to_string(options.level) + " in " +
                          json::ContentLoader(startup.contentRoot.path).DisplayName("levels.json"));
    return 1;
  }
  // The duel of the scene last loaded, once built; shared with the scene's builder, which the
  // scene manager keeps.
  auto current = std::make_shared<Ref<scenes::Duel>>();
  // An idle player gets no bot: the fingers remain the pointer source, but no bot moves them.
  RegisterDuelScene(application.Scenes(),
                    {.session = session.Value().get(),
                     .contentRoot = startup.contentRoot,
                     .timeLimitSeconds = options.timeLimitSeconds,
                     .pointerSource = fingers,
                     .stickSource = {},
                     .bot = options.player == SimulatedPlayer::Idle ? nullptr : fingers,
                     .botStyle = options.player == SimulatedPlayer::Random ? scenes::StickBotStyle::Random
                                                                           : scenes::StickBotStyle::Bot,
                     .botSeed = options.seed,
                     .level = level,
                     .levelNumber = options.level,
                     .playerGear = options.playerGear,
                     .enemyGear = options.enemyGear,
                     .onBuilt = [current](scenes::Duel& built) { *current = Ref<scenes::Duel>(&built); }});

  // Enough frames for the time limit, the load and the fall of the last blow. The limit is counted
  // in whole frames, so it must be a finite count that fits.
  const double limitFrames = static_cast<double>(options.timeLimitSeconds) / frameDelta;
  // The upper bound keeps the cast to a 64-bit integer below well defined. A step of 0 gives an
  // infinite or NaN quotient and is refused here too.
  if (!std::isfinite(limitFrames) || limitFrames <= 0.0 || limitFrames > 1e12) {
    Log::Error("app", "a duel's time limit must be a finite number of seconds above 0, got " +
                          std::to_string(options.timeLimitSeconds));
    return 2;
  }
  // With a step of 0.02 s, a limit of 120 s gives 6000 frames and a budget of 6100.
  const auto frameBudget = static_cast<std::int64_t>(limitFrames) + 100;
  int played = 0, playerWins = 0, enemyWins = 0, draws = 0;
  double totalDuration = 0.0, totalHits = 0.0, totalEnemyWeak = 0.0, totalClinch = 0.0;
  int swings = 0, swingsInRange = 0;
  // The clock starts after the boot, so sim_speed and the profile's time per step cover the duels
  // and their scene loads only.
  const auto started = std::chrono::steady_clock::now();
  // The summary prints the difference from this count, which leaves out sounds started earlier,
  // such as during the boot.
  const std::uint64_t soundsBefore = sound::AudioSource::StartedCount();
  Profile::Enable(options.profile);
  std::int64_t frames = 0;  // one physics step each
  // Each frame runs one physics step, so a stop is seen between two steps; the duel under way is
  // left unfinished and unreported.
  const auto stopSignal = [&options] { return options.stopSignal ? options.stopSignal->load() : 0; };
  for (int i = 1; i <= options.duels && !stopSignal(); ++i) {
    *current = {};
    // The reference was cleared just before, so the previous, finished duel cannot pass for this
    // one while the load is under way.
    application.Scenes().LoadSceneAsync(std::string(DuelSceneName), LoadSceneMode::Single);
    scenes::Duel* duel = nullptr;
    for (std::int64_t frame = 0; frame < frameBudget && !application.QuitRequested() && !stopSignal(); ++frame) {
      application.Tick(frameDelta);
      ++frames;
      duel = current->Get();
      if (duel && duel->Finished()) break;
    }
    // A duel that finished in the same frame as the signal came is still reported and counted.
    if (stopSignal() && !(duel && duel->Finished())) break;
    if (!duel && application.QuitRequested()) return 1;  // the duel could not be built; its builder said why
    // Reached when the frame budget ran out, or when something asked to quit while the duel was
    // undecided.
    if (!duel || !duel->Finished()) {
      Log::Error("app", "duel " + std::to_string(i) + " did not come to an end");
      return 1;
    }
    const scenes::DuelStats stats = duel->Stats();
    out << "duel " << i << ": winner=" << scenes::DuelWinnerName(stats.winner)
        << " duration_s=" << Fixed(stats.durationSeconds) << " player_health=" << Fixed(ShownHealth(stats.playerHealth))
        << " enemy_health=" << Fixed(ShownHealth(stats.enemyHealth)) << " player_hits=" << stats.playerHits
        << " enemy_hits=" << stats.enemyHits << " weakness=" << stats.weakness
        << " player_weakness_s=" << Fixed(stats.playerWeaknessSeconds)
        << " enemy_weakness_s=" << Fixed(stats.enemyWeaknessSeconds) << " player_stuns=" << stats.playerStuns
        << " enemy_stuns=" << stats.enemyStuns << " player_damage=" << Fixed(stats.playerDamage)
        << " enemy_damage=" << Fixed(stats.enemyDamage) << " clinch_s=" << Fixed(stats.clinchSeconds)
        << " enemy_swings=" << stats.enemySwings << " enemy_swings_in_range=" << stats.enemySwingsInRange << "\n";
    // Flushed per duel, so whoever reads the output sees each result at once, not when a buffer
    // fills.
    out.flush();
    if (options.onDuel) options.onDuel(stats);
    playerWins += stats.winner == scenes::DuelWinner::Player;
    enemyWins += stats.winner == scenes::DuelWinner::Enemy;
    draws += stats.winner == scenes::DuelWinner::Draw;
    totalDuration += stats.durationSeconds;
    totalHits += stats.playerHits + stats.enemyHits;
    totalEnemyWeak += stats.enemyWeaknessSeconds;
    totalClinch += stats.clinchSeconds;
    swings += stats.enemySwings;
    swingsInRange += stats.enemySwingsInRange;
    ++played;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // At least 1, so a run stopped before its first finished duel prints means of 0.00 instead of
  // dividing by zero.
  const double duels = std::max(1, played);
  // The shares are pooled over the run, not averaged per duel: 3 s weak of 10 s and 1 s of 30 s
  // give 4 / 40 = 0.10. sim_speed is simulated time over wall time, so 600 s played in 20 s print
  // 30.00x.
  out << "summary: duels=" << played << " player_wins=" << playerWins << " enemy_wins=" << enemyWins
      << " draws=" << draws << " mean_duration_s=" << Fixed(totalDuration / duels)
      << " hits_per_duel=" << Fixed(totalHits / duels)
      << " sim_speed=" << Fixed(wall > 0.0 ? totalDuration / wall : 0.0) << "x"
      << " sounds=" << sound::AudioSource::StartedCount() - soundsBefore
      << " enemy_weakness_share=" << Fixed(Share(totalEnemyWeak, totalDuration))
      << " clinch_share=" << Fixed(Share(totalClinch, totalDuration))
      << " enemy_swings_in_range_share=" << Fixed(Share(swingsInRange, swings)) << "\n";
  if (options.profile) WriteProfile(out, wall, frames);
  Profile::Enable(false);
  // Read anew, so a signal that came after the last duel also sets the exit code; signal 2 gives
  // 130.
  if (const int signal = stopSignal()) {
    Log::Warning("app", "stopped by signal " + std::to_string(signal) + " after " + std::to_string(played) + " of " +
                            std::to_string(options.duels) + " duels");
    return 128 + signal;
  }
  return 0;
}

}  // namespace ragduel::app
