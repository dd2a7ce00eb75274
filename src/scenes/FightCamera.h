#pragma once
// The fight's camera: the arena's main camera gets the rig's brain, and a "Fight Camera" virtual
// camera frames both fighters (each one's feet and head) from the arena's side view, backing off
// as they part and closing in again as they meet. Its brain also carries the hits' shake.
#include <vector>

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
  engine::rig::CameraBrain* brain = nullptr;
  engine::rig::FramingCamera* framing = nullptr;
};

FightCamera AddFightCamera(engine::Scene& scene, engine::GameObject& mainCamera, const std::vector<Fighter*>& fighters);

}  // namespace ragduel::scenes
