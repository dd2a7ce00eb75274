// The combat tuning wired into built fighters: what one fighter's swings do to the other.
#include "ScenesFixture.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "scenes/ArenaScene.h"
#include "scenes/FighterCombat.h"
#include "vfx/ChargeGlow.h"
#include "vfx/HitFlash.h"

#include <set>

#include "audio/AudioConfig.h"
#include "audio/AudioData.h"
#include "audio/AudioMediator.h"
#include "audio/AudioPlayer.h"
#include "engine/json/ContentLoader.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;

class FighterCombatTest : public ContentFixture {
 protected:
  struct Pair {
    scenes::Fighter* a;
    scenes::Fighter* b;
    FighterCombat* combatA;
    FighterCombat* combatB;
  };
  // Two agent-driven fighters on their spawn points, both hands armed; `rebuilt`: each hand then
  // given its weapon anew, as a weapon switch after arming does.
  Pair Duel(bool rebuilt = false) {
    Arena arena = BuildArena(*scene);
    scenes::Fighter& a = Fighter({.name = "A", .side = FighterSide::Player,
                                   .position = arena.playerSpawn->Position(), .rotation = arena.playerSpawn->Rotation()});
    scenes::Fighter& b = Fighter({.name = "B", .side = FighterSide::Opponent,
                                   .position = arena.opponentSpawn->Position(), .rotation = arena.opponentSpawn->Rotation()});
    for (scenes::Fighter* f : {&a, &b})
      for (Hand hand : {Hand::Left, Hand::Right}) FighterBuilder::EquipWeapon(*f, hand, fighterTemplate->config.weapon);
    auto armedA = FighterCombat::Arm(a, fighterTemplate->config.combat, {.opponent = &b});
    auto armedB = FighterCombat::Arm(b, fighterTemplate->config.combat, {.opponent = &a});
    EXPECT_TRUE(armedA.Ok() && armedB.Ok());
    if (rebuilt)
      for (scenes::Fighter* f : {&a, &b})
        for (Hand hand : {Hand::Left, Hand::Right}) FighterBuilder::EquipWeapon(*f, hand, fighterTemplate->config.weapon);
    return {&a, &b, armedA.Value(), armedB.Value()};
  }
  static float Health(scenes::Fighter& f) {
    return f.GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>()->Value();
  }
  static float Stamina(scenes::Fighter& f) {
    return f.GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::StaminaAttribute>()->Value();
  }
};

// The fight as a whole: agents swing, blades charge and land, health falls, one fighter dies and
// goes limp, and the stamina stays within its bounds throughout.
TEST_F(FighterCombatTest, TwoAgentDrivenFightersTradeHitsUntilOneFalls) {
  Pair duel = Duel();
  int hits[2] = {0, 0};
  for (int side = 0; side < 2; ++side)
    for (Hand hand : {Hand::Left, Hand::Right})
      (side == 0 ? duel.a : duel.b)->Mount(hand).damageProvider->OnDamageProvided().Subscribe([&hits, side](float damage) {
        EXPECT_GT(damage, 0.0f);
        ++hits[side];
      });
  const float maxStamina = 100.0f;
  int seconds = 0;
  for (; seconds < 240 && Health(*duel.a) > 0.0f && Health(*duel.b) > 0.0f; ++seconds)
    for (int step = 0; step < 50; ++step) {
      Step(1);
      for (scenes::Fighter* f : {duel.a, duel.b}) ASSERT_TRUE(Stamina(*f) >= 0.0f && Stamina(*f) <= maxStamina);
    }
  ASSERT_LT(seconds, 240) << "nobody fell: health " << Health(*duel.a) << " and " << Health(*duel.b) << ", hits "
                         << hits[0] << " and " << hits[1];
  EXPECT_GT(hits[0], 0);
  EXPECT_GT(hits[1], 0);
  scenes::Fighter& fallen = Health(*duel.a) <= 0.0f ? *duel.a : *duel.b;
  EXPECT_TRUE((fallen.GetBody()->GetAttribute<attributes::EffectsTag, attributes::DeathEffectAttribute>()));
  EXPECT_EQ(fallen.GetPuppet()->State(), puppet::PuppetState::Dead);
  FighterCombat& fallenCombat = &fallen == duel.a ? *duel.combatA : *duel.combatB;
  EXPECT_FALSE(fallenCombat.Locomotion()->IsActive());
  EXPECT_FALSE(fallenCombat.Stamina()->IsActive());
}

// Whether the blades were in the hands when the fighters were armed, or built into them later.
struct BladeCase {
  const char* name;
  bool rebuilt;
};

class FighterBladesTest : public FighterCombatTest, public ::testing::WithParamInterface<BladeCase> {};

INSTANTIATE_TEST_SUITE_P(Blades, FighterBladesTest,
                         ::testing::Values(BladeCase{"HeldWhenArmed", false}, BladeCase{"BuiltAfterArming", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the fight shows: every hit a fighter takes bursts from its flesh systems in that step and
// flashes the struck part; blades glow while charged; the fallen fighter raises dust.
TEST_P(FighterBladesTest, HitsChargesAndAFallAreSeen) {
  Pair duel = Duel(GetParam().rebuilt);
  auto systems = [](FighterCombat& combat, std::string_view prefix) {
    int live = 0;
    for (auto* system : combat.Object().GetComponentsInChildren<particles::ParticleSystem>(true))
      if (system->GetGameObject().Name().starts_with(prefix)) live += system->ParticleCount();
    return live;
  };
  int hits = 0, seen = 0, flashed = 0, glowing = 0, dust = 0;
  engine::Ref<engine::GameObject> struck;
  for (const auto& receiver : duel.combatB->Receivers())
    receiver->OnDamageReceived().Subscribe([&, part = receiver.Get()](float) {
      ++hits;
      struck = part->GetGameObject();
    });
  for (int step = 0; step < 240 * 50 && Health(*duel.a) > 0.0f && Health(*duel.b) > 0.0f; ++step) {
    const int before = systems(*duel.combatB, "Flesh");
    const int hitsBefore = hits;
    Step(1);
    if (hits > hitsBefore) {
      seen += systems(*duel.combatB, "Flesh") > before;
      if (auto* flash = struck ? struck->GetComponent<vfx::HitFlash>() : nullptr) flashed += flash->Intensity() > 0.0f;
    }
    for (auto* glow : duel.combatA->Object().GetComponentsInChildren<vfx::ChargeGlow>(true)) glowing += glow->IsShown();
  }
  ASSERT_GT(hits, 0);
  EXPECT_EQ(seen, hits) << "every hit bursts";
  EXPECT_EQ(flashed, hits) << "every hit flashes its part";
  EXPECT_GT(glowing, 0) << "a charged blade glows";
  FighterCombat& fallen = Health(*duel.a) <= 0.0f ? *duel.combatA : *duel.combatB;
  for (int step = 0; step < 150; ++step) {
    Step(1);
    dust = std::max(dust, systems(fallen, "Fall Dust"));
  }
  EXPECT_GT(dust, 0) << "the fall raises dust";
}

// Blades that meet are heard and seen: a blade of the other side striking a hand's blade hard
// starts that hand's clash sound, and on the player's side throws sparks there.
TEST_P(FighterBladesTest, BladesThatMeetClashAndSpark) {
  Pair duel = Duel(GetParam().rebuilt);
  // Both stand still, so the flung blade finds its mark.
  for (FighterCombat* combat : {duel.combatA, duel.combatB})
    for (auto* requester : {combat->FightRequester(), combat->LocomotionRequester()}) requester->SetEnabled(false);
  // What the assets manager would load: a clip on each clash source, its mediator on.
  const auto clip = sound::AudioClip::FromSamples("clash", std::vector<std::int16_t>(4410, 2000), 1, 44100);
  for (scenes::Fighter* f : {duel.a, duel.b})
    for (Hand hand : {Hand::Left, Hand::Right}) {
      GameObject& weapon = *f->Mount(hand).weaponObject.Get();
      auto sources = weapon.GetComponentsInChildren<sound::AudioSource>(true);
      ASSERT_EQ(sources.size(), 1u) << "one clash sound per hand";
      sources.front()->SetClip(clip);
      for (auto* mediator : weapon.GetComponentsInChildren<audio::AudioMediator>(true)) mediator->SetEnabled(true);
    }
  Step(1);
  for (scenes::Fighter* f : {duel.a, duel.b})
    for (Hand hand : {Hand::Left, Hand::Right}) {
      SCOPED_TRACE(std::string(f->GetGameObject().Name()) + (hand == Hand::Left ? " left" : " right"));
      GameObject& weapon = *f->Mount(hand).weaponObject.Get();
      int sparks = 0;
      auto sparkCount = [&] {
        int live = 0;
        for (auto* system : weapon.GetComponentsInChildren<particles::ParticleSystem>(true))
          if (system->GetGameObject().Name().starts_with("Metal Sparks")) live += system->ParticleCount();
        return live;
      };
      // A blade of the other side flung at this one's middle, held as a fighter holds one: a
      // body of that side's body layer carrying the swept blade on its weapon layer.
      const physics::Collider& blade = *f->Mount(hand).blade.Get();
      const Transform& place = blade.GetTransform();
      const Vec3 middle = place.Position() + place.Rotation() * blade.Def().center;
      const Vec3 across = place.Rotation() * Vec3(1.0f, 0.0f, 0.0f);  // off the blade's flat
      const FighterSide side = f->Side() == FighterSide::Player ? FighterSide::Opponent : FighterSide::Player;
      GameObject& other = Create("Other Hand");
      other.SetLayer(BodyLayer(side));
      other.GetTransform().SetPositionAndRotation(middle + 0.3f * across, place.Rotation());
      auto& body = other.AddComponent<physics::Rigidbody>(physics::RigidbodyDef{.mass = 1.0f, .useGravity = false});
      other.AddComponent<physics::Collider>(physics::ColliderDef{.type = physics::ShapeType::Sphere, .radius = 0.02f});
      GameObject& otherBlade = scene->CreateGameObject("Other Blade", &other.GetTransform());
      otherBlade.SetLayer(WeaponLayer(side));
      otherBlade.AddComponent<physics::Rigidbody>(physics::RigidbodyDef{.mass = 0.5f, .attachToParent = true});
      otherBlade.AddComponent<physics::Collider>(physics::ColliderDef{
          .type = physics::ShapeType::Box, .halfExtents = {0.01f, 0.1f, 0.3f}, .center = {0.0f, 0.0f, 0.0f}, .sweep = true});
      const std::uint64_t startedBefore = sound::AudioSource::StartedCount();
      Step(1);  // in the world, still
      body.SetVelocity(-5.0f * across);
      for (int step = 0; step < 10; ++step) {
        Step(1);
        sparks = std::max(sparks, sparkCount());
      }
      EXPECT_GE(sound::AudioSource::StartedCount() - startedBefore, 1u) << "the clash";
      EXPECT_EQ(sparks > 0, f->Side() == FighterSide::Player) << "sparks, thrown by the player's side";
      Destroy(other);
      Step(1);
    }
}

TEST_F(FighterCombatTest, WiresEveryPartTheTuningNames) {
  Pair duel = Duel();
  const CombatConfig& config = fighterTemplate->config.combat;
  std::size_t bones = 0;
  for (const BodyPartConfig& part : config.bodyParts) bones += part.bones.size();
  ASSERT_EQ(duel.combatB->Receivers().size(), bones);
  for (const auto& receiver : duel.combatB->Receivers()) {
    // Each receiver sits on a bone body of its own fighter's layer.
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->GetGameObject().Layer(), GameLayers::OpponentBody);
    EXPECT_TRUE(receiver->GetGameObject().GetComponent<physics::Rigidbody>());
  }
  // An agent-driven fighter's blades are charged by what its attack clips write.
  for (Hand hand : {Hand::Left, Hand::Right})
    EXPECT_TRUE(dynamic_cast<combat::AnimationDirectionProvider*>(duel.combatB->SwingDirection(hand)));
  // Its difficulty follows its attributes: aggression paces the swings, activity the steps.
  auto* body = duel.b->GetBody();
  body->GetAttribute<attributes::CharacteristicsTag, attributes::AiAggressionAttribute>()->SetValue(10);
  body->GetAttribute<attributes::CharacteristicsTag, attributes::AiActivityAttribute>()->SetValue(12);
  EXPECT_EQ(duel.combatB->FightRequester()->DecisionPeriod(), 10);
  EXPECT_EQ(duel.combatB->LocomotionRequester()->DecisionPeriod(), 12);
  // A blade put in later is armed too.
  FighterBuilder::EquipWeapon(*duel.b, Hand::Left, fighterTemplate->config.weapon);
  Step(1);
  ASSERT_TRUE(duel.b->Mount(Hand::Left).damageProvider);
  EXPECT_EQ(duel.b->Mount(Hand::Left).damageProvider->GetGameObject().Layer(), GameLayers::OpponentWeapon);
}

// Every authored variant of a fighter's sounds is among its players' keys (Hurt1 and Hurt2, ...),
// and every sound of the fighter comes from where it stands.
TEST_F(FighterCombatTest, EveryAuthoredVariantIsPlayedAndTheSoundsArePlaced) {
  Pair duel = Duel();
  auto config = json::ContentLoader(ContentRoot).Load<audio::AudioConfig>("audio.json");
  ASSERT_TRUE(config.Ok()) << config.ErrorMessage();
  auto family = [](const std::string& key) { return key.substr(0, key.find_last_not_of("0123456789") + 1); };
  std::set<std::string> used, families;
  for (const auto& player : duel.combatA->Sounds()) {
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->Source()->Spatial()) << player->GetGameObject().Name();
    EXPECT_GE(player->Source()->MinDistance(), 4.0f) << "full volume at the camera's distance";
    used.insert(player->Key());
    used.insert(player->VariantKeys().begin(), player->VariantKeys().end());
  }
  for (const auto& key : used) families.insert(family(key));
  int variants = 0;
  for (const auto& [key, data] : config.Value().AudioDatas())
    if (dynamic_cast<audio::SingleAudioData*>(data.get()) && families.count(family(key))) {
      ++variants;
      EXPECT_TRUE(used.count(key)) << key << " is authored but never played";
    }
  EXPECT_GE(variants, 8);
}

}  // namespace
}  // namespace ragduel::testing
