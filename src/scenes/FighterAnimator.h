#pragma once
// The fighter's animator controller, composed from the clips in content/animations.
//   layer 0 "Base":      Guard (1D blend over Motion: lean_left, idle, lean_right), from which the
//                        one-shots StepBack, StepForward and Hurt play and Stunned is entered
//                        while Weakness is 1 (back at 0); Death and DummyDeath are entered from any
//                        state by their triggers and have no way out; Victory (entered from any
//                        state while Victory is 1 and Weakness 0) has none either.
//   layer 1 "LeftArm":   LeftArm (2D blend over LeftHorizontal/LeftVertical) and the one-shots
//                        LeftAttack1..8 (LeftwardAttack with LeftwardAttackType = n, only while
//                        Weakness is 0); LeftArmStunned, entered from any state while Weakness
//                        is 1 (the arm sinks over 0.6 s and hangs, whatever the stick says), back
//                        to LeftArm at 0 over 1.2 s, in which no attack starts; a LeftwardAttack
//                        set while it hangs is used up there
//                        LeftArmVictory: the arm raised high, from any state while Victory is 1
//                        and Weakness 0
//   layer 2 "RightArm":  the same for the right arm
//   layer 3 "Twohanded": TwohandedArms (2D blend over TwohandedHorizontal/Vertical) and
//                        TwohandedStunned and TwohandedVictory likewise, weight 0
// Arm layers animate only the arm bones, so the base layer keeps the spine, head and legs.
// Clips: idle, lean_left, lean_right, step_back, step_forward, hurt, stunned, death, dummy_death,
// victory; arm_left_*, arm_right_*, arms_twohanded_* with * = center, left, right, up, down,
// stunned, victory;
// attack_left_1..8 and attack_right_1..8. Other clips of the folder (idle_shield, swing_onehand_1)
// stay in the library for animation sets.
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Result.h"

namespace ragduel::scenes {

// Weighs 1 while the fighter holds a two-handed weapon.
inline constexpr int TwohandedLayerIndex = 3;

// The controller over `clips` (a clip folder's library); a missing clip is an error naming it and
// the folder (`folderName`, "content/animations").
engine::Result<std::shared_ptr<const engine::animation::AnimatorController>> BuildFighterController(
    const engine::animation::ClipLibrary& clips, const std::string& folderName);

}  // namespace ragduel::scenes
