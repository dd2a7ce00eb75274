#pragma once
// DuelFlow: a duel played as a level. On a built duel (BuildDuel with announceResult false) it adds
//   - the HUD's pause button (top centre, "Duel HUD/PauseButton");
//   - the GameplayController ("Gameplay") with both fighters, their fight handler lists (the
//     player's sticks and steps; the opponent's steps and decision agents), the duel's music and
//     result sounds, a click per star and on closing the pause screen; the HUD is hidden at the end;
//   - the first-fight tutorial's panel ("Duel HUD/Tutorial") and its anchors (FirstFightTutorial).
// Everything is injected, then the fight handlers are switched off: the controller switches them
// on after its start delay.
#include <memory>

#include "engine/core/Core.h"
#include "engine/di/InactiveBuild.h"
#include "levels/LoadingData.h"

namespace ragduel::gameplay {
class GameplayController;
}

namespace ragduel::scenes {

class Duel;

struct DuelFlowOptions {
  float initDelay = 1.5f;  // seconds of scaled game time before the fight starts
  std::shared_ptr<const levels::LoadingData> lobbyLoadingData;
  engine::di::Injector inject;  // the game scope's
};

gameplay::GameplayController& AddDuelFlow(engine::Scene& scene, Duel& duel, const DuelFlowOptions& options);

// The first-fight tutorial's step ids, in content/tutorial.json's order.
namespace FirstFightTutorial {
inline constexpr const char* Welcome = "first_fight_welcome";
inline constexpr const char* SwingRight = "first_fight_swing_right";
inline constexpr const char* SwingLeft = "first_fight_swing_left";
inline constexpr const char* StepForward = "first_fight_step_forward";
inline constexpr const char* StepBack = "first_fight_step_back";
inline constexpr const char* Strike = "first_fight_strike";
}  // namespace FirstFightTutorial

}  // namespace ragduel::scenes
