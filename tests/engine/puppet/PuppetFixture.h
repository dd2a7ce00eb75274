#pragma once
// A floor and the default humanoid standing on it at the origin.
#include <cmath>

#include "engine/physics/PhysicsFixture.h"
#include "engine/puppet/PuppetKit.h"

namespace ragduel::testing {

class PuppetFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Floor();
    character = &Create("Fighter");
    auto built = engine::puppet::HumanoidBuilder::Build(*character, engine::puppet::DefaultHumanoid(), "test");
    ASSERT_TRUE(built.Ok());
    puppet = built.Value();
  }

  // Largest distance of any bone's centre of mass from its animated place, metres.
  float WorstError() const {
    float worst = 0.0f;
    for (int i = 0; i < puppet->MuscleCount(); ++i)
      worst =
          std::max(worst, glm::length(puppet->MuscleBody(i)->WorldCenterOfMass() - puppet->AnimatedCenterOfMass(i)));
    return worst;
  }
  bool AllFinite() const {
    for (int i = 0; i < puppet->MuscleCount(); ++i) {
      const engine::Vec3 p = puppet->MuscleBody(i)->WorldCenterOfMass();
      const engine::Vec3 v = puppet->MuscleBody(i)->Velocity();
      if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) return false;
    }
    return true;
  }

  engine::GameObject* character = nullptr;
  engine::puppet::Puppet* puppet = nullptr;
};

}  // namespace ragduel::testing
