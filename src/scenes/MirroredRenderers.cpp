#include "scenes/MirroredRenderers.h"

#include "engine/core/GameObject.h"

namespace ragduel::scenes {

void MirroredRenderers::Add(engine::render::SkinnedMeshRenderer& leader, engine::render::SkinnedMeshRenderer& follower,
                            bool followMesh) {
  _links.push_back({leader, follower, followMesh});
}

void MirroredRenderers::Apply() {
  for (const Link& link : _links) {
    engine::render::SkinnedMeshRenderer* leader = link.leader.Get();
    engine::render::SkinnedMeshRenderer* follower = link.follower.Get();
    if (!leader || !follower) continue;
    if (follower->SharedMaterials() != leader->SharedMaterials())
      follower->SetSharedMaterials(leader->SharedMaterials());
    if (link.followMesh && follower->SharedMesh() != leader->SharedMesh())
      follower->SetSharedMesh(leader->SharedMesh());
    const bool shown = leader->GetGameObject().ActiveSelf();
    if (follower->GetGameObject().ActiveSelf() != shown) follower->GetGameObject().SetActive(shown);
  }
}

}  // namespace ragduel::scenes
