/*
 * Plays simulated duels for each pairing of a level and a simulated player, and prints the totals
 * as a Markdown table. RunBalance lays out the cells in table order, then worker threads draw cell
 * indices from a shared counter. PlayCell runs one simulation and sums its duels through a
 * callback, with a seed that does not depend on the thread or the cell's position.
 * WriteBalanceTable turns the sums into averages and percentages.
 */
#include "app/Balance.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Core.h"

namespace ragduel::app {

namespace {

using namespace engine;

// SplitMix64's finaliser: neighbouring inputs give unrelated seeds.
std::uint64_t Mix(std::uint64_t value) {
  // The added constant keeps an input of zero from coming out as zero. Each step can be undone, so
  // different inputs never share a result.
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

// Runs on a thread of its own: its own application, physics world and game scope.
BalanceCell PlayCell(const StartupOptions& startup, const BalanceOptions& options, std::int32_t level,
                     SimulatedPlayer player) {
  BalanceCell cell{.level = level, .player = player};
  const std::uint64_t seed = BalanceCellSeed(options.seed, level, player);
  // The data directory outlives the application: the game's last saves, written as its scope
  // closes, still find their folder.
  TemporaryDirectory data("ragduel-balance");
  Application application(ApplicationSettings{.seed = seed});
  // The startup options are shared by the workers, so the changes go into a copy.
  StartupOptions own = startup;
  own.dataDirectory.path = data.Path();
  own.pointerSource = nullptr;
  SimulationOptions simulation{.duels = options.duels,
                               .timeLimitSeconds = options.timeLimitSeconds,
                               .seed = seed,
                               .player = player,
                               .level = level,
                               .onDuel = [&cell](const scenes::DuelStats& stats) {
                                 ++cell.duels;
                                 // The comparison adds 1 or 0. Opponent wins are not stored: they
                                 // are the duels left after player wins and draws.
                                 cell.playerWins += stats.winner == scenes::DuelWinner::Player;
                                 cell.draws += stats.winner == scenes::DuelWinner::Draw;
                                 cell.durationSeconds += stats.durationSeconds;
                                 cell.enemyWeaknessSeconds += stats.enemyWeaknessSeconds;
                                 cell.clinchSeconds += stats.clinchSeconds;
                                 cell.enemySwings += stats.enemySwings;
                                 cell.enemySwingsInRange += stats.enemySwingsInRange;
                               }};
  std::ostringstream lines;  // the duel lines are not part of the table
  // A run that reports success but played fewer or more duels than asked also counts as failed.
  cell.failed = RunSimulation(application, own, simulation, lines) != 0 || cell.duels != options.duels;
  return cell;
}

std::string Percent(double part, double whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", 100.0 * Share(part, whole));
  return text;
}

}  // namespace

const char* SimulatedPlayerName(SimulatedPlayer player) {
  switch (player) {
    case SimulatedPlayer::Bot:
      return "bot";
    case SimulatedPlayer::Random:
      return "random";
    case SimulatedPlayer::Idle:
      return "idle";
  }
  return "?";
}

std::uint64_t BalanceCellSeed(std::uint64_t seed, std::int32_t level, SimulatedPlayer player) {
  // Level is mixed before it meets the seed, as a plain xor would give seed 1 with level 2 the
  // same value as seed 2 with level 1.
  return Mix(Mix(seed ^ Mix(static_cast<std::uint64_t>(level))) + static_cast<std::uint64_t>(player));
}

std::vector<BalanceCell> RunBalance(const StartupOptions& startup, const BalanceOptions& options) {
  std::vector<BalanceCell> cells;
  // The list has its full size before a worker starts, so each worker can write its own element
  // without a lock.
  for (std::int32_t level : options.levels)
    for (SimulatedPlayer player : options.players) cells.push_back({.level = level, .player = player});
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands out each index once. With 3 cells and 2 workers, 0, 1 and 2 are
    // played, then the workers draw 3 and 4 and stop.
    for (std::size_t i = next++; i < cells.size(); i = next++)
      cells[i] = PlayCell(startup, options, cells[i].level, cells[i].player);
  };
  // Asking for 0 threads gives 1, and 8 threads for 3 cells give 3. The inner max keeps the upper
  // bound at 1 for an empty list, as clamp needs.
  const int threads = std::clamp(options.threads, 1, static_cast<int>(std::max<std::size_t>(cells.size(), 1)));
  std::vector<std::jthread> workers;
  for (int t = 0; t < threads; ++t) workers.emplace_back(work);
  // Must come before the return, which would otherwise hand over the cells while workers still
  // write to them.
  workers.clear();  // joins
  return cells;
}

void WriteBalanceTable(const std::vector<BalanceCell>& cells, std::ostream& out) {
  out << "| level | player | duels | player wins | draws | mean duration | opponent weak | clinch | opponent swings in "
         "range |\n"
      << "|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
  // The divisors differ: wins and draws are shares of duels, weak and clinch of total duel time,
  // and swings in range of all opponent swings.
  for (const BalanceCell& cell : cells) {
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.1f s", Share(cell.durationSeconds, cell.duels));
    out << "| " << cell.level << " | " << SimulatedPlayerName(cell.player) << " | " << cell.duels
        << (cell.failed ? " (failed)" : "") << " | " << Percent(cell.playerWins, cell.duels) << " | "
        << Percent(cell.draws, cell.duels) << " | " << duration << " | "
        << Percent(cell.enemyWeaknessSeconds, cell.durationSeconds) << " | "
        << Percent(cell.clinchSeconds, cell.durationSeconds) << " | "
        << Percent(cell.enemySwingsInRange, cell.enemySwings) << " |\n";
  }
}

}  // namespace ragduel::app
