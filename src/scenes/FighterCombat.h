#pragma once
// FighterCombat: arms a built fighter for the fight from its template's combat tuning, and names
// what it added. Everything sits on the fighter's "Combat" child object (agents on children of
// it, each with its behaviour and requester), except the DamageReceivers, which sit on the bone
// objects they guard, and the blades' DamageProviders (see Fighter::ArmWeapons).
//
// Both sides: a DamageReceiver per listed bone, the brain's DamageOperation, the health, death,
// weakness, stamina and weight handlers, locomotion with its clearance rays, the spark systems.
// The player (controls given): both sticks feed the arms (one-handed handlers, the two-handed
// handler and the motion handler) and charge the blades; their double taps step.
// The opponent (no controls): attack clips swing its arms and write the swing directions into
// two animated direction providers; FightAgent and LocomotionAgent decide by their policies,
// their decision periods following its AiAggression and AiActivity attributes; a
// DecisionAgentHandler beside each agent switches it on and off.
//
// Sounds (keys of the audio configuration): a hit player per hittable part, hurt and death with
// the health handler, swings and footsteps on the animator's events, and a metal clash on each
// blade against the other fighter's blades; the players sit on children of "Combat", so they are
// injected with it.
//
// The "Combat" object is left inactive when `activate` is false, so a scene can hand its
// components their collaborators (Inject) before they awake.
#include <filesystem>

#include "combat/AiActivityAttributeHandler.h"
#include "combat/AiAggressionAttributeHandler.h"
#include "combat/AnimationDirectionProvider.h"
#include "combat/DamageReceiver.h"
#include "combat/DecisionAgentHandler.h"
#include "combat/DeathEffectAttributeHandler.h"
#include "combat/FightAgent.h"
#include "combat/HealthAttributeHandler.h"
#include "combat/LocomotionAgent.h"
#include "combat/LocomotionHandler.h"
#include "combat/MotionHandler.h"
#include "combat/OnehandedInputHandler.h"
#include "combat/StaminaAttributeHandler.h"
#include "combat/TwohandedInputHandler.h"
#include "combat/WeaknessEffectAttributeHandler.h"
#include "combat/WeightAttributeHandler.h"
#include "scenes/CombatConfig.h"
#include "scenes/Fighter.h"
#include "engine/agents/Agents.h"
#include "input/CustomJoystick.h"

namespace ragduel::scenes {

struct PlayerControls {
  input::CustomJoystick* backStick = nullptr;   // left arm; its double tap steps back
  input::CustomJoystick* frontStick = nullptr;  // right arm; its double tap steps forward
  // Whether a finger is down, for the smoothing rates; not owned, must outlive the fighter.
  const engine::platform::IPointerSource* pointerSource = nullptr;
};

struct CombatLinks {
  Fighter* opponent = nullptr;             // the fighter this one fights
  const PlayerControls* controls = nullptr;  // the player's sticks; none: driven by agents
  bool activate = true;
};

class FighterCombat : public engine::Component {
 public:
  // The opponent's agents run the policy models of `config` (loaded with the fighter template); an
  // agent whose model is none takes no actions.
  static engine::Result<FighterCombat*> Arm(Fighter& fighter, const CombatConfig& config, const CombatLinks& links);

  engine::GameObject& Object() { return GetGameObject(); }
  // Objects outside "Combat" that take collaborators (the blades' clash sounds).
  std::vector<engine::GameObject*> InjectedElsewhere() const;
  combat::HealthAttributeHandler* Health() const { return _health.Get(); }
  const std::vector<engine::Ref<audio::AudioPlayer>>& Sounds() const { return _sounds; }
  combat::StaminaAttributeHandler* Stamina() const { return _stamina.Get(); }
  combat::LocomotionHandler* Locomotion() const { return _locomotion.Get(); }
  combat::DeathEffectAttributeHandler* Death() const { return _death.Get(); }
  combat::WeaknessEffectAttributeHandler* Weakness() const { return _weakness.Get(); }
  const std::vector<engine::Ref<combat::DamageReceiver>>& Receivers() const { return _receivers; }
  // The opponent's agents and requesters; none on the player.
  combat::FightAgent* Fight() const { return _fightAgent.Get(); }
  combat::LocomotionAgent* Stepping() const { return _locomotionAgent.Get(); }
  engine::agents::DecisionRequester* FightRequester() const { return _fightRequester.Get(); }
  engine::agents::DecisionRequester* LocomotionRequester() const { return _locomotionRequester.Get(); }
  // The handlers that run only while a fight runs, for its handler lists: the player's stick
  // handlers and steps; the opponent's steps and the switches of its two decision agents.
  std::vector<attributes::handlers::AbstractHandler*> FightHandlers() const;
  // What charges each hand's blade (a stick or an animated direction).
  combat::IDirectionProvider* SwingDirection(Hand hand) const;
  // The animated swing directions on `object`, bound to the properties the attack clips write:
  // [0] the left hand's, [1] the right's. Every fighter whose animator plays attacks needs them.
  static std::array<combat::IDirectionProvider*, 2> AddAnimatedSwingDirections(engine::GameObject& object,
                                                                               engine::animation::Animator& animator);

 private:
  void AddReceivers(Fighter& fighter, const CombatConfig& config);
  void AddSounds(Fighter& fighter, const SoundsConfig& sounds);
  void AddDriving(Fighter& fighter, const CombatConfig& config, const CombatLinks& links);
  engine::Status AddAgents(Fighter& fighter, const CombatConfig& config, const CombatLinks& links);

  engine::Ref<combat::HealthAttributeHandler> _health;
  engine::Ref<combat::StaminaAttributeHandler> _stamina;
  engine::Ref<combat::LocomotionHandler> _locomotion;
  engine::Ref<combat::DeathEffectAttributeHandler> _death;
  engine::Ref<combat::WeaknessEffectAttributeHandler> _weakness;
  std::vector<engine::Ref<combat::DamageReceiver>> _receivers;
  std::vector<engine::Ref<audio::AudioPlayer>> _sounds;
  engine::Ref<audio::AudioPlayer> _hurtSound;
  engine::Ref<audio::AudioPlayer> _deathSound;
  std::vector<engine::Ref<engine::GameObject>> _clashObjects;  // under the blades, injected with the fighter
  std::vector<attributes::handlers::AbstractHandler*> _stoppedAtDeath;
  std::array<combat::InterfaceRef<combat::IDirectionProvider>, 2> _swingDirections;
  engine::Ref<combat::FightAgent> _fightAgent;
  engine::Ref<combat::LocomotionAgent> _locomotionAgent;
  engine::Ref<engine::agents::DecisionRequester> _fightRequester;
  engine::Ref<engine::agents::DecisionRequester> _locomotionRequester;
  std::vector<engine::Ref<attributes::handlers::AbstractHandler>> _fightHandlers;
};

}  // namespace ragduel::scenes
