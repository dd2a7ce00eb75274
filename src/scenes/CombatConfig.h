#pragma once
// CombatConfig: the "combat" section of content/fighter.json, the tuning of everything that makes
// a built fighter fight. Animator keys are the controller's parameters (FighterParameters.h) and
// layer masks follow the layer table (GameLayers.h); everything else is authored here.
//   "weaponDamage"   each blade's DamageProvider: push, unpin, speeds, damage, charge, sparks
//   "sparks"         the burst each hit throws from the contact point
//   "bodyParts"      groups of bones sharing a DamageReceiver set-up (defence range and curve)
//   "stamina"        refill and drain (per physics step) and the bones whose speed drains it
//   "weightCurve"    stamina ceiling fraction over the weight fraction
//   "weaknessTime"   seconds stunned after the stamina runs out
//   "sticks"         smoothing of the arm and motion parameters, two-handed impacts
//   "locomotion"     step size, time, easing and clearance rays
//   "fightAgent", "locomotionAgent"  the opponent's decisions: policy file (under content/),
//                    distances, decision period (physics steps) and offset, and whether a
//                    decision's actions repeat until the next ("takeActionsBetweenDecisions",
//                    default true; an attack or a step is asked for once per decision when false)
//                    "fightAgent" also says where the opponent holds its arms between attacks
//                    ("guardVertical", the arms' vertical parameter, default 0)
//   "opponentAttributes"  attributes only the opponent carries (its difficulty values)
//   "effects"        what the fight shows besides the sparks (EffectsConfig.h); optional
//   "sounds"         keys of content/audio.json (and one clip address) for each sound a fighter
//                    makes, and for the duel's music and result stingers
// Every error names the file and the place inside it.
#include <memory>
#include <string>
#include <vector>

#include "attributes/TagDictionary.h"
#include "combat/DamageProvider.h"
#include "combat/DamageReceiver.h"
#include "combat/StaminaAttributeHandler.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/json/ContentReader.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/EffectsConfig.h"

namespace ragduel::engine::agents {
class PolicyModel;
}  // namespace ragduel::engine::agents

namespace ragduel::scenes {

struct BodyPartConfig {
  std::vector<std::string> bones;
  combat::DamageReceiverDef receiver;
};

struct StaminaConfig {
  combat::StaminaAttributeHandlerDef handler;
  std::vector<std::string> bones;  // whose speed costs stamina
};

struct SticksConfig {
  float increaseDamping = 1.0f;  // per second while a finger is down
  float decreaseDamping = 1.0f;  // per second after it lifts
  float motionIncreaseDamping = 1.0f;
  float motionDecreaseDamping = 1.0f;
  float twohandedLeftImpact = 0.5f;
  float twohandedRightImpact = 0.5f;
};

struct LocomotionConfig {
  float stepSize = 0.3f;      // metres
  float stepDuration = 0.3f;  // seconds
  engine::animation::AnimationCurve curve = engine::animation::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float backBorderRayLength = 0.5f;
  float frontBorderRayLength = 1.0f;
  float enemyRayLength = 0.3f;
  float rayHeight = 1.0f;  // metres above the feet where the clearance rays start
};

struct AgentConfig {
  std::string policy;  // under content/, e.g. "policies/fight.policy"
  // Read from `policy` and checked against its agent's behaviour by FighterTemplate::Load; none
  // in a configuration read on its own.
  std::shared_ptr<const engine::agents::PolicyModel> model;
  int decisionPeriod = 5;
  int decisionOffset = 0;
  // Whether the last decision's actions are applied again at every step until the next one.
  bool takeActionsBetweenDecisions = true;
};

struct FightAgentConfig : AgentConfig {
  float fightRange = 1.0f;
  float fightRangeOffset = 0.0f;
  // Where the opponent holds its arms between attacks, as the arm parameters a stick would write
  // (vertical 1: blades raised); the player's sticks write its own.
  float guardVertical = 0.0f;
};

struct LocomotionAgentConfig : AgentConfig {
  float minDistance = 1.0f;
  float maxDistance = 3.0f;
};

// A sound is a list of keys: variants of it, one picked at random at each play (AudioPlayerDef).
struct SoundsConfig {
  std::vector<std::string> bodyHits;  // every hittable part's player picks among these
  std::vector<std::string> hurt;
  std::vector<std::string> death;
  std::vector<std::string> swing;  // at every swingEvent of the fighter's animator
  std::string swingEvent = "SwingStart";
  std::vector<std::string> footstep;  // at every footstepEvent
  std::string footstepEvent = "Footstep";
  std::vector<std::string> clashClips;  // asset addresses of the sounds blades make on each other
  float clashMinVelocity = 0.0f;        // m/s of blade against blade
  // Where the fighters' sounds are heard at full volume (metres from the listener): beyond it
  // they fall off with distance; within it they are only placed left or right.
  float spatialDistance = 6.0f;
  std::string music;  // the fight's playlist
  std::vector<std::string> victory;
  std::vector<std::string> defeat;
};

struct CombatConfig {
  combat::DamageProviderDef weaponDamage;
  engine::particles::ParticleSystemDef sparks;
  std::vector<BodyPartConfig> bodyParts;
  StaminaConfig stamina;
  engine::animation::AnimationCurve weightCurve = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  float weaknessTime = 1.0f;
  SticksConfig sticks;
  LocomotionConfig locomotion;
  FightAgentConfig fightAgent;
  LocomotionAgentConfig locomotionAgent;
  engine::json::Json opponentAttributes;  // re-read for every opponent
  SoundsConfig sounds;
  EffectsConfig effects;

  static void ReadContent(engine::json::ContentReader& r, CombatConfig& config);
};

[[maybe_unused]] inline const bool CombatConfigRegistered =
    engine::json::ContentTypes::Register<CombatConfig>("CombatConfig", &CombatConfig::ReadContent);

}  // namespace ragduel::scenes
