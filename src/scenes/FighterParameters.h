#pragma once
// The fighter animator's parameters, named after the fields of the combat handlers that write
// them. Every fighter controller has all of them.
//   float   LeftHorizontal, LeftVertical     left arm direction (one-handed input, left stick)
//   float   RightHorizontal, RightVertical   right arm direction (right stick)
//   float   TwohandedHorizontal, TwohandedVertical  both arms on one weapon (layer "Twohanded")
//   float   Motion                           body motion: right minus left deflection, [-1.41, 1.41]
//   trigger LeftwardAttack + int LeftwardAttackType (1..8)    one of eight left-hand attacks
//   trigger RightwardAttack + int RightwardAttackType (1..8)  one of eight right-hand attacks
//   trigger BackLocomotion, FrontLocomotion  step back, step forward
//   trigger Damaged, Dead                    hurt and death reactions
//   int     Weakness                         1 while stunned, 0 otherwise
//   trigger DummyDeath                       a dummy's death animation (its puppet is disabled)
//   int     Victory                          1 once the fighter has won: every layer takes its
//                                            victory pose (once out of a stun) and keeps it
#include <string_view>

namespace ragduel::scenes::FighterParameters {

inline constexpr std::string_view LeftHorizontal = "LeftHorizontal";
inline constexpr std::string_view LeftVertical = "LeftVertical";
inline constexpr std::string_view RightHorizontal = "RightHorizontal";
inline constexpr std::string_view RightVertical = "RightVertical";
inline constexpr std::string_view TwohandedHorizontal = "TwohandedHorizontal";
inline constexpr std::string_view TwohandedVertical = "TwohandedVertical";
inline constexpr std::string_view Motion = "Motion";
inline constexpr std::string_view LeftwardAttack = "LeftwardAttack";
inline constexpr std::string_view LeftwardAttackType = "LeftwardAttackType";
inline constexpr std::string_view RightwardAttack = "RightwardAttack";
inline constexpr std::string_view RightwardAttackType = "RightwardAttackType";
inline constexpr std::string_view BackLocomotion = "BackLocomotion";
inline constexpr std::string_view FrontLocomotion = "FrontLocomotion";
inline constexpr std::string_view Damaged = "Damaged";
inline constexpr std::string_view Dead = "Dead";
inline constexpr std::string_view Weakness = "Weakness";
inline constexpr std::string_view DummyDeath = "DummyDeath";
inline constexpr std::string_view Victory = "Victory";

inline constexpr int AttackTypes = 8;  // attack types run 1..AttackTypes

// The layer that poses both arms for a two-handed weapon; weight 0 until one is held.
inline constexpr int TwohandedLayer = 3;

}  // namespace ragduel::scenes::FighterParameters
