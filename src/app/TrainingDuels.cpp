#include "app/TrainingDuels.h"

#include <stdexcept>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "content/Duel.h"
#include "content/SceneSession.h"
#include "content/StickBot.h"
#include "engine/core/Core.h"
#include "engine/json/ContentLoader.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "input/InputManager.h"
#include "levels/LevelsConfig.h"

namespace ragduel::app {

namespace {

using namespace engine;

constexpr float HitScale = 1.0f / 20.0f;
constexpr float Outcome = 2.0f;
constexpr float StunPenalty = 1.0f;
constexpr float BandReward = 0.002f;

// Counts the world's physics steps toward the budget and shapes the per-step rewards.
class StepCounter : public IFrameSystem {
 public:
  explicit StepCounter(agents::TrainingEnvironment& environment) : _environment(environment) {}
  void FixedStep(float) override {
    _environment.AddPhysicsSteps(1);
    if (_perStep) _perStep();
  }
  std::function<void()> _perStep;

 private:
  agents::TrainingEnvironment& _environment;
};

// Everything one duel's learner is told; unsubscribed when the duel goes.
class Coach {
 public:
  Coach(content::Duel& duel, agents::Agent& learner, TrainedAgent kind, const content::LocomotionAgentConfig& band)
      : _learner(learner) {
    content::Fighter& opponent = *duel.Opponent();
    content::Fighter& player = *duel.Player();
    for (content::Hand hand : {content::Hand::Left, content::Hand::Right}) {
      Watch(opponent.Mount(hand).damageProvider, +HitScale);
      Watch(player.Mount(hand).damageProvider, -HitScale);
    }
    if (kind == TrainedAgent::Fight) {
      Ref<attributes::Body> body = opponent.GetBody();
      const SubscriptionId id = body->OnAttributeAdded().Subscribe(
          [this](const auto&, const std::shared_ptr<attributes::IAttribute>& attribute) {
            if (dynamic_cast<const attributes::WeaknessEffectAttribute*>(attribute.get())) Reward(-StunPenalty);
          });
      _unsubscribe.push_back([body, id] {
        if (body) body->OnAttributeAdded().Unsubscribe(id);
      });
    } else {
      Ref<GameObject> self = opponent.GetGameObject();
      Ref<GameObject> target = player.GetGameObject();
      _perStep = [this, self, target, band] {
        if (!self || !target) return;
        const float distance = glm::length(self->GetTransform().Position() - target->GetTransform().Position());
        Reward(distance >= band.minDistance && distance <= band.maxDistance ? BandReward : -BandReward);
      };
    }
  }
  ~Coach() {
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
  }

  void Finish(content::DuelWinner winner) {
    _perStep = {};
    agents::Agent* learner = _learner.Get();
    if (!learner) return;
    if (winner == content::DuelWinner::Draw) {
      learner->EpisodeInterrupted();
    } else {
      Reward(winner == content::DuelWinner::Enemy ? Outcome : -Outcome);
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
  std::function<void()> _perStep;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace

agents::BehaviourDescription TrainedBehaviour(TrainedAgent agent) {
  return agent == TrainedAgent::Fight ? combat::FightAgent::Behaviour() : combat::LocomotionAgent::Behaviour();
}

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

  auto session = content::SceneSession::Start(application, options.contentRoot, 1);
  if (!session) throw std::runtime_error(session.ErrorMessage());
  auto levels = json::ContentLoader(options.contentRoot).Load<levels::LevelsConfig>("levels.json");
  if (!levels) throw std::runtime_error(levels.ErrorMessage());
  auto level = levels.Value().GetLevelData(options.level);
  if (!level) throw std::runtime_error("there is no level " + std::to_string(options.level) + " in content/levels.json");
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
    auto built = content::BuildDuel(scene, session.Value()->Template(),
                                    {.contentRoot = options.contentRoot,
                                     .timeLimitSeconds = options.timeLimitSeconds,
                                     .pointerSource = &fingers,
                                     .level = level});
    if (!built) throw std::runtime_error(built.ErrorMessage());
    content::Duel& duel = *built.Value();
    duel.GetGameObject().AddComponent<content::StickBot>(duel, fingers, environment.Seed() ^ (episode * 0x9E3779B97F4A7C15ull));
    content::FighterCombat& combat = *duel.OpponentCombat();
    agents::Agent* learner = options.agent == TrainedAgent::Fight ? static_cast<agents::Agent*>(combat.Fight())
                                                                  : static_cast<agents::Agent*>(combat.Stepping());
    agents::DecisionRequester* requester =
        options.agent == TrainedAgent::Fight ? combat.FightRequester() : combat.LocomotionRequester();
    learner->SetPolicy(environment.Policy());
    if (options.decisionPeriod) requester->SetDecisionPeriod(*options.decisionPeriod);
    {
      Coach coach(duel, *learner, options.agent, band);
      steps._perStep = [&coach] { coach.Step(); };
      while (!duel.Finished() && !environment.StopRequested()) application.Tick(frame);
      steps._perStep = {};
      coach.Finish(duel.Finished() ? duel.Stats().winner : content::DuelWinner::Draw);
    }
    application.Scenes().UnloadSceneAsync(scene);
    application.Tick(frame);
  }
}

}  // namespace ragduel::app
