#pragma once
// Fighter: the component on a fighter's object that names the parts of its template, so the
// equipment, customization and combat handlers (and tests) reach them without searching.
//   puppet, animator, body     on the fighter's object
//   weapon mounts              one per hand, on the hand bone (see WeaponMount)
//   renderers                  one per renderer slot, also held by the slot's renderer attribute
//   weapon damage        once armed for combat (FighterCombat): each blade gets a DamageProvider
//                        charged by its hand's swing direction
// Everything is held by Ref: a part destroyed on its own reads as none.
#include <array>
#include <memory>
#include <optional>

#include "attributes/Body.h"
#include "scenes/FighterConfig.h"
#include "combat/DamageProvider.h"
#include "combat/IDirectionProvider.h"
#include "combat/InterfaceRef.h"
#include "scenes/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/PuppetKit.h"
#include "engine/render/Renderer.h"

namespace ragduel::scenes {

using engine::Quat;
using engine::Vec3;

// A hand's weapon: `weaponObject` is a child of the hand bone carrying the weapon's own rigid body
// (attached to the hand's compound: its mass moves with the hand, and equipment changes it); the
// weapon's physical object (what is seen) is created under `physicContainer`, its collider object
// (the blade) under `colliderContainer`. Both containers are on the owner's weapon layer. An empty
// hand's weapon object is inactive, so its body weighs nothing in the hand.
struct WeaponMount {
  engine::Ref<engine::GameObject> weaponObject;
  engine::Ref<engine::physics::Rigidbody> rigidbody;
  engine::Ref<engine::Transform> physicContainer;
  engine::Ref<engine::Transform> colliderContainer;
  engine::Ref<engine::GameObject> currentPhysic;    // the weapon's physical object, when equipped
  engine::Ref<engine::GameObject> currentCollider;  // the weapon's collider object, when equipped
  engine::Ref<engine::physics::Collider> blade;
  engine::Ref<combat::DamageProvider> damageProvider;  // on the blade, once armed
  // Right hand, two-handed weapon: the left hand joined to its second grip.
  std::unique_ptr<engine::physics::Joint> grip;
  float tipDistance = 0.0f;  // metres from the grip to the tip along the mount's +Z
  // The held weapon's damage at full strength, set by the equipment; none: the fighter's armed
  // default. Every DamageProvider the hand's blade gets (each rebuild, each arming) takes it.
  std::optional<float> maxDamage;
};

class Fighter : public engine::Component {
 public:
  explicit Fighter(FighterSide side) : _side(side) {}

  FighterSide Side() const { return _side; }
  engine::puppet::Puppet* GetPuppet() const { return _puppet.Get(); }
  engine::animation::Animator* GetAnimator() const { return _animator.Get(); }
  attributes::Body* GetBody() const { return _body.Get(); }
  WeaponMount& Mount(Hand hand) { return _mounts[static_cast<std::size_t>(hand)]; }
  const WeaponMount& Mount(Hand hand) const { return _mounts[static_cast<std::size_t>(hand)]; }
  engine::render::Renderer* SlotRenderer(RendererSlot slot) const {
    return _renderers[static_cast<std::size_t>(slot)].Get();
  }
  // World position of a held blade's tip; the grip when the hand is empty.
  Vec3 BladeTip(Hand hand) const;

  // What every blade of this fighter deals and what charges it: the hand's swing direction
  // (a component is held weakly) and the spark systems of its hits. Blades held now and later
  // get their DamageProvider from this.
  void ArmWeapons(const combat::DamageProviderDef& damage, std::array<combat::IDirectionProvider*, 2> swingDirections,
                  std::vector<engine::particles::ParticleSystem*> sparks);
  bool IsArmed() const { return _armed; }
  // Raised each time a hand's blade gets its DamageProvider: at arming, and at every rebuild of
  // an armed hand (a weapon switch), so what follows a blade can move to the new one.
  engine::Event<Hand>& OnBladeArmed() { return _bladeArmed; }

  // The end of a fight, one call each (the battle flow makes them when the fight is decided).
  // Victory: the fighter stands tall with its weapons raised (the animator's victory pose on
  // every layer, kept until the scene ends). Fall: the fighter goes limp, as at death, with a
  // shove away from `from` (where the winner stands), so it topples backwards rather than
  // folding where it stood; the base layer plays its death clip.
  void PlayVictory();
  void PlayFall(Vec3 from);

 private:
  friend class FighterBuilder;

  FighterSide _side;
  engine::Ref<engine::puppet::Puppet> _puppet;
  engine::Ref<engine::animation::Animator> _animator;
  engine::Ref<attributes::Body> _body;
  std::array<WeaponMount, 2> _mounts;
  std::array<engine::Ref<engine::render::Renderer>, RendererSlotCount> _renderers;
  bool _armed = false;
  combat::DamageProviderDef _weaponDamage;
  std::array<combat::InterfaceRef<combat::IDirectionProvider>, 2> _swingDirections;
  std::vector<engine::Ref<engine::particles::ParticleSystem>> _sparks;
  engine::Event<Hand> _bladeArmed;

  // Adds the hand's DamageProvider to its current blade (none when empty or not armed).
  void ArmBlade(Hand hand);
};

}  // namespace ragduel::scenes
