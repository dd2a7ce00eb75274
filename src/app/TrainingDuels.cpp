#include "app/TrainingDuels.h"

#include <stdexcept>
#include <random>
#include <utility>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "scenes/Duel.h"
#include "scenes/SceneSession.h"
#include "scenes/StickBot.h"
#include "engine/core/Core.h"
#include "engine/json/ContentLoader.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "input/InputManager.h"
#include "levels/LevelsConfig.h"
#include "scenes/WorkshopScene.h"
#include "workshop/EnemyAgent.h"

namespace ragduel::app {

namespace {

using namespace engine;

constexpr float HitScale = 1.0f / 20.0f;
constexpr float Outcome = 2.0f;
constexpr float StunPenalty = 2.5f;  // a stun costs a blow or two of its own, so tired swings do not pay
constexpr float BandReward = 0.005f;
// Outside the band costs more than inside it pays: too far it lands nothing; nearer than it the
// blades meet, where each contact spends the charge, which costs most.
constexpr float TooFarPenalty = 0.012f;
constexpr float TooClosePenalty = 0.02f;
// Of the steps' training duels, those started in a clinch and those started far apart (the
// fighters' spawns are 1.3 m apart, inside the band), with the metres between them then.
constexpr float CloseStartShare = 0.3f;
constexpr float CloseStartDistance = 0.8f;
constexpr float FarStartShare = 0.2f;
constexpr float FarStartDistance = 3.8f;
// Swings the fight would rather not start: out of range they only tire, and nearly spent they
// bring the stun closer (scaled by how far below `TiredBelow` the stamina is).
constexpr float OutOfRangeSwingPenalty = 0.1f;
constexpr float TiredSwingPenalty = 0.4f;
constexpr float TiredBelow = 0.3f;
constexpr float TiredStartShare = 0.5f;  // of the fight's training duels, started nearly spent
constexpr float DrawPenalty = 1.0f;  // a duel nobody won: the fight was avoided

// Counts the world's physics steps toward the budget and shapes the per-step rewards.
class StepCounter : public IFrameSystem {
 public:
  explicit StepCounter(agents::TrainingEnvironment& environment) : _environment(environment) {}
  void FixedStep(float) override {
    _environment.AddPhysicsSteps(1);
    if (perStep) perStep();
  }
  std::function<void()> perStep;  // the running duel's per-step rewards

 private:
  agents::TrainingEnvironment& _environment;
};

// Everything one duel's learner is told; unsubscribed when the duel goes.
class Coach {
 public:
  // `startingStamina`: the fight learner's stamina fraction at its first step (the duel's own
  // start is full); `startDistance`: metres from the player the steps learner starts at (0: its
  // spawn).
  Coach(scenes::Duel& duel, agents::Agent& learner, TrainedAgent kind, const scenes::LocomotionAgentConfig& band,
        float startingStamina, float startDistance)
      : _learner(learner), _ownRules(kind == TrainedAgent::Enemy) {
    if (_ownRules) return;
    scenes::Fighter& opponent = *duel.Opponent();
    scenes::Fighter& player = *duel.Player();
    for (scenes::Hand hand : {scenes::Hand::Left, scenes::Hand::Right}) {
      Watch(opponent.Mount(hand).damageProvider, +HitScale);
      Watch(player.Mount(hand).damageProvider, -HitScale);
    }
    if (kind == TrainedAgent::Fight) {
      Ref<scenes::Duel> referee = duel;
      auto stamina = opponent.GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::StaminaAttribute>();
      _perStep = [this, referee, stamina, startingStamina, swings = 0, inRange = 0, first = true]() mutable {
        if (!referee) return;
        if (std::exchange(first, false) && stamina) stamina->SetValue(stamina->MaxValue() * startingStamina);
        const scenes::DuelStats stats = referee->Stats();
        const int started = stats.enemySwings - std::exchange(swings, stats.enemySwings);
        const int startedInRange = stats.enemySwingsInRange - std::exchange(inRange, stats.enemySwingsInRange);
        if (started <= 0) return;
        Reward(-OutOfRangeSwingPenalty * static_cast<float>(started - startedInRange));
        const float fraction = stamina && stamina->MaxValue() > 0.0f ? stamina->Value() / stamina->MaxValue() : 1.0f;
        if (fraction < TiredBelow) Reward(-TiredSwingPenalty * static_cast<float>(started) * (1.0f - fraction / TiredBelow));
      };
      Ref<attributes::Body> body = opponent.GetBody();
      const SubscriptionId id = body->OnAttributeAdded().Subscribe(
          [this](const auto&, const std::shared_ptr<attributes::IAttribute>& attribute) {
            if (dynamic_cast<const attributes::WeaknessEffectAttribute*>(attribute.get())) Reward(-StunPenalty);
          });
      _unsubscribe.push_back([body, id] {
        if (body) body->OnAttributeAdded().Unsubscribe(id);
      });
    } else {
      if (startDistance > 0.0f) {
        // Face to face at arm's length or far off: states the steps must learn to leave.
        Transform& own = opponent.GetGameObject().GetTransform();
        const Vec3 place = player.GetGameObject().GetTransform().Position() +
                           glm::normalize(own.Position() - player.GetGameObject().GetTransform().Position()) *
                               startDistance;
        own.SetPosition(place);
        opponent.GetPuppet()->Teleport(place, own.Rotation());
      }
      Ref<GameObject> self = opponent.GetGameObject();
      Ref<GameObject> target = player.GetGameObject();
      _perStep = [this, self, target, band] {
        if (!self || !target) return;
        const float distance = glm::length(self->GetTransform().Position() - target->GetTransform().Position());
        Reward(distance < band.minDistance ? -TooClosePenalty : distance <= band.maxDistance ? BandReward : -TooFarPenalty);
      };
    }
  }
  ~Coach() {
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
  }

  void Finish(scenes::DuelWinner winner) {
    _perStep = {};
    agents::Agent* learner = _learner.Get();
    if (!learner) return;
    if (winner == scenes::DuelWinner::Draw) {
      if (!_ownRules) Reward(-DrawPenalty);
      learner->EpisodeInterrupted();
    } else if (_ownRules) {
      // Its hit rules ended the episode with the blow that decided the duel.
    } else {
      Reward(winner == scenes::DuelWinner::Enemy ? Outcome : -Outcome);
      learner->EndEpisode();
    }
    // No decisions of a new episode while the finished duel is taken down.
    learner->SetEnabled(false);
  }
  void Step() {
    if (_perStep) _perStep();
  }

 private:
  void Watch(const Ref<combat::DamageProvider>& provider, float scale) {
    if (!provider) return;
    const SubscriptionId id = provider->OnDamageProvided().Subscribe([this, scale](float damage) { Reward(damage * scale); });
    _unsubscribe.push_back([provider, id] {
      if (provider) provider->OnDamageProvided().Unsubscribe(id);
    });
  }
  void Reward(float value) {
    if (agents::Agent* learner = _learner.Get(); learner && learner->Enabled()) learner->AddReward(value);
  }

  Ref<agents::Agent> _learner;
  bool _ownRules;
  std::function<void()> _perStep;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace

agents::BehaviourDescription TrainedBehaviour(TrainedAgent agent) {
  switch (agent) {
    case TrainedAgent::Enemy:
      return workshop::EnemyAgent::Behaviour();
    case TrainedAgent::Fight:
      return combat::FightAgent::Behaviour();
    case TrainedAgent::Locomotion:
      break;
  }
  return combat::LocomotionAgent::Behaviour();
}

agents::PpoSettings TrainingSettings() {
  agents::PpoSettings settings;
  settings.hiddenSizes = {32, 32};  // two to five observations need no more
  settings.rolloutSteps = 256;
  settings.minibatchSize = 64;
  settings.epochs = 4;
  settings.learningRate = 1e-3f;
  settings.entropyCoefficient = 0.01f;
  settings.normaliseRewards = true;
  return settings;
}

namespace {

// The workshop's agent in the opponent's place: its band is the locomotion agent's, preferring
// the middle of it; the opponent's own agents stop deciding.
agents::Agent& AddEnemyAgent(scenes::Duel& duel, const scenes::LocomotionAgentConfig& band, int period) {
  scenes::FighterCombat& combat = *duel.OpponentCombat();
  combat.FightRequester()->SetEnabled(false);
  combat.LocomotionRequester()->SetEnabled(false);
  return scenes::AddEnemyAgent(*duel.Opponent(), combat, *duel.Player(), band, period);
}

}  // namespace

void RunTrainingDuels(agents::TrainingEnvironment& environment, const TrainingDuelOptions& options) {
  Application application(ApplicationSettings{.seed = environment.Seed()});
  StepCounter steps(environment);
  application.AddSystem(steps);
  platform::ScriptedPointerSource fingers;
  application.AddSystem(fingers);
  struct Remove {
    Application& application;
    std::vector<IFrameSystem*> systems;
    ~Remove() {
      for (IFrameSystem* system : systems) application.RemoveSystem(*system);
    }
  } remove{application, {&fingers, &steps}};

  auto session = scenes::SceneSession::Start(application, options.contentRoot, 1);
  if (!session) throw std::runtime_error(session.ErrorMessage());
  const json::ContentLoader content(options.contentRoot);
  auto levels = content.Load<levels::LevelsConfig>("levels.json");
  if (!levels) throw std::runtime_error(levels.ErrorMessage());
  auto level = levels.Value().GetLevelData(options.level);
  if (!level)
    throw std::runtime_error("there is no level " + std::to_string(options.level) + " in " +
                             content.DisplayName("levels.json"));
  input::InputManager input;
  input.Connect(fingers);
  struct Disconnect {
    input::InputManager& input;
    ~Disconnect() { input.Disconnect(); }
  } disconnect{input};

  const float frame = application.GetTime().fixedDeltaTime;
  const auto& band = session.Value()->Template().config.combat.locomotionAgent;
  for (std::uint64_t episode = 0; !environment.StopRequested(); ++episode) {
    Scene& scene = application.Scenes().CreateScene("Training Duel " + std::to_string(episode));
    auto built = scenes::BuildDuel(scene, session.Value()->Template(),
                                    {.contentRoot = options.contentRoot,
                                     .timeLimitSeconds = options.timeLimitSeconds,
                                     .pointerSource = &fingers,
                                     .stickSource = {},
                                     .inject = {},
                                     .playerGear = {},
                                     .enemyGear = {},
                                     .wearGear = {},
                                     .level = level,
                                     .levelNumber = 0,
                                     .location = nullptr,
                                     .arena = std::nullopt,
                                     .announceResult = true,
                                     .endMoments = false});
    if (!built) throw std::runtime_error(built.ErrorMessage());
    scenes::Duel& duel = *built.Value();
    // The player's side in turn: the stick bot, random sticks, standing still, so what is learnt
    // holds against each of them.
    const std::uint64_t turn = (episode + static_cast<std::uint64_t>(environment.Index())) % 3;
    if (turn < 2)
      duel.GetGameObject().AddComponent<scenes::StickBot>(
          duel, fingers, environment.Seed() ^ (episode * 0x9E3779B97F4A7C15ull),
          scenes::StickBotDef{.style = turn == 0 ? scenes::StickBotStyle::Bot : scenes::StickBotStyle::Random});
    scenes::FighterCombat& combat = *duel.OpponentCombat();
    agents::Agent* learner = nullptr;
    switch (options.agent) {
      case TrainedAgent::Enemy:
        learner = &AddEnemyAgent(duel, band, options.decisionPeriod.value_or(combat.FightRequester()->DecisionPeriod()));
        break;
      case TrainedAgent::Fight:
        learner = combat.Fight();
        if (options.decisionPeriod) combat.FightRequester()->SetDecisionPeriod(*options.decisionPeriod);
        break;
      case TrainedAgent::Locomotion:
        learner = combat.Stepping();
        if (options.decisionPeriod) combat.LocomotionRequester()->SetDecisionPeriod(*options.decisionPeriod);
        break;
    }
    learner->SetPolicy(environment.Policy());
    {
      // The fight starts tired now and then, the steps in a clinch or far off, so what swinging
      // nearly spent and standing blade on blade or out of reach lead to is seen.
      std::mt19937_64 draw(environment.Seed() ^ (episode * 0xD1B54A32D192ED03ull));
      const float startingStamina =
          std::uniform_real_distribution<float>(0.0f, 1.0f)(draw) < TiredStartShare
              ? std::uniform_real_distribution<float>(0.02f, TiredBelow)(draw)
              : 1.0f;
      const float start = std::uniform_real_distribution<float>(0.0f, 1.0f)(draw);
      const float startDistance = start < CloseStartShare                   ? CloseStartDistance
                                  : start < CloseStartShare + FarStartShare ? FarStartDistance
                                                                            : 0.0f;
      Coach coach(duel, *learner, options.agent, band, startingStamina, startDistance);
      steps.perStep = [&coach] { coach.Step(); };
      while (!duel.Finished() && !environment.StopRequested()) application.Tick(frame);
      steps.perStep = {};
      coach.Finish(duel.Finished() ? duel.Stats().winner : scenes::DuelWinner::Draw);
    }
    application.Scenes().UnloadSceneAsync(scene);
    application.Tick(frame);
  }
}

}  // namespace ragduel::app
