#include "scenes/FightCamera.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/rig/Rig.h"
#include "scenes/Fighter.h"

namespace ragduel::scenes {

FightCamera AddFightCamera(engine::Scene& scene, engine::GameObject& mainCamera, const std::vector<Fighter*>& fighters) {
  using namespace engine;
  FightCamera made;
  made.brain = &mainCamera.AddComponent<rig::CameraBrain>();
  std::vector<Transform*> targets;
  for (Fighter* fighter : fighters) {
    if (!fighter) continue;
    targets.push_back(&fighter->GetTransform());
    if (puppet::Puppet* puppet = fighter->GetPuppet())
      if (const int head = puppet->MuscleIndex("Head"); head >= 0)
        if (physics::Rigidbody* body = puppet->MuscleBody(head)) targets.push_back(&body->GetTransform());
  }
  // The arena camera's own look (7 degrees down, from the side the spawns face across) is where
  // the framing rests while the fighters stand near their spawns: its offset puts the middle of
  // the fighters as they stand now at the arena camera's distance along its view.
  const Transform& view = mainCamera.GetTransform();
  GameObject& object = scene.CreateGameObject("Fight Camera");
  object.GetTransform().SetPositionAndRotation(view.Position(), view.Rotation());
  constexpr float restDistance = 4.4f;  // metres from the arena camera to the spawns' line
  rig::FramingDef def{.direction = view.Forward(), .targetRadius = 0.35f, .minDistance = restDistance};
  made.framing = &object.AddComponent<rig::FramingCamera>(def);
  made.framing->SetTargets(targets);
  if (Vec3 middle; made.framing->TargetsMiddle(middle)) {
    def.offset = view.Position() + view.Forward() * restDistance - middle;
    made.framing->SetDef(def);
  }
  if (const auto* camera = mainCamera.GetComponent<render::Camera>()) made.framing->SetFieldOfView(camera->FieldOfView());
  return made;
}

}  // namespace ragduel::scenes
