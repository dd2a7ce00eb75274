/*
 * Builds the weapon workshop in a scene and keeps its parts in step. Two fighters are built and
 * armed, the player gets hidden pieces for every weapon on offer, and the controller, hit log,
 * trainer, brain and report are gathered on one inactive root. Injection activates the whole at
 * the end, and only then are the first weapons chosen. From there a weapon change reaches the
 * report, the arm layer and the weapon slots through the controller's event, and a finished
 * training run reaches the opponent through the trainer's.
 */
#include "scenes/WorkshopScene.h"

#include <array>
#include <cstdio>

#include "attributes/EquipmentAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "audio/DamageReceiverAudioPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/sound/AudioSource.h"
#include "persistence/TransformDataProvider.h"
#include "scenes/ArenaScene.h"
#include "scenes/FighterBuilder.h"
#include "scenes/FighterParameters.h"
#include "scenes/FighterSounds.h"
#include "scenes/GameLayers.h"
#include "scenes/WorkshopUi.h"
#include "workshop/Attacker.h"
#include "workshop/DamageReceiversGroupAudioPlayer.h"
#include "workshop/MotionController.h"
#include "workshop/TempController.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using workshop::WeaponKind;
using workshop::WorkshopHand;
namespace Parameters = FighterParameters;

// Every weapon of one kind's list, built as its three pieces under the hand's grip, hidden.
struct BuiltPieces {
  // The three lists and the names grow together, one place per weapon, so a single index picks a
  // weapon's pieces and its name.
  workshop::WeaponPieceLists lists;
  std::vector<std::string> names;
};

// The grip of a hand: where the fighter's own mount holds a weapon, on the hand bone.
Transform& Grip(Scene& scene, Fighter& fighter, Hand hand) {
  GameObject* mount = fighter.Mount(hand).weaponObject.Get();
  RAGDUEL_ASSERT(mount, "every fighter has a weapon mount per hand");
  // The grip becomes a sibling of the fighter's own weapon object, with the same local position
  // and rotation, so the pieces follow the hand bone without depending on that object. The mount
  // must therefore have a parent.
  Transform& bone = *mount->GetTransform().Parent();
  GameObject& grip =
      scene.CreateGameObject(std::string(hand == Hand::Left ? "Left" : "Right") + " Workshop Grip", &bone);
  grip.SetLayer(WeaponLayer(fighter.Side()));
  grip.GetTransform().SetLocalPosition(mount->GetTransform().LocalPosition());
  grip.GetTransform().SetLocalRotation(mount->GetTransform().LocalRotation());
  return grip.GetTransform();
}

// The result follows the order of the entries and keeps a place for each, repeated ids included,
// so an index into the configured list is also an index into the pieces.
BuiltPieces BuildPieces(Scene& scene, Transform& grip, const WeaponCatalogue& weapons,
                        const std::vector<WorkshopWeaponEntry>& entries, const combat::DamageProviderDef& damage,
                        combat::IDirectionProvider* swing) {
  BuiltPieces built;
  for (const WorkshopWeaponEntry& entry : entries) {
    const WeaponConfig& weapon = *weapons.Find(entry.id);  // checked when the configuration was loaded
    GameObject& physical = scene.CreateGameObject(entry.id + " Physics", &grip);
    physical.SetLayer(grip.GetGameObject().Layer());
    physical.AddComponent<physics::Rigidbody>(physics::RigidbodyDef{.mass = weapon.mass, .attachToParent = true});
    GameObject& collider = FighterBuilder::BuildBlade(scene, grip, weapon);
    auto& provider = collider.AddComponent<combat::DamageProvider>(damage);
    provider.SetDirectionProvider(swing);
    GameObject& visual = FighterBuilder::BuildWeaponVisual(scene, grip, weapon);
    // All three start switched off; which weapon is shown is decided later through the controller.
    for (GameObject* piece : {&physical, &collider, &visual}) piece->SetActive(false);
    built.lists.physical.push_back(&physical);
    built.lists.colliders.push_back(&collider);
    built.lists.visual.push_back(&visual);
    built.names.push_back(entry.id);
  }
  return built;
}

// Gives one set per entry in list order, repeating a set that several entries share. A name
// without a built set would make at() throw, which the loader's check of the lists prevents.
std::vector<std::shared_ptr<const animation::AnimationSet>> SetsOf(const WorkshopConfig& config,
                                                                   const std::vector<WorkshopWeaponEntry>& entries) {
  std::vector<std::shared_ptr<const animation::AnimationSet>> sets;
  for (const WorkshopWeaponEntry& entry : entries) sets.push_back(config.builtSets.at(entry.animationSet));
  return sets;
}

// One hit sound per fighter in place of its per-part players.
void GroupHitSounds(FighterCombat& combat, const SoundsConfig& sounds, float delay) {
  // The cast picks out the per-part hit players and leaves the fighter's other sounds running.
  // This happens before the test for clips, so a fighter without body hit clips gets no grouped
  // sound and keeps its per-part players off as well.
  for (const auto& player : combat.Sounds())
    if (auto* hit = dynamic_cast<audio::DamageReceiverAudioPlayer*>(player.Get()))
      hit->GetGameObject().SetActive(false);
  if (sounds.bodyHits.empty()) return;
  std::vector<combat::DamageReceiver*> receivers;
  for (const auto& receiver : combat.Receivers())
    if (receiver) receivers.push_back(receiver.Get());
  GameObject& object = combat.GetGameObject().GetScene().CreateGameObject("Grouped Hit Sound", &combat.GetTransform());
  auto& source = object.AddComponent<sound::AudioSource>();
  MakeFighterSound(source, sounds.spatialDistance);
  // The sound is anchored to the first receiver that still exists; without receivers there is
  // nothing to anchor to, and the step is skipped.
  if (!receivers.empty()) object.AddComponent<SoundAnchor>(receivers.front()->GetTransform());
  object.AddComponent<workshop::DamageReceiversGroupAudioPlayer>(SoundDef(source, sounds.bodyHits), receivers, delay);
}

void SetWeaponIds(attributes::Body& body, const std::string& left, const std::string& right) {
  const auto tag = std::make_shared<attributes::EquipmentsTag>();
  // The slots are looked up separately, so a body that lacks one still has the other updated.
  if (auto slot = body.GetAttribute<attributes::EquipmentsTag, attributes::LeftWeaponAttribute>(tag))
    slot->SetValue(left);
  if (auto slot = body.GetAttribute<attributes::EquipmentsTag, attributes::RightWeaponAttribute>(tag))
    slot->SetValue(right);
}

}  // namespace

EnemyBrain::EnemyBrain(FighterCombat& combat, workshop::EnemyAgent& agent, agents::DecisionRequester& requester)
    : _combat(combat), _agent(agent), _requester(requester) {}

// The opponent can be driven by the duel's fight and locomotion requesters or by the EnemyAgent
// with its own requester. One group is enabled exactly as the other is disabled, so that the two
// do not steer the fighter together. Each part is checked first, so one that is gone is passed
// over while the rest still switch; the flag is set in any case.
void EnemyBrain::UseTrainedAgent(bool trained) {
  _trained = trained;
  if (FighterCombat* combat = _combat.Get()) {
    if (auto* fight = combat->FightRequester()) fight->SetEnabled(!trained);
    if (auto* steps = combat->LocomotionRequester()) steps->SetEnabled(!trained);
  }
  if (auto* agent = _agent.Get()) agent->SetEnabled(trained);
  if (auto* requester = _requester.Get()) requester->SetEnabled(trained);
}

void WorkshopReport::SetWeaponName(WorkshopHand hand, std::string name) {
  // Left is 0 and right is 1; ReportLine reads the names back with the same mapping.
  _weaponNames[hand == WorkshopHand::Left ? 0 : 1] = std::move(name);
}

std::string WorkshopReport::ReportLine() const {
  const workshop::WorkshopController* controller = _controller.Get();
  const workshop::HitLog* hits = _hits.Get();
  // The line cannot be written without the controller and the hit log. The brain and the trainer
  // are optional: without them it says "duel" and "none".
  if (!controller || !hits) return "workshop: gone";
  auto hand = [&](WorkshopHand side) {
    const std::string& name = _weaponNames[side == WorkshopHand::Left ? 0 : 1];
    return (name.empty() ? std::string("none") : name) + " (mass " +
           workshop::FormatParameter(controller->WeaponParameterValue(side, workshop::WeaponParameter::Mass)) +
           " kg, max velocity " +
           workshop::FormatParameter(controller->WeaponParameterValue(side, workshop::WeaponParameter::MaxVelocity)) +
           " m/s)";
  };
  // snprintf cuts the text off at the buffer's size, so very large totals shorten the line instead
  // of overrunning it.
  char totals[160];
  std::snprintf(totals, sizeof totals, "hits %d, damage %.1f, fastest %.2f m/s", hits->Hits(), hits->TotalDamage(),
                hits->FastestSpeed());
  const EnemyBrain* brain = _brain.Get();
  const workshop::BackgroundTrainer* trainer = _trainer.Get();
  return "workshop: arena " + (controller->CurrentScene().empty() ? std::string("none") : controller->CurrentScene()) +
         ", left " + hand(WorkshopHand::Left) + ", right " + hand(WorkshopHand::Right) + ", " + totals +
         ", enemy brain " + (brain && brain->UsesTrainedAgent() ? "trained" : "duel") + ", training " +
         (trainer ? workshop::TrainingStateName(trainer->State()) : "none");
}

// The damage providers are read from the mounts during the call, so both hands must already hold
// their weapons. The preferred distance is the middle of the band: limits of 1.0 and 2.0 give 1.5.
workshop::EnemyAgent& AddEnemyAgent(Fighter& self, FighterCombat& combat, Fighter& target,
                                    const LocomotionAgentConfig& band, int period) {
  std::vector<combat::DamageReceiver*> receivers;
  for (const auto& receiver : combat.Receivers())
    if (receiver) receivers.push_back(receiver.Get());
  // The components go on the fighter's own object because BuildWorkshop and FindWorkshop look for
  // them there.
  GameObject& object = self.GetGameObject();
  object.AddComponent<agents::BehaviourParameters>(workshop::EnemyAgent::Behaviour());
  object.AddComponent<agents::DecisionRequester>(agents::DecisionRequesterDef{.period = period});
  return object.AddComponent<workshop::EnemyAgent>(
      workshop::EnemyAgentDef{.animator = self.GetAnimator(),
                              .puppet = self.GetPuppet(),
                              .locomotionHandler = combat.Locomotion(),
                              .targetBody = target.GetBody(),
                              .targetTransform = &target.GetGameObject().GetTransform(),
                              .minDistance = band.minDistance,
                              .maxDistance = band.maxDistance,
                              .prefDistance = 0.5f * (band.minDistance + band.maxDistance),
                              .leftDamageProvider = self.Mount(Hand::Left).damageProvider.Get(),
                              .rightDamageProvider = self.Mount(Hand::Right).damageProvider.Get(),
                              .body = self.GetBody(),
                              .damageReceivers = receivers});
}

// The steps build on one another: weapons are equipped before the fighters are armed, the agent is
// made from an armed fighter, the controller needs the pieces and the windows, and activation
// waits until the subscriptions are in place. A fighter that cannot be built or armed ends the
// work with its error.
Result<Workshop> BuildWorkshop(Scene& scene, const FighterTemplate& fighterTemplate, const WorkshopConfig& config,
                               const WorkshopSceneOptions& options) {
  const FighterConfig& fighterConfig = fighterTemplate.config;
  const CombatConfig& combatConfig = fighterConfig.combat;
  // The fighters stand on the x axis at equal distances either side of the origin, turned by
  // opposite quarter turns. Both are built before either is armed, because arming takes the other
  // one as opponent.
  auto player = FighterBuilder::Build(scene, fighterTemplate,
                                      {.name = "Fighter",
                                       .side = FighterSide::Player,
                                       .position = {-SpawnDistance, 0.0f, 0.0f},
                                       .rotation = EulerDegrees(0, 90, 0)});
  if (!player) return player.GetError();
  auto enemy = FighterBuilder::Build(scene, fighterTemplate,
                                     {.name = "Enemy",
                                      .side = FighterSide::Opponent,
                                      .position = {SpawnDistance, 0.0f, 0.0f},
                                      .rotation = EulerDegrees(0, -90, 0)});
  if (!enemy) return enemy.GetError();
  Fighter& fighter = *player.Value();
  Fighter& opponent = *enemy.Value();
  // Weapons are tuned on fighters that stay standing: blows are counted, health never falls.
  for (Fighter* standing : {&fighter, &opponent})
    standing->GetBody()->AddAttribute<attributes::EffectsTag, attributes::InvincibilityEffectAttribute>();

  // The opponent holds the right-hand list's first weapon in both hands (the template's otherwise).
  const std::string enemyWeapon = config.rightWeapons.empty() ? std::string() : config.rightWeapons.front().id;
  // Without a match in the catalogue this is null, and the fighter template's own weapon is used
  // for both hands.
  const WeaponConfig* enemyHeld = fighterTemplate.weapons.Find(enemyWeapon);
  for (Hand hand : {Hand::Left, Hand::Right})
    FighterBuilder::EquipWeapon(opponent, hand, enemyHeld ? *enemyHeld : fighterConfig.weapon);
  // The slots get the id only when that weapon is really in the hands, so they do not claim a
  // weapon that the fallback replaced.
  SetWeaponIds(*opponent.GetBody(), enemyHeld ? enemyWeapon : "", enemyHeld ? enemyWeapon : "");

  // Armed but not activated: the combat objects join the list that is injected and activated at
  // the end.
  auto playerCombat = FighterCombat::Arm(fighter, combatConfig, {.opponent = &opponent, .activate = false});
  if (!playerCombat) return playerCombat.GetError();
  auto enemyCombat = FighterCombat::Arm(opponent, combatConfig, {.opponent = &fighter, .activate = false});
  if (!enemyCombat) return enemyCombat.GetError();
  FighterCombat& ownCombat = *playerCombat.Value();
  FighterCombat& otherCombat = *enemyCombat.Value();
  GroupHitSounds(ownCombat, combatConfig.sounds, config.hitSoundDelay);
  GroupHitSounds(otherCombat, combatConfig.sounds, config.hitSoundDelay);

  // The player's pieces: one-handed and shields in the left hand, one-handed and two-handed in the right.
  combat::DamageProviderDef damage = combatConfig.weaponDamage;
  // The definition is a copy, so this mask applies to the player's workshop pieces and not to the
  // shared configuration. It has to be set before the pieces are built, since each provider is
  // created from it.
  damage.layerMask = LayerMask::Of({EnemyBodyLayer(FighterSide::Player)});
  Transform& leftGrip = Grip(scene, fighter, Hand::Left);
  Transform& rightGrip = Grip(scene, fighter, Hand::Right);
  auto* leftSwing = ownCombat.SwingDirection(Hand::Left);
  auto* rightSwing = ownCombat.SwingDirection(Hand::Right);
  BuiltPieces left = BuildPieces(scene, leftGrip, fighterTemplate.weapons, config.leftWeapons, damage, leftSwing);
  BuiltPieces right = BuildPieces(scene, rightGrip, fighterTemplate.weapons, config.rightWeapons, damage, rightSwing);
  BuiltPieces shields = BuildPieces(scene, leftGrip, fighterTemplate.weapons, config.shields, damage, leftSwing);
  BuiltPieces twohanded =
      BuildPieces(scene, rightGrip, fighterTemplate.weapons, config.twohandedWeapons, damage, rightSwing);

  // The scripted player: an attacker per hand and a mover, its own agents standing down.
  for (auto* requester : {ownCombat.FightRequester(), ownCombat.LocomotionRequester()})
    if (requester) requester->SetEnabled(false);
  GameObject& script = scene.CreateGameObject("Script", &ownCombat.GetTransform());
  // Each pair gives one attacker its own trigger and type parameters; the delays and the number of
  // attacks are the same for both.
  for (auto [trigger, type] : {std::pair{Parameters::LeftwardAttack, Parameters::LeftwardAttackType},
                               std::pair{Parameters::RightwardAttack, Parameters::RightwardAttackType}})
    script.AddComponent<workshop::Attacker>(workshop::AttackerDef{.animator = fighter.GetAnimator(),
                                                                  .attackTriggerKey = std::string(trigger),
                                                                  .attackTypeKey = std::string(type),
                                                                  .minDelay = config.attackerMinDelay,
                                                                  .maxDealy = config.attackerMaxDelay,
                                                                  .attacksCount = config.attacksCount});
  script.AddComponent<workshop::Mover>(workshop::MoverDef{
      .locomotionHandler = ownCombat.Locomotion(), .minDelay = config.moverMinDelay, .maxDealy = config.moverMaxDelay});

  // The opponent's animation set follows what it holds.
  opponent.GetGameObject().AddComponent<workshop::MotionController>(
      workshop::MotionControllerDef{.attributable = opponent.GetBody(),
                                    .animator = opponent.GetAnimator(),
                                    .onehanded = config.builtSets.at("onehanded"),
                                    .shield = config.builtSets.at("shield"),
                                    .twohandedSword = config.builtSets.at("twohandedSword"),
                                    .spear = config.builtSets.at("spear")});
  // The trained agent decides as often as the fight agent whose place it takes, or with a period
  // of 1 when there is no fight requester.
  const int fightPeriod = otherCombat.FightRequester() ? otherCombat.FightRequester()->DecisionPeriod() : 1;
  workshop::EnemyAgent& enemyAgent =
      AddEnemyAgent(opponent, otherCombat, fighter, combatConfig.locomotionAgent, fightPeriod);
  auto* enemyRequester = opponent.GetGameObject().GetComponent<agents::DecisionRequester>();
  // The agent and its requester both start disabled, so the duel's own agents drive the opponent
  // until the brain is told to switch.
  enemyAgent.SetEnabled(false);
  enemyRequester->SetEnabled(false);

  // The root stays inactive while its components are added and connected, so none of them runs
  // against a half-built workshop.
  GameObject& root = di::CreateInactive(scene, "Workshop");
  // The windows show display names, while the slots and the report use ids. The order of the
  // configured list is kept, so a position in a window matches the same position in the pieces.
  auto shownNames = [&](const std::vector<WorkshopWeaponEntry>& entries) {
    std::vector<std::string> names;
    for (const WorkshopWeaponEntry& entry : entries) names.push_back(fighterTemplate.weapons.Find(entry.id)->name);
    return names;
  };
  WorkshopUi ui = BuildWorkshopUi(scene, config,
                                  {shownNames(config.leftWeapons), shownNames(config.rightWeapons),
                                   shownNames(config.shields), shownNames(config.twohandedWeapons)});
  // The models keep the order of the configured policies, so an index into one list is valid in
  // the other.
  std::vector<std::shared_ptr<const agents::PolicyModel>> brains;
  for (const WorkshopPolicyEntry& policy : config.policies) brains.push_back(policy.model);
  agents::Agent* steps = otherCombat.Stepping();
  // The one-handed animation sets come from the left-hand list. The locomotion parameters are null
  // when the opponent has no stepping agent.
  auto& controller = root.AddComponent<workshop::WorkshopController>(workshop::WorkshopControllerDef{
      .weaponSelectionWindow = ui.selectionWindow,
      .weaponSettingsWindow = ui.settingsWindow,
      .leftWeapons = left.lists,
      .rightWeapons = right.lists,
      .shieldWeapons = shields.lists,
      .twohandedWeapons = twohanded.lists,
      .animator = fighter.GetAnimator(),
      .onehandedAnimatorControllers = SetsOf(config, config.leftWeapons),
      .shieldAnimatorControllers = SetsOf(config, config.shields),
      .twohandedAnimatorControllers = SetsOf(config, config.twohandedWeapons),
      .leftWeaponRigidbody = nullptr,
      .rightWeaponRigidbody = nullptr,
      .leftWeaponHitProvider = nullptr,
      .rightWeaponHitProvider = nullptr,
      .defaultScene = config.defaultScene,
      .scenes = config.scenes,
      .locomotionBehaviorParameters =
          steps ? steps->GetGameObject().GetComponent<agents::BehaviourParameters>() : nullptr,
      .locomotionDecisionRequester = otherCombat.LocomotionRequester(),
      .fightDecisionRequester = otherCombat.FightRequester(),
      .aiBrains = brains});
  auto& hits = root.AddComponent<workshop::HitLog>();
  // Hidden pieces are watched as well, since any of them may be chosen later. Shields are labelled
  // as left and two-handed weapons as right, after the grip they hang on. The provider can be
  // dereferenced because BuildPieces adds one to every collider.
  for (auto [pieces, hand] : {std::pair{&left, "left"}, std::pair{&right, "right"}, std::pair{&shields, "left"},
                              std::pair{&twohanded, "right"}})
    for (std::size_t i = 0; i < pieces->names.size(); ++i)
      hits.Watch(*pieces->lists.colliders[i]->GetComponent<combat::DamageProvider>(),
                 std::string(hand) + " " + pieces->names[i]);
  for (Hand hand : {Hand::Left, Hand::Right})
    if (combat::DamageProvider* provider = opponent.Mount(hand).damageProvider.Get())
      hits.Watch(*provider, std::string("enemy ") + (hand == Hand::Left ? "left " : "right ") + enemyWeapon);
  // The target is looked up on the opponent's own object, where AddEnemyAgent has put the
  // behaviour parameters, so this has to come after that call.
  auto& trainer = root.AddComponent<workshop::BackgroundTrainer>(
      workshop::BackgroundTrainerDef{.target = opponent.GetGameObject().GetComponent<agents::BehaviourParameters>(),
                                     .environment = options.trainingEnvironment,
                                     .settings = options.trainingSettings,
                                     .environmentCount = config.trainingEnvironments,
                                     .physicsStepBudget = config.trainingPhysicsSteps,
                                     .seed = options.seed});
  auto& brain = root.AddComponent<EnemyBrain>(otherCombat, enemyAgent, *enemyRequester);
  // Only a finished run switches the opponent over; a failed or cancelled one leaves the current
  // brain in charge. The reference is tested when the event arrives, because the brain may be gone
  // by then.
  trainer.OnStateChanged.Subscribe([brainRef = Ref<EnemyBrain>(brain)](workshop::TrainingState state) {
    if (state == workshop::TrainingState::Finished && brainRef) brainRef->UseTrainedAgent(true);
  });
  auto& report = root.AddComponent<WorkshopReport>(controller, hits, trainer, brain);
  root.AddComponent<workshop::TempController>();

  // What the player holds: the shown piece of each hand names it, and a two-handed piece raises
  // the two-handed arm layer; the held ids go to the fighter's weapon slots.
  auto held = std::make_shared<std::array<BuiltPieces, 4>>(std::array<BuiltPieces, 4>{left, right, shields, twohanded});
  controller.OnWeaponsChanged.Subscribe([controllerRef = Ref<workshop::WorkshopController>(controller),
                                         reportRef = Ref<WorkshopReport>(report), fighterRef = Ref<Fighter>(fighter),
                                         held](WorkshopHand) {
    // The hand passed with the event is ignored and both hands are worked out anew, which keeps
    // the names, the arm layer and the slots consistent with one another.
    workshop::WorkshopController* shownBy = controllerRef.Get();
    Fighter* holder = fighterRef.Get();
    if (!shownBy || !holder) return;
    auto shown = [&](WeaponKind kind) -> std::string {
      const BuiltPieces& pieces = (*held)[static_cast<std::size_t>(kind)];
      // A negative index turns into a very large unsigned number here, so the single range check
      // below refuses it along with one past the end. A piece in range counts only if its visual
      // is itself switched on, because a kind keeps a current index even while it is hidden.
      const auto index = static_cast<std::size_t>(shownBy->CurrentIndex(kind));
      if (index >= pieces.names.size() || !pieces.lists.visual[index]->ActiveSelf()) return {};
      return pieces.names[index];
    };
    const std::string shield = shown(WeaponKind::Shield);
    const std::string twohandedId = shown(WeaponKind::Twohanded);
    // A shield that is shown takes precedence over the one-handed weapon in the left hand, just as
    // a two-handed weapon does in the right. With no shield shown, the left-hand list decides.
    const std::string leftId = shield.empty() ? shown(WeaponKind::Left) : shield;
    const std::string rightId = twohandedId.empty() ? shown(WeaponKind::Right) : twohandedId;
    // The report is optional here: if it is gone, the layer and the slots are still updated.
    if (WorkshopReport* line = reportRef.Get()) {
      line->SetWeaponName(WorkshopHand::Left, leftId);
      line->SetWeaponName(WorkshopHand::Right, rightId);
    }
    if (auto* animator = holder->GetAnimator())
      animator->SetLayerWeight(Parameters::TwohandedLayer, twohandedId.empty() ? 0.0f : 1.0f);
    SetWeaponIds(*holder->GetBody(), leftId, rightId);
  });

  ConnectWorkshopUi(ui, controller, config, *fighter.GetBody(), *opponent.GetBody());

  GameObject& worldVfx = scene.CreateGameObject("World Vfx");
  // Switched off before the provider is added, so the id is already in place when the object is
  // activated with the others.
  worldVfx.SetActive(false);
  worldVfx.AddComponent<persistence::TransformDataProvider>().SetId("WorldVfxParent");
  // Everything that was left inactive is collected for one call, including the objects each combat
  // keeps outside its own. An object added to the workshop later has to join this list to be
  // injected and activated with the rest.
  std::vector<GameObject*> injected{&worldVfx, ui.root, &ownCombat.Object(), &otherCombat.Object(), &root};
  for (FighterCombat* combat : {&ownCombat, &otherCombat})
    for (GameObject* object : combat->InjectedElsewhere()) injected.push_back(object);
  di::InjectAndActivate(injected, options.inject);

  // The workshop starts with the first one-handed weapon in each hand.
  // (Index 0 is current from the start, so choosing it shows its hidden pieces.)
  if (!left.names.empty()) controller.UseLeftWeapon(0);
  // An empty list is skipped, since index 0 would name no piece in it.
  if (!right.names.empty()) controller.UseRightWeapon(0);
  // Comes after the first choices, so the windows can start from the weapons already selected.
  InitialiseWorkshopUi(ui, controller, otherCombat);
  // These are plain pointers to objects the scene owns, so they must not be kept beyond the
  // scene's life.
  return Workshop{.controller = &controller,
                  .hits = &hits,
                  .trainer = &trainer,
                  .brain = &brain,
                  .player = &fighter,
                  .enemy = &opponent,
                  .enemyCombat = &otherCombat,
                  .enemyAgent = &enemyAgent};
}

std::optional<Workshop> FindWorkshop(const SceneManager& scenes) {
  for (const Scene* scene : scenes.LoadedScenes()) {
    // Started afresh for each scene, so the fighters of one scene are never paired with the
    // controller of another.
    Workshop found;
    // Only root objects are examined, so the workshop's root and both fighters have to stay at the
    // top level of the scene to be found.
    for (GameObject* root : scene->RootObjects()) {
      // An object already marked as destroyed can still be listed, and its components must not be
      // handed out.
      if (root->IsDestroyed()) continue;
      if (auto* controller = root->GetComponent<workshop::WorkshopController>()) {
        found.controller = controller;
        found.hits = root->GetComponent<workshop::HitLog>();
        found.trainer = root->GetComponent<workshop::BackgroundTrainer>();
        found.brain = root->GetComponent<EnemyBrain>();
      }
      if (auto* fighter = root->GetComponent<Fighter>())
        (fighter->Side() == FighterSide::Player ? found.player : found.enemy) = fighter;
    }
    // Tested after the whole scene has been walked, because a fighter may come before or after the
    // controller among the roots. The first scene with a controller wins. A missing fighter does
    // not prevent a result, so callers must check the other pointers.
    if (found.controller) {
      if (found.enemy) found.enemyAgent = found.enemy->GetGameObject().GetComponent<workshop::EnemyAgent>();
      if (found.enemy) found.enemyCombat = found.enemy->GetGameObject().GetComponentInChildren<FighterCombat>(true);
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace ragduel::scenes
