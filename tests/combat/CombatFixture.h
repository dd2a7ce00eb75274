#pragma once
// A physics world with fighters: a Body whose brain holds health, stamina and weight and lowers
// the health through a DamageOperation, handlers wired to it before they wake (as authored
// templates are), a stick to swing with, and an animator with the vitals' parameters.
#include <memory>
#include <string>
#include <vector>

#include "attributes/Body.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"
#include "combat/DamageData.h"
#include "combat/DamageOperation.h"
#include "combat/IDirectionProvider.h"
#include "engine/animation/Animation.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/puppet/PuppetKit.h"

namespace ragduel::testing {

// An attribute of class A with its bounds and value stored as authored data would.
template <class A>
class Authored : public A {
 public:
  Authored(float minValue, float maxValue, float value) {
    this->StoreBounds(minValue, maxValue);
    this->StoreValue(value);
  }
};

struct FighterDef {
  float health = 100.0f;
  float minHealth = 0.0f;
  float maxHealth = 100.0f;
  float stamina = 100.0f;  // also the ceiling
  float maxStamina = 100.0f;
  float weight = 0.0f;
  float maxWeight = 10.0f;
};

struct Fighter {
  engine::GameObject* object = nullptr;
  attributes::Body* body = nullptr;
  std::shared_ptr<attributes::HealthAttribute> health;
  std::shared_ptr<attributes::StaminaAttribute> stamina;
  std::shared_ptr<attributes::WeightAttribute> weight;

  bool Holds(const auto& effect) const {
    using Effect = std::decay_t<decltype(effect)>;
    return body->ContainAttribute<attributes::EffectsTag, Effect>();
  }
};

// A direction provider moved by hand.
class TestStick : public engine::Component, public combat::IDirectionProvider {
 public:
  void Move(engine::Vec2 direction) {
    _direction = direction;
    _onDirectionChanged(direction);
  }
  float Horizontal() const override { return _direction.x; }
  float Vertical() const override { return _direction.y; }
  engine::Vec2 Direction() const override { return _direction; }
  engine::Event<float>& OnHorizontalChanged() override { return _onHorizontalChanged; }
  engine::Event<float>& OnVerticalChanged() override { return _onVerticalChanged; }
  engine::Event<engine::Vec2>& OnDirectionChanged() override { return _onDirectionChanged; }

 private:
  engine::Vec2 _direction{0.0f};
  engine::Event<float> _onHorizontalChanged;
  engine::Event<float> _onVerticalChanged;
  engine::Event<engine::Vec2> _onDirectionChanged;
};

// Names the instances of a table of cases by each row's `name`.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

class CombatFixture : public PhysicsFixture {
 protected:
  Fighter MakeFighter(const FighterDef& def = {}, engine::GameObject* host = nullptr) {
    using namespace attributes;
    Fighter fighter;
    fighter.object = host ? host : &Create("Fighter");
    fighter.body = &fighter.object->AddComponent<attributes::Body>(std::make_unique<Brain>());
    auto& brain = static_cast<Brain&>(*fighter.body->GetBrain());
    fighter.health = std::make_shared<Authored<HealthAttribute>>(def.minHealth, def.maxHealth, def.health);
    auto stamina = std::make_shared<Authored<StaminaAttribute>>(0.0f, def.maxStamina, 0.0f);
    stamina->SetActualValue(def.stamina);
    fighter.stamina = stamina;
    fighter.weight = std::make_shared<Authored<WeightAttribute>>(0.0f, def.maxWeight, def.weight);
    brain.AddAttribute<CharacteristicsTag, HealthAttribute>(nullptr, fighter.health);
    brain.AddAttribute<CharacteristicsTag, StaminaAttribute>(nullptr, fighter.stamina);
    brain.AddAttribute<CharacteristicsTag, WeightAttribute>(nullptr, fighter.weight);
    brain.SetOperation<combat::DamageData>(std::make_shared<combat::DamageOperation>(fighter.body));
    return fighter;
  }

  // The default humanoid standing on a floor at the origin.
  engine::puppet::Puppet* Ragdoll(std::string name) {
    Floor();
    auto built =
        engine::puppet::HumanoidBuilder::Build(Create(std::move(name)), engine::puppet::DefaultHumanoid(), "test");
    EXPECT_TRUE(built.Ok());
    return built.Ok() ? built.Value() : nullptr;
  }

  // A handler on its own object of the fighter, wired before it wakes.
  template <class H, class... A>
  H& AddHandler(const Fighter& fighter, A&&... args) {
    engine::GameObject& object = Create(typeid(H).name(), &fighter.object->GetTransform());
    object.SetActive(false);
    H& handler = object.AddComponent<H>(std::forward<A>(args)...);
    if constexpr (std::is_base_of_v<attributes::handlers::AttributeHandler, H>) handler.SetAttributable(fighter.body);
    object.SetActive(true);
    return handler;
  }

  // Triggers "Hurt", "Dead" and "Die", integer "Weak"; one still state.
  engine::animation::Animator& MakeAnimator() {
    using engine::animation::AnimatorParameterType;
    return MakeAnimator({{"Hurt", AnimatorParameterType::Trigger},
                         {"Dead", AnimatorParameterType::Trigger},
                         {"Die", AnimatorParameterType::Trigger},
                         {"Weak", AnimatorParameterType::Int}});
  }

  // The given parameters; one still state.
  engine::animation::Animator& MakeAnimator(std::vector<engine::animation::AnimatorParameterDef> parameters) {
    using namespace engine::animation;
    AnimatorController controller;
    controller.parameters = std::move(parameters);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle";
    clip->length = 1.0f;
    controller.clips["Idle"] = clip;
    controller.layers = {AnimatorLayer{.name = "Base", .states = {AnimatorState{.name = "Idle", .clip = "Idle"}}}};
    auto& animator = Create("Animator").AddComponent<Animator>();
    auto status = animator.SetController(std::make_shared<const AnimatorController>(std::move(controller)));
    EXPECT_TRUE(status.Ok()) << status.ErrorMessage();
    return animator;
  }

  // Takes a set trigger, so the next reaction can be seen again.
  static bool TakeTrigger(engine::animation::Animator& animator, const std::string& name) {
    const bool set = animator.IsTriggerSet(name);
    animator.ResetTrigger(name);
    return set;
  }

  static void Damage(const Fighter& fighter, float value) {
    combat::DamageData data(value);
    fighter.body->Decide(&data);
  }
};

}  // namespace ragduel::testing
