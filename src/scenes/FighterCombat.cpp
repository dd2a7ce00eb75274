/*
 * Turns a built fighter into a fighting one by adding damage receivers, sounds, input or agent
 * driving and the vitals handlers, and keeping references to them. Arm is the entry point and runs
 * the private steps in a fixed order, since later steps take what earlier ones stored: receivers
 * feed the sounds, the hurt and death sounds feed the health handler, and the locomotion handler
 * feeds the stepping agent. Two lists fill up along the way: _stoppedAtDeath goes to the death
 * handler, and _fightHandlers is handed out through FightHandlers. Nearly all components are added
 * while their object is inactive, so the setters called after AddComponent take effect before
 * anything awakes.
 */
#include "scenes/FighterCombat.h"

#include "attributes/Tags.h"
#include "combat/DamageData.h"
#include "combat/DamageOperation.h"
#include "audio/DamageReceiverAudioPlayer.h"
#include "audio/AudioMediator.h"
#include "scenes/FighterEffects.h"
#include "scenes/FighterParameters.h"
#include "scenes/FighterSounds.h"
#include "engine/sound/AudioSource.h"
#include "engine/core/GameObject.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using namespace combat;
namespace Parameters = FighterParameters;

// A string_view does not convert to std::string implicitly, so parameter names pass through here
// on their way into the handler definitions.
std::string Key(std::string_view parameter) { return std::string(parameter); }

// The layer is copied from the parent by hand, so an object made under a blade lands on the
// blade's layer and one under the fighter's root on the root's. It is read once, here: a later
// layer change on the parent is not followed by this code.
GameObject& Child(Transform& parent, const std::string& name) {
  GameObject& object = parent.GetGameObject().GetScene().CreateGameObject(name, &parent);
  object.SetLayer(parent.GetGameObject().Layer());
  return object;
}

}  // namespace

// Needs a fighter with body, animator and puppet, and its weapons already in hand, because the
// blades are read from the mounts while the sounds are built. An error can only come from the
// agents' step, so a player's arming ends in a component or an assertion.
Result<FighterCombat*> FighterCombat::Arm(Fighter& fighter, const CombatConfig& config, const CombatLinks& links) {
  RAGDUEL_ASSERT(links.opponent, "a fighter is armed against an opponent");
  attributes::Body* body = fighter.GetBody();
  RAGDUEL_ASSERT(body && fighter.GetAnimator() && fighter.GetPuppet(), "the fighter was built whole");
  // The presence of controls decides how the fighter is driven, while the layers for rays and
  // blade contacts come from fighter.Side(). The two are independent here, so a caller must pass
  // controls that agree with the side.
  const bool isPlayer = links.controls != nullptr;
  if (!isPlayer) {
    // The opponent's difficulty values, read anew so no two opponents share them.
    auto own = json::ReadParsed<attributes::TagDictionary>(config.opponentAttributes, "opponentAttributes");
    RAGDUEL_ASSERT(own.Ok(), "the opponent's attributes were read once when the fighter's file was loaded");
    for (const auto& entry : own.Value().Entries())
      body->AddAttributes<attributes::ITag, attributes::IAttribute>(entry.tag, &entry.attributes);
  }

  GameObject& object = Child(fighter.GetGameObject().GetTransform(), "Combat");
  // Switched off before the first component goes on: many get their body, puppet or rigidbodies
  // through setters after AddComponent, and would otherwise awake without them.
  object.SetActive(false);
  auto& combat = object.AddComponent<FighterCombat>();
  // The damage operation is set only when the body's brain is an attributes::Brain; with another
  // kind of brain, or none, the cast gives null and the step is skipped.
  if (auto* brain = dynamic_cast<attributes::Brain*>(body->GetBrain()))
    brain->SetOperation<DamageData>(std::make_shared<DamageOperation>(static_cast<attributes::IAttributable*>(body)));
  // Receivers come first because AddSounds makes one hit player per receiver, and sounds come
  // before driving because the health handler is built with the hurt and death players.
  combat.AddReceivers(fighter, config);
  combat.AddSounds(fighter, config.sounds);
  combat.AddDriving(fighter, config, links);
  AddFighterEffects(fighter, config.effects, object);
  if (!isPlayer)
    if (Status added = combat.AddAgents(fighter, config, links); !added) {
      // The object is still inactive at this point, so the half-armed components go without having
      // awoken.
      Destroy(object);
      return added.GetError();
    }
  // With activate false the caller has to switch the object on itself, after handing collaborators
  // to it and to the objects from InjectedElsewhere.
  if (links.activate) object.SetActive(true);
  return &combat;
}

// The clash objects hang under the blades and can go with a weapon that is taken away, so
// references that have died are left out of the result.
std::vector<GameObject*> FighterCombat::InjectedElsewhere() const {
  std::vector<GameObject*> objects;
  for (const auto& object : _clashObjects)
    if (object) objects.push_back(object.Get());
  return objects;
}

std::array<IDirectionProvider*, 2> FighterCombat::AddAnimatedSwingDirections(GameObject& object,
                                                                             animation::Animator& animator) {
  auto& left = object.AddComponent<LeftwardDirectionProvider>();
  // The bound names are the link to the attack clips: they must match the property names in the
  // clips letter for letter, or the provider gets no values from them.
  left.BindTo(animator, "LeftwardDirectionProvider._horizontalValue", "LeftwardDirectionProvider._verticalValue");
  auto& right = object.AddComponent<RightwardDirectionProvider>();
  right.BindTo(animator, "RightwardDirectionProvider._horizontalValue", "RightwardDirectionProvider._verticalValue");
  return {&left, &right};
}

IDirectionProvider* FighterCombat::SwingDirection(Hand hand) const {
  // The hand's enum value is the array index, so this relies on Left being 0 and Right being 1,
  // the order in which AddDriving fills the array for both kinds of fighter.
  return _swingDirections[static_cast<std::size_t>(hand)].Get();
}

// Receivers are stored in configuration order, part by part and bone by bone: parts with bones {a,
// b} and {c} give a, b, c. That order matters, because AddSounds anchors the fighter's own sounds
// to the first one.
void FighterCombat::AddReceivers(Fighter& fighter, const CombatConfig& config) {
  puppet::Puppet& puppet = *fighter.GetPuppet();
  for (const BodyPartConfig& part : config.bodyParts)
    for (const std::string& bone : part.bones) {
      const int muscle = puppet.MuscleIndex(bone);
      RAGDUEL_ASSERT(muscle >= 0, "bone names are checked when fighter.json is loaded");
      auto& receiver = puppet.MuscleBody(muscle)->GetGameObject().AddComponent<DamageReceiver>(part.receiver);
      // All receivers share the fighter's one body, so hits on different bones reach the same
      // attributes; what differs by part is the receiver definition.
      receiver.SetBody(fighter.GetBody());
      _receivers.emplace_back(receiver);
    }
}

// Reads _receivers and the mounts' current colliders, so both must be in place. A blade equipped
// after this call gets no clash sound from here.
void FighterCombat::AddSounds(Fighter& fighter, const SoundsConfig& sounds) {
  Transform& root = GetGameObject().GetTransform();
  GameObject& audio = Child(root, "Sounds");
  // The fighter's own sounds come from its trunk (the first guarded bone), a hit's from its part.
  if (!_receivers.empty() && _receivers.front()) audio.AddComponent<SoundAnchor>(_receivers.front()->GetTransform());
  // Each player owns a source on an object of its own.
  auto player = [&](const std::string& name, auto make, Transform* bone = nullptr) -> audio::AudioPlayer& {
    GameObject& object = Child(audio.GetTransform(), name);
    // The source is created and set up before make runs, because the player component that make
    // adds is constructed around it.
    auto& source = object.AddComponent<sound::AudioSource>();
    MakeFighterSound(source, sounds.spatialDistance);
    // Players without a bone get no anchor of their own and stay under the "Sounds" object, which
    // follows the first receiver.
    if (bone) object.AddComponent<SoundAnchor>(*bone);
    audio::AudioPlayer& made = make(object, source);
    _sounds.emplace_back(made);
    return made;
  };
  // The emptiness test sits in the loop condition, so with no hit keys no hit player is made at
  // all. With keys, three receivers give three players, each on an object anchored to its own
  // bone.
  for (std::size_t i = 0; i < _receivers.size() && !sounds.bodyHits.empty(); ++i) {
    DamageReceiver* receiver = _receivers[i].Get();
    player(
        "Hit " + receiver->GetGameObject().Name(),
        [&](GameObject& object, sound::AudioSource& source) -> audio::AudioPlayer& {
          return object.AddComponent<audio::DamageReceiverAudioPlayer>(SoundDef(source, sounds.bodyHits), receiver);
        },
        &receiver->GetTransform());
  }
  // For sounds with no trigger of their own: these players are started by whoever holds them, here
  // the health handler.
  auto plain = [&](const std::string& name, const std::vector<std::string>& keys) -> audio::AudioPlayer& {
    return player(name, [&](GameObject& object, sound::AudioSource& source) -> audio::AudioPlayer& {
      return object.AddComponent<audio::AudioPlayer>(SoundDef(source, keys));
    });
  };
  // Kept apart from the _sounds list, where player has also put them, because AddDriving must hand
  // exactly these two to the health handler.
  _hurtSound = plain("Hurt", sounds.hurt);
  _deathSound = plain("Death", sounds.death);
  animation::Animator& animator = *fighter.GetAnimator();
  // The tuples carry pointers, so the key lists and event names are not copied. The lambda
  // captures the loop's bindings by reference, which holds because player calls it before the
  // iteration ends.
  for (auto [name, keys, event] : {std::tuple{"Swing", &sounds.swing, &sounds.swingEvent},
                                   std::tuple{"Footstep", &sounds.footstep, &sounds.footstepEvent}})
    player(name, [&](GameObject& object, sound::AudioSource& source) -> audio::AudioPlayer& {
      return object.AddComponent<AnimationEventAudioPlayer>(SoundDef(source, *keys), animator, *event);
    });
  // Blade on blade: each blade's collider object hears its contacts with the other's blades.
  for (Hand hand : {Hand::Left, Hand::Right}) {
    // An empty hand has no collider object and is skipped, so a fighter with one blade gets one
    // clash sound.
    GameObject* blade = fighter.Mount(hand).currentCollider.Get();
    if (!blade || sounds.clashClips.empty()) continue;
    GameObject& clash = Child(blade->GetTransform(), "Clash");
    MakeFighterSound(clash.AddComponent<sound::AudioSource>(), sounds.spatialDistance);
    // The mediator sits on the blade because the contacts arrive there, while its source sits on
    // the child. The mask holds only the other side's weapon layer: a player's blade reacts to the
    // opponent's blades, not to the player's own second blade or to bodies.
    auto& mediator = blade->AddComponent<audio::AudioMediator>(audio::AudioMediatorDef{
        .layerMask = LayerMask::Of(
            {WeaponLayer(fighter.Side() == FighterSide::Player ? FighterSide::Opponent : FighterSide::Player)}),
        .minVelocity = sounds.clashMinVelocity});
    // The blade is outside the "Combat" object, so that object being inactive does not hold the
    // mediator back; it has to be switched off on its own.
    mediator.SetEnabled(false);
    clash.AddComponent<AuthoredClip>(sounds.clashClips, &mediator);
    // Recorded because injecting the "Combat" object does not reach things under a blade;
    // InjectedElsewhere hands these out.
    _clashObjects.emplace_back(clash);
  }
}

// The order inside is binding: swing directions before the weapons are armed with them, stamina
// and locomotion before the weakness handler that points to both, and the death handler last, when
// its list is complete.
void FighterCombat::AddDriving(Fighter& fighter, const CombatConfig& config, const CombatLinks& links) {
  GameObject& object = GetGameObject();
  attributes::Body* body = fighter.GetBody();
  animation::Animator* animator = fighter.GetAnimator();
  puppet::Puppet& puppet = *fighter.GetPuppet();
  const PlayerControls* controls = links.controls;

  // Swing directions: the sticks for the player, what the attack clips write for the opponent.
  if (controls) {
    // Back stick first, as index 0 is the left hand. The sticks are not owned here, so they must
    // live as long as the blades and handlers use them.
    _swingDirections = {controls->backStick, controls->frontStick};
  } else {
    const auto animated = AddAnimatedSwingDirections(object, *animator);
    _swingDirections = {animated[0], animated[1]};
  }
  GameObject& sparksObject = Child(object.GetTransform(), "Sparks");
  auto& sparks = sparksObject.AddComponent<particles::ParticleSystem>(config.sparks);
  // Both blades are armed with the same single spark system.
  fighter.ArmWeapons(config.weaponDamage, {SwingDirection(Hand::Left), SwingDirection(Hand::Right)}, {&sparks});

  if (controls) {
    const SticksConfig& sticks = config.sticks;
    // Makes one arm's handler; the two arms differ only in the stick and the pair of animator
    // parameters, and share the damping rates.
    auto arm = [&](IDirectionProvider* stick, std::string_view horizontal, std::string_view vertical) {
      auto& handler = object.AddComponent<OnehandedInputHandler>(OnehandedInputHandlerDef{
          .animator = animator,
          .directionProvider = stick,
          .horizontalKey = Key(horizontal),
          .verticalKey = Key(vertical),
          .increaseDamping = sticks.increaseDamping,
          .decreaseDamping = sticks.decreaseDamping,
          .pointerSource = controls->pointerSource});
      // Each stick handler goes into both lists, as it must stop at the fighter's death as well as
      // run only during a fight.
      _stoppedAtDeath.push_back(&handler);
      _fightHandlers.emplace_back(handler);
    };
    arm(controls->backStick, Parameters::LeftHorizontal, Parameters::LeftVertical);
    arm(controls->frontStick, Parameters::RightHorizontal, Parameters::RightVertical);
    _stoppedAtDeath.push_back(&object.AddComponent<TwohandedInputHandler>(
        TwohandedInputHandlerDef{.animator = animator,
                                 .leftwardDirectionProvider = controls->backStick,
                                 .rightwardDirectionProvider = controls->frontStick,
                                 .horizontalKey = Key(Parameters::TwohandedHorizontal),
                                 .verticalKey = Key(Parameters::TwohandedVertical),
                                 .increaseDamping = sticks.increaseDamping,
                                 .decreaseDamping = sticks.decreaseDamping,
                                 .leftwardImpact = sticks.twohandedLeftImpact,
                                 .rightwardImpact = sticks.twohandedRightImpact,
                                 .pointerSource = controls->pointerSource}));
    // back() is the handler pushed just above, so nothing may be pushed between the two
    // statements. The same holds for the motion handler below.
    _fightHandlers.emplace_back(_stoppedAtDeath.back());
    _stoppedAtDeath.push_back(&object.AddComponent<MotionHandler>(
        MotionHandlerDef{.animator = animator,
                         .leftwardDirectionProvider = controls->backStick,
                         .rightwardDirectionProvider = controls->frontStick,
                         .motionKey = Key(Parameters::Motion),
                         .increaseDamping = sticks.motionIncreaseDamping,
                         .decreaseDamping = sticks.motionDecreaseDamping,
                         .pointerSource = controls->pointerSource}));
    _fightHandlers.emplace_back(_stoppedAtDeath.back());
  }

  // Steps: the clearance rays start at chest height and look along the fighter's facing.
  const LocomotionConfig& steps = config.locomotion;
  // A child of the fighter's root rather than of "Combat", with only a height offset: a rayHeight
  // of 1.2 puts the ray start at local (0, 1.2, 0), and it moves and turns with the fighter.
  GameObject& rays = Child(fighter.GetGameObject().GetTransform(), "Locomotion Rays");
  rays.GetTransform().SetLocalPosition({0.0f, steps.rayHeight, 0.0f});
  auto& locomotion = object.AddComponent<LocomotionHandler>(LocomotionHandlerDef{
      .locomotionTransform = &fighter.GetGameObject().GetTransform(),
      .directionTransform = &rays.GetTransform(),
      .animator = animator,
      // The opponent follows no stick, whatever the registry announces.
      .backJoystickId = controls ? "BackJoystick" : "",
      .backJoystick = controls ? controls->backStick : nullptr,
      .frontJoystickId = controls ? "FrontJoystick" : "",
      .frontJoystick = controls ? controls->frontStick : nullptr,
      .borderLayerMask = LayerMask::Of({GameLayers::Border}),
      .backBorderRayLength = steps.backBorderRayLength,
      .frontBorderRayLength = steps.frontBorderRayLength,
      .enemyLayerMask = LayerMask::Of({EnemyBodyLayer(fighter.Side())}),
      .enemyRayLength = steps.enemyRayLength,
      .backLocomotionKey = Key(Parameters::BackLocomotion),
      .frontLocomotionKey = Key(Parameters::FrontLocomotion),
      .stepSize = steps.stepSize,
      .stepDuration = steps.stepDuration,
      .animationCurve = steps.curve});
  // Kept for AddAgents, which gives this handler to the stepping agent; that is why agents are
  // added after driving.
  _locomotion = locomotion;
  _stoppedAtDeath.push_back(&locomotion);
  _fightHandlers.emplace_back(locomotion);

  // Vitals: swinging drains the stamina, the gear's weight caps it, running out stuns.
  auto& stamina = object.AddComponent<StaminaAttributeHandler>(config.stamina.handler);
  stamina.SetAttributable(body);
  std::vector<physics::Rigidbody*> moving;
  // Every stamina bone must name a muscle of the puppet, because the index goes straight into
  // MuscleBody.
  for (const std::string& bone : config.stamina.bones) moving.push_back(puppet.MuscleBody(puppet.MuscleIndex(bone)));
  stamina.SetRigidbodies(moving);
  _stamina = stamina;
  _stoppedAtDeath.push_back(&stamina);
  auto& weight = object.AddComponent<WeightAttributeHandler>(config.weightCurve);
  weight.SetAttributable(body);
  _stoppedAtDeath.push_back(&weight);
  // Takes plain pointers to the stamina and locomotion handlers, which sit on the same object.
  auto& weakness = object.AddComponent<WeaknessEffectAttributeHandler>(
      WeaknessEffectAttributeHandlerDef{.animator = animator,
                                        .staminaAttributeHandler = &stamina,
                                        .locomotionHandler = &locomotion,
                                        .effectKey = Key(Parameters::Weakness),
                                        .effectTime = config.weaknessTime});
  weakness.SetAttributable(body);
  _weakness = weakness;
  _stoppedAtDeath.push_back(&weakness);

  // Unlike stamina, weight and weakness, the health handler is not put into _stoppedAtDeath.
  auto& health = object.AddComponent<HealthAttributeHandler>(HealthAttributeHandlerDef{
      .animator = animator,
      .damagedAudioPlayer = _hurtSound.Get(),
      .deathAudioPlayer = _deathSound.Get(),
      .damagedEmotionKey = Key(Parameters::Damaged),
      .deadEmotionKey = Key(Parameters::Dead)});
  health.SetAttributable(body);
  _health = health;
  auto& death = object.AddComponent<DeathEffectAttributeHandler>();
  death.SetAttributable(body);
  death.SetPuppet(&puppet);
  // By now the list holds eight handlers for a player (two arms, two-handed, motion, locomotion,
  // stamina, weight, weakness) and the last four for an opponent. A new handler that must stop at
  // death has to be pushed before this line.
  death.SetAbstractHandlers(_stoppedAtDeath);
  _death = death;
}

// Runs for an opponent only, and after AddDriving, whose locomotion handler and animator setup it
// builds on.
Status FighterCombat::AddAgents(Fighter& fighter, const CombatConfig& config, const CombatLinks& links) {
  Fighter& opponent = *links.opponent;
  attributes::Body* body = fighter.GetBody();
  auto agentObject = [&](const std::string& name, agents::BehaviourDescription behaviour, const AgentConfig& agent)
      -> std::pair<GameObject*, agents::DecisionRequester*> {
    // Each agent gets an object of its own, so its behaviour, model and requester stay apart from
    // the other agent's and a lookup by type on that object finds the right one.
    GameObject& child = Child(GetGameObject().GetTransform(), name);
    auto& parameters = child.AddComponent<agents::BehaviourParameters>(std::move(behaviour));
    // The models were read and checked with the fighter template: a refused one stopped the start.
    if (agent.model) {
      const engine::Status set = parameters.SetModel(agent.model);
      RAGDUEL_ASSERT(set.Ok(), "the template's model fits its behaviour");
    }
    auto& requester = child.AddComponent<agents::DecisionRequester>(
        agents::DecisionRequesterDef{.period = agent.decisionPeriod,
                                     .offset = agent.decisionOffset,
                                     .takeActionsBetweenDecisions = agent.takeActionsBetweenDecisions});
    return {&child, &requester};
  };

  // agentObject has already put the behaviour parameters and the requester on the object when the
  // agent component is added.
  auto [fightObject, fightRequester] = agentObject("Fight Agent", FightAgent::Behaviour(), config.fightAgent);
  _fightAgent = fightObject->AddComponent<FightAgent>(FightAgentDef{
      .agent = &fighter.GetGameObject(),
      .target = &opponent.GetGameObject(),
      .agentBody = body,
      .targetBody = opponent.GetBody(),
      .animator = fighter.GetAnimator(),
      .leftwardAttackTriggerKey = Key(Parameters::LeftwardAttack),
      .leftwardAttackTypeKey = Key(Parameters::LeftwardAttackType),
      .rightwardAttackTriggerKey = Key(Parameters::RightwardAttack),
      .rightwardAttackTypeKey = Key(Parameters::RightwardAttackType),
      .fightRange = config.fightAgent.fightRange,
      .fightRangeOffset = config.fightAgent.fightRangeOffset});
  _fightRequester = *fightRequester;
  // No stick writes the opponent's arm parameters: they hold its guard.
  for (std::string_view vertical : {Parameters::LeftVertical, Parameters::RightVertical})
    fighter.GetAnimator()->SetFloat(vertical, config.fightAgent.guardVertical);

  auto [stepObject, stepRequester] =
      agentObject("Locomotion Agent", LocomotionAgent::Behaviour(), config.locomotionAgent);
  // The agent gets the same step size as the locomotion handler, so its distance reckoning matches
  // the steps really taken.
  _locomotionAgent = stepObject->AddComponent<LocomotionAgent>(
      LocomotionAgentDef{.locomotionHandler = _locomotion.Get(),
                         .agent = &fighter.GetGameObject(),
                         .target = &opponent.GetGameObject(),
                         .minDistance = config.locomotionAgent.minDistance,
                         .maxDistance = config.locomotionAgent.maxDistance,
                         .stepSize = config.locomotion.stepSize});
  _locomotionRequester = *stepRequester;
  for (GameObject* agent : {fightObject, stepObject}) {
    // The lookup finds this agent's own requester, since agentObject adds exactly one to each
    // object.
    auto* requester = agent->GetComponent<agents::DecisionRequester>();
    _fightHandlers.emplace_back(agent->AddComponent<DecisionAgentHandler>(requester));
  }

  // Difficulty: aggression paces the swings, activity the steps.
  auto& aggression = GetGameObject().AddComponent<AiAggressionAttributeHandler>(
      AiAttributeHandlerDef{.decisionRequester = fightRequester});
  aggression.SetAttributable(body);
  auto& activity = GetGameObject().AddComponent<AiActivityAttributeHandler>(
      AiAttributeHandlerDef{.decisionRequester = stepRequester});
  activity.SetAttributable(body);
  return Success();
}

// Builds a new list on each call, without handlers that have since been destroyed. While all live,
// a player yields five (two arms, two-handed, motion, locomotion) and an opponent three
// (locomotion and the two agent switches).
std::vector<attributes::handlers::AbstractHandler*> FighterCombat::FightHandlers() const {
  std::vector<attributes::handlers::AbstractHandler*> handlers;
  for (const auto& handler : _fightHandlers)
    if (auto* live = handler.Get()) handlers.push_back(live);
  return handlers;
}

}  // namespace ragduel::scenes
