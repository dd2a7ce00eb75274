#pragma once
// FighterBuilder: composes a fighter from its template in a scene.
//   <name>               Fighter, Animator, AnimatorPoseSource, Puppet, Body (with its Brain),
//                        MirroredRenderers; the animated root, feet on the ground, facing +Z
//   <name>/<bone>        one scene root per bone (the puppet's), on the side's body layer, with
//                        the renderer parts of the slots and, on the hands, the weapon mounts
// The Animator is added before the Puppet, so each physics step animates first and the puppet
// then samples the fresh pose. The brain's attributes are read anew from the template for every
// fighter; the renderer attributes (customization: body parts; equipment: garments) are added
// with the built renderers.
#include <memory>
#include <string>

#include "scenes/Fighter.h"
#include "scenes/FighterTemplate.h"
#include "engine/core/Scene.h"

namespace ragduel::scenes {

using engine::Quat;
using engine::Vec3;

struct FighterSpawn {
  std::string name = "Fighter";
  FighterSide side = FighterSide::Player;
  Vec3 position{0.0f};
  Quat rotation = engine::IdentityQuat();
};

class FighterBuilder {
 public:
  static engine::Result<Fighter*> Build(engine::Scene& scene, const FighterTemplate& fighterTemplate,
                                        const FighterSpawn& spawn);
  // Puts a weapon into a hand: its physical object and its collider object under the mount's
  // containers (the objects and their direct children take the container's layer), its mass on
  // the mount's body, the weapon object active. An earlier weapon of that hand is destroyed first.
  // A two-handed weapon in the right hand also joins the left hand's grip to the weapon's second
  // grip (a ball joint between the hand bones, free to turn, the joined bodies not colliding), so
  // the left hand holds the weapon wherever it goes.
  static void EquipWeapon(Fighter& fighter, Hand hand, const WeaponConfig& weapon);
  // A weapon's visible model (its meshes) under `parent`, and its blade (the swept box collider),
  // each on the parent's layer with its direct children.
  static engine::GameObject& BuildWeaponVisual(engine::Scene& scene, engine::Transform& parent,
                                               const WeaponConfig& weapon);
  static engine::GameObject& BuildBlade(engine::Scene& scene, engine::Transform& parent, const WeaponConfig& weapon);
  // Empties a hand: its weapon's objects are destroyed (at the end of the frame; the mount forgets
  // them at once), its grip joint removed at once and the weapon object switched off.
  static void UnequipWeapon(Fighter& fighter, Hand hand);
};

}  // namespace ragduel::scenes
