#pragma once
// Training duels: the environment `ragduel-train` gives the agent trainer. Each environment runs
// its own headless world on its own thread (one physics substep, one physics step per frame, no
// sound): duel after duel against the opponent, built as the game builds them and taking a
// level's values, the player's side played in turn by the stick bot, random sticks and nobody. One of the opponent's agents learns through the environment's
// policy bridge; the other keeps its shipped policy.
//
// Rewards (the design gives the duel's own agents none; these follow the workshop agent's spirit,
// scaled into [-1, 1] per event):
//   both     + damage dealt / 20 for each blade hit on the player, − damage taken / 20
//            + 2 for a win, − 2 for a loss (the episode ends: terminated); − 1 for a draw at the
//            time limit, which ends it as truncated
//   fight    − 2.5 each time the opponent's stamina runs out (it is stunned, unable to fight);
//            − 0.1 for each attack started out of range; − 0.4 × (1 − s / 0.3) for each attack
//            started with its stamina fraction s below 0.3 (swinging nearly spent courts the stun);
//            half its duels start with the stamina at a random fraction below 0.3, so that state
//            is seen (a full duel seldom runs the stamina down)
//   steps    + 0.005 per physics step inside the agent's distance band, − 0.012 beyond it (it
//            lands nothing), − 0.02 nearer than it (blade on blade, every contact spends the
//            charge); 30 % of its duels start with the fighters 0.8 m apart, in a clinch, and
//            20 % with them 3.8 m apart (the spawns are 1.3 m apart, inside the band)
// Episodes are duels; the learner's first decision of a duel starts one. The enemy agent keeps
// to its own rewards and episode ends (the duel still ends at a death or the time limit).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/agents/Agents.h"
#include "engine/agents/PpoSettings.h"
#include "engine/agents/TrainingEnvironment.h"

namespace ragduel::app {

// Enemy: the workshop's opponent agent takes over the opponent (its own fight and locomotion
// agents stand down) and is rewarded by its own rules; its episodes end where its rules end them.
enum class TrainedAgent { Enemy, Fight, Locomotion };

struct TrainingDuelOptions {
  TrainedAgent agent = TrainedAgent::Fight;
  std::filesystem::path contentRoot;
  std::int32_t level = 1;
  float timeLimitSeconds = 60.0f;
  // Physics steps between the learner's decisions; none: the level's difficulty decides.
  std::optional<int> decisionPeriod;
};

// The learner's behaviour (what its policy file must fit).
engine::agents::BehaviourDescription TrainedBehaviour(TrainedAgent agent);

// The trainer's settings for the duels. A duel is a few dozen of the learner's decisions (one
// every 20-40 physics steps, 1 000-3 000 steps a duel), so a rollout is 256 decisions, about
// seven duels: a run of 300 000 steps makes about 30 updates. Duel rewards come in lumps (a
// blow of 0.5-2, an outcome of 2) that would dwarf the policy's share of the clipped gradient
// in the value loss, so rewards are normalised.
engine::agents::PpoSettings TrainingSettings();

// The environment function: plays duels until the trainer asks it to stop. Throws (the trainer
// reports it) when the content cannot be loaded.
void RunTrainingDuels(engine::agents::TrainingEnvironment& environment, const TrainingDuelOptions& options);

}  // namespace ragduel::app
