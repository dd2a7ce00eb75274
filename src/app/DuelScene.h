#pragma once
// The "Duel" scene: the player and the opponent (scenes/Duel.h), its objects injected by the run's
// game scope. A level's group loads the "Arena" scene, then this one additively: the fighters take
// the arena's spawn points; loaded on its own it lays out an arena itself (simulations). The game
// scope survives. With a scripted pointer source the player's side is played by the stick bot.
//
// DuelSimulation: `ragduel --headless --simulate N`: N duels in a row, one line each, then a
// summary (formats in RunSimulation; the summary's shares follow the number of sounds started), and
// with `profile` a table of each system's cost per physics step. One physics step per frame and one solver substep, as
// training runs them; the same seed prints the same lines (apart from the speed).
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Startup.h"
#include "scenes/Duel.h"
#include "scenes/SceneSession.h"
#include "scenes/StickBot.h"
#include "levels/LevelData.h"
#include "engine/platform/ScriptedPointerSource.h"

namespace ragduel::gameplay {
class GameplayController;
}

namespace ragduel::app {

inline constexpr std::string_view DuelSceneName = "Duel";

struct DuelSceneSetup {
  const scenes::SceneSession* session = nullptr;  // the fighter template; must outlive the scenes
  engine::ContentRoot contentRoot;
  float timeLimitSeconds = 120.0f;
  std::shared_ptr<engine::platform::IPointerSource> pointerSource;
  std::weak_ptr<engine::platform::IStickSource> stickSource;  // the desktop's gamepad and keys; none headless
  // Set: the stick bot plays the player with these fingers, seeded per duel from `botSeed`.
  std::shared_ptr<engine::platform::ScriptedPointerSource> bot;
  scenes::StickBotStyle botStyle = scenes::StickBotStyle::Bot;
  std::uint64_t botSeed = 0;
  // Whose values the fighters take; none: the game scope's current level (LevelsManager's available one).
  std::shared_ptr<const levels::LevelData> level;
  // The level's number (the HUD shows it); with no `level`, the level played (0: the game scope's
  // current level).
  std::int32_t levelNumber = 0;
  // Equipment ids worn instead of the saved (player) or the level's (opponent) gear.
  std::optional<std::vector<std::string>> playerGear;
  std::optional<std::vector<std::string>> enemyGear;
  // Told of every duel the scene builds (the simulation follows its duels so); may be empty.
  std::function<void(scenes::Duel&)> onBuilt;
  // The fight as a level (the window's game): the GameplayController runs it (start delay, pause,
  // results, the tutorial) and the referee only decides. Off: the duel fights from its first step.
  bool battleFlow = false;
  float initDelay = 1.5f;  // seconds before the battle flow's fight starts
};

void RegisterDuelScene(engine::SceneManager& scenes, DuelSceneSetup setup);

// The duel of the loaded scenes, or none: a walk over every root object, for tests and tools
// (a run that builds duels hears of each through DuelSceneSetup::onBuilt).
scenes::Duel* FindDuel(const engine::SceneManager& scenes);

// The battle flow of the loaded fight, or none (the desktop's Escape, Start and focus loss reach it).
gameplay::GameplayController* FindGameplay(const engine::SceneManager& scenes);

// Who plays the player's side of a simulated duel.
enum class SimulatedPlayer { Bot, Random, Idle };

struct SimulationOptions {
  int duels = 1;
  float timeLimitSeconds = 120.0f;
  std::uint64_t seed = 0;
  SimulatedPlayer player = SimulatedPlayer::Bot;
  std::int32_t level = 1;  // the level whose values the fighters take
  // Told each decided duel's counts, after its line is written; may be empty.
  std::function<void(const scenes::DuelStats&)> onDuel;
  // Not owned; may be null. Set to a signal number (a handler may store it) to stop between two
  // physics steps: the summary then covers the duels finished so far.
  const std::atomic<int>* stopSignal = nullptr;
  // After the summary, what each system cost per physics step (engine::Profile), and the rest.
  bool profile = false;
  // --player-gear / --enemy-gear: exactly these equipment ids on the fighter (see FighterGear::Wear).
  std::optional<std::vector<std::string>> playerGear;
  std::optional<std::vector<std::string>> enemyGear;
};

// part / whole, 0 for an empty whole.
double Share(double part, double whole);

// Boots the game (with `startup`), plays the duels and writes their lines to `out`. Returns the
// exit code: 1 when the game, the level or a duel could not be had (the reason is logged);
// 128 + the signal when stopped by `stopSignal` (as a shell reports a program a signal ended).
int RunSimulation(engine::Application& application, StartupOptions startup, const SimulationOptions& options,
                  std::ostream& out);

}  // namespace ragduel::app
