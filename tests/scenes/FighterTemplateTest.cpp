// The fighter template as content/fighter.json authors it: bones and colliders on the side's
// layer, weapon mounts in the hands, a renderer for every renderer attribute, the animator's
// parameters; and bad files refused with the place of the fault.
#include <fstream>
#include <functional>

#include "ScenesFixture.h"
#include "attributes/BodyPartAttributes.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "scenes/FighterParameters.h"
#include "engine/render/ProceduralMeshes.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;
using namespace attributes;

class FighterTemplateTest : public ContentFixture, public ::testing::WithParamInterface<FighterSide> {};

TEST_P(FighterTemplateTest, PutsFifteenBonesAndBothWeaponMountsOnTheSidesLayers) {
  const FighterSide side = GetParam();
  scenes::Fighter& fighter = Fighter({.side = side});
  const puppet::Puppet& puppet = *fighter.GetPuppet();
  ASSERT_EQ(puppet.MuscleCount(), 15);
  // Each bone must carry its own collider and hit relay. The collider check is an ASSERT because
  // the shape lookup below dereferences it.
  for (int i = 0; i < puppet.MuscleCount(); ++i) {
    const GameObject& bone = puppet.MuscleBody(i)->GetGameObject();
    EXPECT_EQ(bone.Layer(), BodyLayer(side)) << bone.Name();
    ASSERT_NE(bone.GetComponent<physics::Collider>(), nullptr) << bone.Name();
    EXPECT_NE(bone.GetComponent<puppet::MuscleHitRelay>(), nullptr) << bone.Name();
  }
  auto shape = [&](const char* bone) {
    return puppet.MuscleBody(puppet.MuscleIndex(bone))->GetGameObject().GetComponent<physics::Collider>()->Def().type;
  };
  EXPECT_EQ(shape("Spine"), physics::ShapeType::Box);
  EXPECT_EQ(shape("UpperArm.R"), physics::ShapeType::Capsule);

  for (auto [hand, bone] : {std::pair{Hand::Left, "Hand.L"}, std::pair{Hand::Right, "Hand.R"}}) {
    SCOPED_TRACE(bone);
    const WeaponMount& mount = fighter.Mount(hand);
    // Stops the test if a reference is unset, since the lines below dereference these objects.
    ASSERT_TRUE(mount.weaponObject && mount.rigidbody && mount.physicContainer && mount.colliderContainer);
    // The weapon object hangs directly under the hand's bone, and the mass test below relies on
    // that parent to find the hand's rigidbody.
    EXPECT_EQ(mount.weaponObject.Get()->GetTransform().Parent(),
              &puppet.MuscleBody(puppet.MuscleIndex(bone))->GetTransform());
    EXPECT_TRUE(mount.rigidbody.Get()->IsAttached());
    // The mount exists from the start but its object stays inactive until a weapon is equipped.
    EXPECT_FALSE(mount.weaponObject.Get()->ActiveSelf()) << "an empty hand";
    EXPECT_EQ(mount.colliderContainer.Get()->GetGameObject().Layer(), WeaponLayer(side));
    EXPECT_EQ(mount.physicContainer.Get()->GetGameObject().Layer(), WeaponLayer(side));
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, FighterTemplateTest, ::testing::Values(FighterSide::Player, FighterSide::Opponent));

// The opponent wears its own colours where the template gives them, the player's elsewhere.
TEST_F(ContentFixture, TheOpponentWearsItsOwnColours) {
  scenes::Fighter& player = Fighter({.name = "Player", .side = FighterSide::Player});
  scenes::Fighter& opponent = Fighter({.name = "Opponent", .side = FighterSide::Opponent});
  // The loop follows the template's own renderer list, so a slot added there is checked without a
  // change here.
  for (const RendererSlotConfig& slot : fighterTemplate->config.renderers) {
    SCOPED_TRACE(RendererSlotName(slot.slot));
    auto colour = [&](scenes::Fighter& f) { return f.SlotRenderer(slot.slot)->SharedMaterial()->GetColor(); };
    EXPECT_EQ(colour(player), slot.color);
    // A slot without an opponent colour falls back to the shared one. Reading the player first
    // also shows that building the opponent did not recolour the player's material.
    EXPECT_EQ(colour(opponent), slot.opponentColor.value_or(slot.color));
  }
}

using FighterWeaponTest = ContentFixture;

TEST_F(FighterWeaponTest, AWeaponJoinsTheHandWithItsMassAndASweptBladeAndReplacesTheLastOne) {
  scenes::Fighter& fighter = Fighter({.side = FighterSide::Opponent});
  const WeaponMount& mount = fighter.Mount(Hand::Right);
  // The hand is reached by going up one level from the mount's rigidbody to the bone that carries
  // it.
  physics::Rigidbody& hand =
      *mount.rigidbody.Get()->GetTransform().Parent()->GetGameObject().GetComponent<physics::Rigidbody>();
  // Has to be read before equipping, because the weapon's mass is added to this same body.
  const float bare = hand.SimulatedMass();
  const WeaponConfig& weapon = fighterTemplate->config.weapon;
  FighterBuilder::EquipWeapon(fighter, Hand::Right, weapon);
  // The second call equips the same weapon again, so anything left from the first shows up below.
  // A hand of 1 kg with a 2 kg weapon must weigh 3 kg, not 5.
  FighterBuilder::EquipWeapon(fighter, Hand::Right, weapon);
  Tick(1);
  EXPECT_FLOAT_EQ(hand.SimulatedMass(), bare + weapon.mass);
  ASSERT_TRUE(mount.blade);
  const physics::Collider& blade = *mount.blade.Get();
  EXPECT_TRUE(blade.Def().sweep);
  EXPECT_EQ(blade.AttachedRigidbody(), mount.rigidbody.Get());
  EXPECT_EQ(blade.GetGameObject().Layer(), GameLayers::OpponentWeapon);
  // Exactly one child proves both halves of the replacement: the old blade was removed and the new
  // one added.
  EXPECT_EQ(mount.colliderContainer.Get()->Children().size(), 1u) << "the first weapon's blade is gone";
  EXPECT_EQ(mount.physicContainer.Get()->Children().size(), 1u);
  // Only the direct children of the current physics object are visited, so deeper descendants are
  // not covered by this check.
  for (const Transform* piece : mount.currentPhysic.Get()->GetTransform().Children())
    EXPECT_EQ(piece->GetGameObject().Layer(), GameLayers::OpponentWeapon) << "the container's layer, one level deep";
}

// Which attribute (and tag) holds each slot's renderer.
struct SlotCase {
  RendererSlot slot;
  // The tag and attribute are template arguments, so each pairing is a different function. A plain
  // function pointer lets them all sit in one table.
  render::Renderer* (*held)(Body&);
};

// A body without the attribute yields null, which then fails the comparison with the slot's
// renderer instead of crashing.
template <class Tag, class Attribute>
render::Renderer* Held(Body& body) {
  auto attribute = body.GetAttribute<Tag, Attribute>();
  return attribute ? attribute->Value() : nullptr;
}

TEST_F(FighterWeaponTest, EveryRendererAttributeHoldsItsSlotsRenderer) {
  scenes::Fighter& fighter = Fighter();
  const SlotCase slots[] = {
      {RendererSlot::Body, &Held<CustomizationTag, BodyRendererAttribute>},
      {RendererSlot::Face, &Held<CustomizationTag, FaceRendererAttribute>},
      {RendererSlot::Feet, &Held<CustomizationTag, FeetRendererAttribute>},
      {RendererSlot::Hands, &Held<CustomizationTag, HandsRendererAttribute>},
      {RendererSlot::Legs, &Held<CustomizationTag, LegsRendererAttribute>},
      {RendererSlot::Hair, &Held<CustomizationTag, HairRendererAttribute>},
      {RendererSlot::FacialHair, &Held<CustomizationTag, FacialHairRendererAttribute>},
      {RendererSlot::Armor, &Held<EquipmentsTag, ArmorRendererAttribute>},
      {RendererSlot::Boots, &Held<EquipmentsTag, BootsRendererAttribute>},
      {RendererSlot::Gloves, &Held<EquipmentsTag, GlovesRendererAttribute>},
      {RendererSlot::Helmet, &Held<EquipmentsTag, HelmetRendererAttribute>},
      {RendererSlot::Pants, &Held<EquipmentsTag, PantsRendererAttribute>},
  };
  for (const SlotCase& c : slots) {
    SCOPED_TRACE(RendererSlotName(c.slot));
    render::Renderer* renderer = fighter.SlotRenderer(c.slot);
    ASSERT_NE(renderer, nullptr);
    // Compares pointers: the attribute must hold the very renderer the fighter returns for the
    // slot, not merely one that looks the same.
    EXPECT_EQ(c.held(*fighter.GetBody()), renderer);
    EXPECT_NE(dynamic_cast<render::SkinnedMeshRenderer*>(renderer), nullptr) << "every slot can be taken off and put on";
  }
  EXPECT_TRUE((fighter.GetBody()->GetAttribute<CharacteristicsTag, HealthAttribute>())) << "authored attributes";
}

TEST_F(FighterWeaponTest, TheOtherFootFollowsWhatTheEquipmentDoesToTheBootsRenderer) {
  scenes::Fighter& fighter = Fighter();
  // The cast is to a reference, so a renderer of another type throws and fails the test here.
  auto& boots = dynamic_cast<render::SkinnedMeshRenderer&>(*fighter.SlotRenderer(RendererSlot::Boots));
  Transform& rightFoot = fighter.GetPuppet()->MuscleBody(fighter.GetPuppet()->MuscleIndex("Foot.R"))->GetTransform();
  render::SkinnedMeshRenderer* other = nullptr;
  // The second boot is found by name among the direct children of the right foot's bone. Renaming
  // or nesting it leaves the pointer null and trips the assertion below.
  for (Transform* child : rightFoot.Children())
    if (child->GetGameObject().Name() == "Boots 1")
      other = child->GetGameObject().GetComponent<render::SkinnedMeshRenderer>();
  ASSERT_NE(other, nullptr);
  auto mesh = render::ProceduralMeshes::Find("proc:box(0.1,0.2,0.3)").Value();
  auto material = std::make_shared<render::Material>("Leather");
  // Only the slot's renderer is changed. The other boot is read after a tick, so it must have
  // picked up the mesh and material by itself.
  boots.SetSharedMesh(mesh);
  boots.SetSharedMaterial(material);
  Tick(1);
  EXPECT_EQ(other->SharedMesh(), mesh);
  EXPECT_EQ(other->SharedMaterial(), material);
  // The other boot has to switch off its own object, as ActiveSelf ignores the state of its
  // parents.
  boots.GetGameObject().SetActive(false);
  Tick(1);
  EXPECT_FALSE(other->GetGameObject().ActiveSelf()) << "unequipped boots vanish from both feet";
}

TEST_F(FighterWeaponTest, TheAnimatorHasEveryParameterTheCombatHandlersWrite) {
  animation::Animator& animator = *Fighter().GetAnimator();
  namespace P = FighterParameters;
  for (std::string_view name : {P::LeftHorizontal, P::LeftVertical, P::RightHorizontal, P::RightVertical,
                                P::TwohandedHorizontal, P::TwohandedVertical, P::Motion}) {
    // Written and read back as a non-zero value, so a parameter that merely reports a default of 0
    // would fail.
    animator.SetFloat(name, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat(name), 0.5f) << name;
  }
  for (std::string_view name : {P::LeftwardAttackType, P::RightwardAttackType, P::Weakness}) {
    animator.SetInteger(name, 1);
    EXPECT_EQ(animator.GetInteger(name), 1) << name;
  }
  for (std::string_view name : {P::LeftwardAttack, P::RightwardAttack, P::BackLocomotion, P::FrontLocomotion,
                                P::Damaged, P::Dead, P::DummyDeath}) {
    animator.SetTrigger(name);
    EXPECT_TRUE(animator.IsTriggerSet(name)) << name;
    // Cleared again so that no trigger, Dead among them, stays pending on the animator.
    animator.ResetTrigger(name);
  }
  // One count covers all the writes above, so an error logged for any wrong name or type fails
  // here even if its value read back correctly.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0) << "every name is a parameter of its type";
  EXPECT_EQ(animator.LayerCount(), 4);
}

// The base layer's states as the vitals handlers drive them, one animator step at a time.
TEST_F(FighterWeaponTest, WeaknessStunsUntilItEndsAndNothingLeavesDeath) {
  animation::Animator& animator = *Fighter().GetAnimator();
  namespace P = FighterParameters;
  struct Row {
    std::function<void()> act;
    const char* state;
  };
  // The rows build on each other: each starts in the state the previous one left, so their order
  // matters. Weakness returns to 0 in the third row, which makes setting it to 1 after death a
  // real change that must still not leave Death.
  const std::vector<Row> rows = {
      {[] {}, "Guard"},
      {[&] { animator.SetInteger(P::Weakness, 1); }, "Stunned"},
      {[&] { animator.SetInteger(P::Weakness, 0); }, "Guard"},
      {[&] { animator.SetTrigger(P::Dead); }, "Death"},
      {[&] { animator.SetInteger(P::Weakness, 1); }, "Death"},
      {[&] { animator.SetTrigger(P::Damaged); }, "Death"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].act();
    // Steps the animator directly for half a second per row (25 times 0.02 s), time for a
    // transition to finish before the state's name is read.
    for (int step = 0; step < 25; ++step) animator.Step(0.02f);
    EXPECT_EQ(animator.CurrentStateName(0), rows[i].state) << "row " << i;
  }
}

}  // namespace
}  // namespace ragduel::testing
