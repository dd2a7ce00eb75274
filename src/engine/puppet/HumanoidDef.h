#pragma once
// The definition a puppet is built from: bones with their shapes, masses, joint limits and
// muscle strengths, and the tuning of muscles and pins. Authored data (content/fighter.json is
// read into this by src/scenes); Validate reports bad values with the place they come from.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/physics/Collider.h"

namespace ragduel::engine::puppet {

struct BoneDef {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 only for the first bone (the pelvis)
  // The bone's joint (its object's origin) from its parent's joint in the bind pose, metres; for
  // the first bone, from the animated root (on the ground, between the feet).
  Vec3 offset{0.0f};
  physics::ShapeType shape = physics::ShapeType::Capsule;
  Vec3 halfExtents{0.05f};  // box
  float radius = 0.05f;     // capsule and sphere
  float height = 0.2f;      // capsule: straight part, along the bone's Y axis
  Vec3 center{0.0f};        // of the shape, from the joint
  float mass = 1.0f;        // kg
  Vec3 lowerLimit{-45.0f};  // degrees, XYZ angles relative to the parent; Y within (-90, 90)
  Vec3 upperLimit{45.0f};
  float strength = 100.0f;           // N·m: the largest torque of its muscle
  float pinWeight = 1.0f;            // 0..1: how hard it is pulled to its animated place
  bool continuousCollision = false;  // hands and feet: they move fastest
};

struct HumanoidDef {
  std::vector<BoneDef> bones;
  int layer = 0;                      // of every bone's object
  float pinGain = 400.0f;             // s^-2: pin acceleration per metre of error
  float pinDamping = 40.0f;           // s^-1: critically damped with the gain
  float maxPinAcceleration = 29.43f;  // m/s² (3 g), besides the gravity it cancels
  float rootTurnGain = 400.0f;        // s^-2: the first bone is also held to its animated rotation
  float rootTurnDamping = 40.0f;
  float maxMuscleSpeed = 15.0f;    // rad/s a muscle may ask of its joint
  float deadFriction = 2.0f;       // N·m each joint keeps when the puppet is dead
  float recoveryPerSecond = 0.8f;  // how fast an unpinned muscle regains its hold (0..1 per s)
  float neighbourUnpin = 0.5f;     // share of a hit's unpin its parent and children also lose
  float resurrectSeconds = 1.0f;   // ramp of muscles and pins back to full strength
  float linearDamping = 0.05f;
  float angularDamping = 0.3f;
};

// About 70 kg, 1.8 m, 15 bones, standing upright facing +Z with its feet on y = 0.
HumanoidDef DefaultHumanoid();

// Checks a definition read from `source` (a file name for the messages).
Status Validate(const HumanoidDef& def, std::string_view source);

}  // namespace ragduel::engine::puppet
