/*
 * Supplies a ready-made humanoid definition and checks definitions before a puppet is built from
 * them. The default body is a flat list in which a parent always precedes its children and is
 * referred to by index. Validate enforces that same order, because the code that walks the list
 * reads a parent's result while handling its child.
 */
#include "engine/puppet/HumanoidDef.h"

#include <set>
#include <string>

namespace ragduel::engine::puppet {

using physics::ShapeType;

namespace {

// The straight part is the length without the two round caps. An upper arm of length 0.3 and
// radius 0.05 gets a height of 0.2 and a centre at -0.15, so it reaches from 0 to -0.3, where the
// forearm's joint sits.
BoneDef Capsule(std::string name, int parent, Vec3 offset, float radius, float length, float mass, Vec3 lower,
                Vec3 upper, float strength) {
  // Hangs below its joint: the capsule spans from the joint to `length` down its Y axis.
  return {.name = std::move(name),
          .parent = parent,
          .offset = offset,
          .shape = ShapeType::Capsule,
          .radius = radius,
          .height = length - 2.0f * radius,
          .center = {0.0f, -length * 0.5f, 0.0f},
          .mass = mass,
          .lowerLimit = lower,
          .upperLimit = upper,
          .strength = strength};
}

// Unlike Capsule, the caller gives the centre, so a box may sit around its joint (pelvis), above
// it (chest) or below it (hand).
BoneDef Box(std::string name, int parent, Vec3 offset, Vec3 halfExtents, Vec3 center, float mass, Vec3 lower,
            Vec3 upper, float strength) {
  return {.name = std::move(name),
          .parent = parent,
          .offset = offset,
          .shape = ShapeType::Box,
          .halfExtents = halfExtents,
          .center = center,
          .mass = mass,
          .lowerLimit = lower,
          .upperLimit = upper,
          .strength = strength};
}

}  // namespace

// The order of the pushes fixes the indices: pelvis 0, chest 1, head 2, left arm 3 to 5, right arm
// 6 to 8, left leg 9 to 11, right leg 12 to 14.
HumanoidDef DefaultHumanoid() {
  HumanoidDef def;
  auto& b = def.bones;
  // Left is -X. Shapes keep a few centimetres apart in the bind pose: bones that are not
  // neighbours collide with each other.
  b.push_back(
      Box("Pelvis", -1, {0.0f, 1.0f, 0.0f}, {0.15f, 0.1f, 0.1f}, Vec3(0.0f), 10.0f, Vec3(0.0f), Vec3(0.0f), 0.0f));
  b.push_back(Box("Chest", 0, {0.0f, 0.1f, 0.0f}, {0.17f, 0.2f, 0.1f}, {0.0f, 0.2f, 0.0f}, 15.0f,
                  {-30.0f, -30.0f, -20.0f}, {45.0f, 30.0f, 20.0f}, 300.0f));
  BoneDef head{.name = "Head",
               .parent = 1,
               .offset = {0.0f, 0.45f, 0.0f},
               .shape = ShapeType::Sphere,
               .radius = 0.11f,
               .center = {0.0f, 0.12f, 0.0f},
               .mass = 5.0f,
               .lowerLimit = {-40.0f, -60.0f, -30.0f},
               .upperLimit = {40.0f, 60.0f, 30.0f},
               .strength = 70.0f};
  b.push_back(head);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    const int chest = 1;
    // Read before the push, so it is the index the upper arm is about to get; the forearm then
    // lands at upper + 1, which is the hand's parent.
    const int upper = static_cast<int>(b.size());
    b.push_back(Capsule(s + "UpperArm", chest, {0.25f * side, 0.38f, 0.0f}, 0.05f, 0.3f, 2.5f,
                        {-170.0f, -80.0f, -120.0f}, {80.0f, 80.0f, 120.0f}, 110.0f));
    b.push_back(Capsule(s + "Forearm", upper, {0.0f, -0.3f, 0.0f}, 0.045f, 0.28f, 1.5f, {-150.0f, -80.0f, -5.0f},
                        {0.0f, 80.0f, 5.0f}, 70.0f));
    b.push_back(Box(s + "Hand", upper + 1, {0.0f, -0.28f, 0.0f}, {0.03f, 0.07f, 0.05f}, {0.0f, -0.07f, 0.0f}, 0.5f,
                    {-60.0f, -30.0f, -40.0f}, {60.0f, 30.0f, 40.0f}, 30.0f));
  }
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    const int thigh = static_cast<int>(b.size());
    b.push_back(Capsule(s + "Thigh", 0, {0.1f * side, -0.1f, 0.0f}, 0.07f, 0.42f, 8.0f, {-100.0f, -40.0f, -45.0f},
                        {40.0f, 40.0f, 45.0f}, 300.0f));
    b.push_back(Capsule(s + "Shin", thigh, {0.0f, -0.42f, 0.0f}, 0.055f, 0.42f, 4.0f, {0.0f, -10.0f, -5.0f},
                        {140.0f, 10.0f, 5.0f}, 200.0f));
    // The ankle is at 1.0 - 0.1 - 0.42 - 0.42 = 0.06 m. The box's centre is 0.03 below that and
    // its half height is 0.029, so the sole ends 1 mm above the ground.
    b.push_back(Box(s + "Foot", thigh + 1, {0.0f, -0.42f, 0.0f}, {0.05f, 0.029f, 0.11f}, {0.0f, -0.03f, 0.05f}, 1.2f,
                    {-45.0f, -20.0f, -25.0f}, {45.0f, 20.0f, 25.0f}, 110.0f));
  }
  // Matched by name ending, so renaming a hand or foot bone changes its collision mode.
  for (BoneDef& bone : b) bone.continuousCollision = bone.name.ends_with("Hand") || bone.name.ends_with("Foot");
  return def;
}

// Stops at the first bad value and returns a message such as "fighter.json: bones[3].mass:
// expected a positive mass".
Status Validate(const HumanoidDef& def, std::string_view source) {
  const std::string file(source);
  auto fail = [&](const std::string& place, const std::string& expected) {
    return Status(Error{file + ": " + place + ": " + expected});
  };
  if (def.bones.empty()) return fail("bones", "expected at least one bone");
  std::set<std::string> names;
  for (std::size_t i = 0; i < def.bones.size(); ++i) {
    const BoneDef& bone = def.bones[i];
    const std::string at = "bones[" + std::to_string(i) + "]";
    if (bone.name.empty()) return fail(at + ".name", "expected a name");
    if (!names.insert(bone.name).second)
      return fail(at + ".name", "expected a unique name, got \"" + bone.name + "\" twice");
    if (i == 0 && bone.parent != -1) return fail(at + ".parent", "expected -1 for the first bone");
    // Demanding an earlier index also rules out cycles and a second root.
    if (i > 0 && (bone.parent < 0 || bone.parent >= static_cast<int>(i)))
      return fail(at + ".parent", "expected the index of an earlier bone, got " + std::to_string(bone.parent));
    // Written as a negated comparison so that NaN fails too.
    if (!(bone.mass > 0.0f)) return fail(at + ".mass", "expected a positive mass");
    // A height of 0 passes because the caps alone still give the shape a size; spheres go through
    // the same test and need only a radius.
    const bool sized = bone.shape == ShapeType::Box
                           ? bone.halfExtents.x > 0.0f && bone.halfExtents.y > 0.0f && bone.halfExtents.z > 0.0f
                           : bone.radius > 0.0f && bone.height >= 0.0f;
    if (!sized) return fail(at + ".size", "expected positive sizes");
    // Equal limits are accepted and lock the axis.
    for (int axis = 0; axis < 3; ++axis)
      if (bone.lowerLimit[axis] > bone.upperLimit[axis])
        return fail(at + ".limits", "expected lower limits below upper");
    // Exactly 90 degrees is refused: at that middle angle the X and Z turns share an axis and the
    // three angles are no longer unique.
    if (bone.lowerLimit.y <= -90.0f || bone.upperLimit.y >= 90.0f)
      return fail(at + ".limits", "expected the Y range within (-90, 90) degrees");
    if (bone.strength < 0.0f) return fail(at + ".strength", "expected a strength of 0 or more");
    if (bone.pinWeight < 0.0f || bone.pinWeight > 1.0f) return fail(at + ".pinWeight", "expected a weight in [0, 1]");
  }
  if (def.pinGain < 0.0f || def.pinDamping < 0.0f || def.maxPinAcceleration < 0.0f)
    return fail("pins", "expected gains of 0 or more");
  // A ramp of 0 seconds is valid and makes a resurrection complete on the next fixed step.
  if (!(def.resurrectSeconds >= 0.0f) || !(def.recoveryPerSecond >= 0.0f))
    return fail("recovery", "expected times and rates of 0 or more");
  return Success();
}

}  // namespace ragduel::engine::puppet
