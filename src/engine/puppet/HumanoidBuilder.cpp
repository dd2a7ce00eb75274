/*
 * Turns a checked bone list into scene objects and the Puppet that drives them. One pass over the
 * bones works out each joint's world position from its parent's and creates the object there. The
 * bodies, collected in bone order, then go to the Puppet, and the hit relays come last because
 * they need it.
 */
#include "engine/puppet/HumanoidBuilder.h"

#include "engine/core/Scene.h"
#include "engine/puppet/MuscleHitRelay.h"

namespace ragduel::engine::puppet {

using namespace physics;

Result<Puppet*> HumanoidBuilder::Build(GameObject& character, const HumanoidDef& def, std::string_view source) {
  // Checked before anything is created, so a bad definition leaves the scene untouched and the
  // parent lookup below always finds an earlier bone's joint.
  if (Status valid = Validate(def, source); !valid) return valid.GetError();
  Scene& scene = character.GetScene();
  const Transform& root = character.GetTransform();
  std::vector<Vec3> joints;
  std::vector<Rigidbody*> bodies;
  for (const BoneDef& bone : def.bones) {
    const Vec3 parentJoint = bone.parent < 0 ? root.Position() : joints[static_cast<std::size_t>(bone.parent)];
    // Offsets turn with the root alone, since bones have no rotation of their own in the bind
    // pose.
    joints.push_back(parentJoint + root.Rotation() * bone.offset);
    GameObject& object = scene.CreateGameObject(character.Name() + "/" + bone.name);
    object.SetLayer(def.layer);
    object.GetTransform().SetPositionAndRotation(joints.back(), root.Rotation());
    object.AddComponent<Collider>(ColliderDef{.type = bone.shape,
                                              .halfExtents = bone.halfExtents,
                                              .radius = bone.radius,
                                              .height = bone.height,
                                              .center = bone.center});
    bodies.push_back(&object.AddComponent<Rigidbody>(RigidbodyDef{.mass = bone.mass,
                                                                  .continuousCollision = bone.continuousCollision,
                                                                  .linearDamping = def.linearDamping,
                                                                  .angularDamping = def.angularDamping}));
  }
  Puppet& puppet = character.AddComponent<Puppet>(def, bodies);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    bodies[i]->GetGameObject().AddComponent<MuscleHitRelay>(puppet, static_cast<int>(i));
  return &puppet;
}

}  // namespace ragduel::engine::puppet
