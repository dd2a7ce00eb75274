#pragma once
// MuscleHitRelay: sits on each muscle's object and hands hits of that body to its puppet, so a
// weapon that struck a rigid body can find what to push without knowing the puppet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/puppet/Puppet.h"

namespace ragduel::engine::puppet {

class MuscleHitRelay : public Component {
 public:
  MuscleHitRelay(Puppet& puppet, int muscle) : _puppet(puppet), _muscle(muscle) {}

  // A larger `unpin` (0..1) loosens the muscle's hold on its animated pose more; `impulse`
  // (newton-seconds) pushes the body at `position`. Does nothing once the puppet is gone.
  void MuscleHit(float unpin, Vec3 impulse, Vec3 position) {
    if (Puppet* puppet = _puppet.Get()) puppet->MuscleHit(_muscle, unpin, impulse, position);
  }
  int Muscle() const { return _muscle; }

 private:
  Ref<Puppet> _puppet;
  int _muscle;
};

}  // namespace ragduel::engine::puppet
