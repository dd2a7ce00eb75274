#pragma once
// Balance: `ragduel --headless --balance`: the difficulty of the levels as a table. Each cell is
// one level against one kind of player (the stick bot, random sticks, nobody), played as
// `--simulate` plays it (the game booted in a world of its own, no sound, a data directory of its
// own), with a seed of its own drawn from the run's seed, its level and its player; so a cell
// repeats exactly whatever thread plays it and whatever else runs, and the same seed prints the
// same table. Cells run side by side on `threads` threads.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/DuelScene.h"
#include "app/Startup.h"

namespace ragduel::app {

struct BalanceOptions {
  int duels = 100;  // per cell
  std::uint64_t seed = 0;
  int threads = 1;
  float timeLimitSeconds = 120.0f;
  std::vector<std::int32_t> levels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<SimulatedPlayer> players{SimulatedPlayer::Bot, SimulatedPlayer::Random, SimulatedPlayer::Idle};
};

// What one cell's duels came to.
struct BalanceCell {
  std::int32_t level = 1;
  SimulatedPlayer player = SimulatedPlayer::Bot;
  int duels = 0;
  int playerWins = 0;
  int draws = 0;
  double durationSeconds = 0.0;       // all duels together
  double enemyWeaknessSeconds = 0.0;  // likewise
  double clinchSeconds = 0.0;
  int enemySwings = 0;
  int enemySwingsInRange = 0;
  bool failed = false;  // the game, the level or a duel could not be had (logged)
};

const char* SimulatedPlayerName(SimulatedPlayer player);  // "bot", "random", "idle"

// The seed of one cell: the run's seed mixed with the level and the player.
std::uint64_t BalanceCellSeed(std::uint64_t seed, std::int32_t level, SimulatedPlayer player);

// Plays every cell (levels × players, in that order). `startup` gives the content; each cell gets
// a temporary data directory of its own.
std::vector<BalanceCell> RunBalance(const StartupOptions& startup, const BalanceOptions& options);

// The cells as a Markdown table, one row per cell: wins and draws as shares of the duels, the
// mean duration, the opponent's time weak and the clinch as shares of all duel time, and the
// share of the opponent's swings started in range.
void WriteBalanceTable(const std::vector<BalanceCell>& cells, std::ostream& out);

}  // namespace ragduel::app
