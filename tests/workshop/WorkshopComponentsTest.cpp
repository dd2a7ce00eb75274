// The workshop's small components: the scripted attacker and mover and how they stop, the animation
// set by weapon (and that the ids it reads are the catalogue's), the grouped hit sound's window,
// the attribute copier and the scene loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "attributes/Body.h"
#include "attributes/Brain.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/Tags.h"
#include "combat/CombatFixture.h"
#include "combat/DamageReceiver.h"
#include "support/Fixtures.h"
#include "workshop/Attacker.h"
#include "workshop/AttributesMigrater.h"
#include "workshop/DamageReceiversGroupAudioPlayer.h"
#include "workshop/Loader.h"
#include "workshop/MotionController.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using workshop::WeaponClass;

// Stands in for the fighter's locomotion. It writes one letter for each step asked of it, so a
// test can compare both the number and the order of the steps.
class StepsRecorder : public Component, public combat::ILocomotionSteps {
 public:
  void MoveBack() override { steps += 'B'; }
  void MoveFront() override { steps += 'F'; }
  std::string steps;
};

using WorkshopScriptTest = CombatFixture;

// Waits of exactly 1 s: an attack (or a step choice) at every whole second.
TEST_F(WorkshopScriptTest, TheAttackerStrikesAfterEachWaitAndItsLastWaitStillStrikesOnceWhenDisabled) {
  using animation::AnimatorParameterType;
  // Declares the right hand's parameters alone, the ones this test reads.
  auto& animator = MakeAnimator(
      {{"RightwardAttack", AnimatorParameterType::Trigger}, {"RightwardAttackType", AnimatorParameterType::Int}});
  int attacks = 0;
  std::set<int> types;
  // Equal bounds take the randomness out of the wait, so the number of attacks follows from the
  // number of frames.
  auto& attacker = Create("Attacker")
                       .AddComponent<workshop::Attacker>(workshop::AttackerDef{
                           .animator = &animator, .minDelay = 1.0f, .maxDealy = 1.0f, .attacksCount = 3});
  // Has to run after every tick. The trigger stays set until it is reset, so a skipped frame could
  // merge two attacks into one, and a missing reset would count one attack on every following
  // frame.
  auto count = [&] {
    if (animator.IsTriggerSet("RightwardAttack")) {
      ++attacks;
      types.insert(animator.GetInteger("RightwardAttackType"));
      animator.ResetTrigger("RightwardAttack");
    }
  };
  // Five seconds at 60 frames each, with two spare frames so the fifth wait is sure to have run
  // out.
  for (int frame = 0; frame < 60 * 5 + 2; ++frame) {
    Tick();
    count();
  }
  EXPECT_EQ(attacks, 5);
  // The type is random, so only its range is checked: `attacksCount` is an exclusive upper bound,
  // and 3 allows 0, 1 and 2.
  for (int type : types) EXPECT_TRUE(type >= 0 && type < 3) << type;

  // Off mid-wait: the pending attack comes, then no more; on again during that wait: one loop only.
  Tick(30);
  // Three switches within a single wait. If enabling started a second loop beside the one still
  // waiting, more than one pending attack would arrive below.
  attacker.SetEnabled(false);
  attacker.SetEnabled(true);
  attacker.SetEnabled(false);
  attacks = 0;
  // Three seconds is far more than the half second left of the wait, so an attacker that went on
  // striking would be caught by the count of one.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    Tick();
    count();
  }
  EXPECT_EQ(attacks, 1);
  attacker.SetEnabled(true);
  attacks = 0;
  // Two seconds give two attacks from one loop; a leftover second loop would make it four.
  for (int frame = 0; frame < 60 * 2 + 2; ++frame) {
    Tick();
    count();
  }
  EXPECT_EQ(attacks, 2);
}

TEST_F(WorkshopScriptTest, TheMoverChoosesNothingBackOrFrontAfterEachWait) {
  auto& steps = Create("Steps").AddComponent<StepsRecorder>();
  // As with the attacker, equal bounds fix the wait, here at half a second. Only the choice itself
  // remains random.
  auto& mover = Create("Mover").AddComponent<workshop::Mover>(
      workshop::MoverDef{.locomotionHandler = &steps, .minDelay = 0.5f, .maxDealy = 0.5f});
  Tick(60 * 30 + 2);  // 60 choices
  EXPECT_TRUE(mover.IsMoving());
  const auto backs = std::count(steps.steps.begin(), steps.steps.end(), 'B');
  const auto fronts = std::count(steps.steps.begin(), steps.steps.end(), 'F');
  EXPECT_EQ(backs + fronts, static_cast<long>(steps.steps.size()));
  // Loose bounds, because the choices are random. They show that both directions occur without
  // demanding a particular share.
  EXPECT_GT(backs, 5);
  EXPECT_GT(fronts, 5);
  EXPECT_LT(backs + fronts, 60);  // some waits chose nothing
  mover.SetEnabled(false);
  // One second is longer than the half-second wait, so a step still pending when the mover was
  // disabled can land before the text is sampled.
  Tick(60);
  const std::string stopped = steps.steps;
  // Two more seconds cover four waits, in which a mover still running would very likely have added
  // a step.
  Tick(120);
  EXPECT_EQ(steps.steps, stopped);
}

// The item ids held in the left and right hands, and the animation set they should lead to.
struct MotionCase {
  const char* left;
  const char* right;
  WeaponClass set;
};

TEST(WorkshopMotionTest, TheSetFollowsTheHeldIds) {
  // The left hand is looked at first: a shield there wins over a sword on the right, and a dagger
  // there keeps the one-handed set even beside a spear. The number at the end of an id does not
  // matter. "sword_two_handed_02" and "sword_02" begin alike, so the two-handed name has to be
  // told apart from the plain sword.
  const std::vector<MotionCase> cases{
      {"", "", WeaponClass::Onehanded},
      {"sword_01", "", WeaponClass::Onehanded},
      {"shield_02", "sword_01", WeaponClass::Shield},
      {"dagger_01", "spear_01", WeaponClass::Onehanded},  // a left weapon decides before the right
      {"", "spear_03", WeaponClass::Spear},
      {"", "sword_two_handed_02", WeaponClass::TwohandedSword},
      {"", "sword_02", WeaponClass::Onehanded},
      {"", "axe_01", WeaponClass::Onehanded},
  };
  for (const MotionCase& c : cases)
    EXPECT_EQ(workshop::MotionController::Choose(c.left, c.right), c.set) << c.left << " | " << c.right;
}

class WorkshopMotionFixture : public AppFixture {};

TEST_F(WorkshopMotionFixture, ItSetsTheAnimatorOnEnablingAndOnEverySlotChange) {
  GameObject& fighter = Create("Fighter");
  auto& body = fighter.AddComponent<attributes::Body>(std::make_unique<attributes::Brain>());
  auto left = std::make_shared<attributes::LeftWeaponAttribute>(std::string());
  auto right = std::make_shared<attributes::RightWeaponAttribute>(std::string("sword_01"));
  // Both slots are on the body before the controller is added, as it reads them as soon as it is
  // enabled.
  body.AddAttribute<attributes::EquipmentsTag>(nullptr, left);
  body.AddAttribute<attributes::EquipmentsTag>(nullptr, right);
  auto& animator = fighter.AddComponent<animation::Animator>();
  // One separate set per class, so the checks can compare addresses and tell exactly which one the
  // animator was given.
  std::map<WeaponClass, std::shared_ptr<animation::AnimationSet>> sets;
  for (WeaponClass c : {WeaponClass::Onehanded, WeaponClass::Shield, WeaponClass::TwohandedSword, WeaponClass::Spear})
    sets[c] = std::make_shared<animation::AnimationSet>(animation::AnimationSet{workshop::WeaponClassName(c), {}});
  auto& motion = fighter.AddComponent<workshop::MotionController>(
      workshop::MotionControllerDef{.attributable = &body,
                                    .animator = &animator,
                                    .onehanded = sets[WeaponClass::Onehanded],
                                    .shield = sets[WeaponClass::Shield],
                                    .twohandedSword = sets[WeaponClass::TwohandedSword],
                                    .spear = sets[WeaponClass::Spear]});
  // No tick has run, so the set was chosen while the component was being added.
  EXPECT_EQ(animator.CurrentAnimationSet(), sets[WeaponClass::Onehanded].get());
  // The slot's change alone has to reach the animator, again without a tick.
  right->SetValue("spear_02");
  EXPECT_EQ(animator.CurrentAnimationSet(), sets[WeaponClass::Spear].get());
  // The right hand still holds the spear, so this also shows the shield taking precedence.
  left->SetValue("shield_01");
  EXPECT_EQ(animator.CurrentAnimationSet(), sets[WeaponClass::Shield].get());
  motion.SetEnabled(false);
  left->SetValue("");
  EXPECT_EQ(animator.CurrentAnimationSet(), sets[WeaponClass::Shield].get());  // not followed while off
  motion.SetEnabled(true);
  // Enabling reads both slots anew instead of waiting for the next change. The left shield went
  // away while the controller was off and the right spear is still held, so the spear set returns.
  EXPECT_EQ(animator.CurrentAnimationSet(), sets[WeaponClass::Spear].get());
}

using WorkshopSoundTest = AppFixture;

TEST_F(WorkshopSoundTest, AGroupSoundsOncePerWindowWhicheverPartIsHit) {
  auto& chest = Create("Chest").AddComponent<combat::DamageReceiver>();
  auto& head = Create("Head").AddComponent<combat::DamageReceiver>();
  // The last argument is the window in seconds, shared by both receivers.
  auto& player = Create("Sound").AddComponent<workshop::DamageReceiversGroupAudioPlayer>(
      audio::AudioPlayerDef{}, std::vector<combat::DamageReceiver*>{&chest, &head}, 0.5f);
  chest.OnDamageReceived().Invoke(10.0f);
  EXPECT_FALSE(player.IsAvailable());
  Tick(15);
  head.OnDamageReceived().Invoke(10.0f);  // inside the window: silent, and the window is not restarted
  // Frames 15 and 17 make 32, about 0.53 s after the first hit and just past the 0.5 s window. Had
  // the second hit restarted it, only 0.28 s would have passed and the player would still be
  // unavailable.
  Tick(17);
  EXPECT_TRUE(player.IsAvailable());
  head.OnDamageReceived().Invoke(10.0f);
  EXPECT_FALSE(player.IsAvailable());
  // Lets the new window run out first. Otherwise the player would be unavailable from the hit
  // before, and the last check could not show that the disabled player ignored this one.
  Tick(32);
  player.SetEnabled(false);
  chest.OnDamageReceived().Invoke(10.0f);
  EXPECT_TRUE(player.IsAvailable());  // not followed while off
}

TEST_F(WorkshopSoundTest, TheMigraterCopiesEachSourcesListsToItsPair) {
  auto& from = Create("From").AddComponent<attributes::Body>(std::make_unique<attributes::Brain>());
  auto& to = Create("To").AddComponent<attributes::Body>(std::make_unique<attributes::Brain>());
  auto& untouched = Create("Untouched").AddComponent<attributes::Body>(std::make_unique<attributes::Brain>());
  // The source has a health of 40 and a weapon, while the target begins with a health of 100 and
  // no weapon. One migration thus covers both a class already present and a new one.
  auto health = std::make_shared<attributes::HealthAttribute>();
  health->SetValue(40.0f);
  from.AddAttribute<attributes::CharacteristicsTag>(nullptr, health);
  from.AddAttribute<attributes::EquipmentsTag>(
      nullptr, std::make_shared<attributes::RightWeaponAttribute>(std::string("axe_02")));
  auto existing = std::make_shared<attributes::HealthAttribute>();
  existing->SetValue(100.0f);
  to.AddAttribute<attributes::CharacteristicsTag>(nullptr, existing);
  // Sources and targets are paired by position. With one source and two targets, the second target
  // has no partner and must stay empty.
  auto& migrater =
      Create("Migrater")
          .AddComponent<workshop::AttributesMigrater>(std::vector<attributes::IAttributable*>{&from},
                                                      std::vector<attributes::IAttributable*>{&to, &untouched});
  migrater.Migrate();
  // A class already there takes the source's instance; a new one is added.
  EXPECT_FLOAT_EQ(existing->Value(), 40.0f);
  // Looked up through the target's body, since the test holds no pointer to an attribute that was
  // not there before.
  auto weapon = to.GetAttribute<attributes::EquipmentsTag, attributes::RightWeaponAttribute>();
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->Value(), "axe_02");
  EXPECT_TRUE(untouched.Attributes().Empty());
  // The source fills two lists, and each is logged once under its tag.
  EXPECT_EQ(log.Count(LogLevel::Info, "CharacteristicsTag"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "EquipmentsTag"), 1);
}

TEST_F(WorkshopSoundTest, TheLoaderReplacesTheScenesBeforeItsFirstFrame) {
  // The builder gives the scene one object and runs only when the scene is loaded, not on
  // registering.
  app->Scenes().Register("Next", [](Scene& next) { next.CreateGameObject("Next Object"); });
  Create("Loader").AddComponent<workshop::Loader>("Next");
  Tick(3);
  const auto loaded = app->Scenes().LoadedScenes();
  // Exactly one scene remains, so the load replaced the scene the loader itself lived in and did
  // not add to it.
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded.front()->Name(), "Next");
}

}  // namespace
}  // namespace ragduel::testing
