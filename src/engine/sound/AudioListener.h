#pragma once
// AudioListener: the ears of the scene, placed and turned by its object's Transform (forward +Z,
// up +Y). The audio system follows the first listener that became active and enabled and is
// still so; with none, the listener stays at the origin looking along +Z.
#include "engine/core/Component.h"

namespace ragduel::engine::sound {

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  // The listener the audio system follows on this thread, or none.
  static AudioListener* Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ragduel::engine::sound
