#pragma once
// The fight's camera: the arena's main camera gets the rig's brain, and a "Fight Camera" virtual
// camera frames both fighters (each one's feet and head) from the arena's side view, backing off
// as they part and closing in again as they meet. Its brain also carries the hits' shake.
//
// The end of a fight has a view of its own, "Fight End Camera": inactive until the fight is
// decided, then (FrameFightEnd) live above the fight camera, so the brain blends to it. It frames
// every bone of both fighters and the tips of the winner's blades, closer and lower than the fight,
// turned from the side view towards the winner's front; less so by a side wall, whose ropes or
// fence would stand between the camera and the fighters (it stays inside their line). Both views belong to the duel's
// scene, so the next duel (a new scene) starts on its own fight camera.
#include <vector>

#include "engine/core/Object.h"

namespace ragduel::engine {
class GameObject;
class Scene;
}  // namespace ragduel::engine
namespace ragduel::engine::rig {
class CameraBrain;
class FramingCamera;
}  // namespace ragduel::engine::rig

namespace ragduel::scenes {

class Fighter;

struct FightCamera {
  engine::Ref<engine::rig::CameraBrain> brain;
  engine::Ref<engine::rig::FramingCamera> framing;  // the fight
  engine::Ref<engine::rig::FramingCamera> ending;   // the end; its object inactive until decided
};

// A main camera that already has a brain (an arena kept for another duel) keeps it, and its next
// view is cut to rather than blended from the last duel's end.
FightCamera AddFightCamera(engine::Scene& scene, engine::GameObject& mainCamera, const std::vector<Fighter*>& fighters);

// The end's view of `victor`'s pose and `fallen`'s fall, made live; nothing without an end camera.
void FrameFightEnd(const FightCamera& camera, const Fighter& victor, const Fighter& fallen);

}  // namespace ragduel::scenes
