#pragma once
// MirroredRenderers: makes the further parts of a renderer slot (the second foot, the other hand,
// the lower legs) show what the slot's renderer shows. The equipment and customization handlers
// change only the slot's renderer (the attribute's value); after every frame's updates each
// follower takes its leader's materials and active state, and its mesh when it has none of its
// own authored. Sits on the fighter's object, which stays active while parts are switched off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace ragduel::scenes {

class MirroredRenderers : public engine::Component {
 public:
  void Add(engine::render::SkinnedMeshRenderer& leader, engine::render::SkinnedMeshRenderer& follower, bool followMesh);
  // Applies the leaders' state now (LateUpdate does it every frame).
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  struct Link {
    engine::Ref<engine::render::SkinnedMeshRenderer> leader;
    engine::Ref<engine::render::SkinnedMeshRenderer> follower;
    bool followMesh = false;
  };
  std::vector<Link> _links;
};

}  // namespace ragduel::scenes
