#include "scenes/FightCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/rig/Rig.h"
#include "scenes/ArenaScene.h"
#include "scenes/Fighter.h"

namespace ragduel::scenes {

namespace {

using namespace engine;

// The end's view: turned 24 degrees from the fight's towards the winner's face, 9 degrees down (the fallen lie on the
// floor in front of the winner's feet), and a narrower lens than the fight's, so the two fill the picture from a little
// further back.
constexpr float EndYawDegrees = 24.0f;
constexpr float EndPitchDegrees = 9.0f;
constexpr float EndFieldOfView = 40.0f;  // degrees, vertical
constexpr float EndYawStepDegrees = 4.0f;
// Metres the end camera keeps inside the side walls' line: room for the fallen to slide on.
constexpr float SideWallMargin = 0.6f;
// Above the fight camera's priority: live, it wins whatever became live after it.
constexpr int EndPriority = 10;

std::vector<rig::FramingTarget> BonesOf(const Fighter& fighter) {
  std::vector<rig::FramingTarget> targets;
  if (puppet::Puppet* puppet = fighter.GetPuppet())
    for (int muscle = 0; muscle < puppet->MuscleCount(); ++muscle)
      if (physics::Rigidbody* body = puppet->MuscleBody(muscle)) targets.push_back({&body->GetTransform()});
  return targets;
}

// The fight's view `fightDirection` turned `yawDegrees` about the vertical towards the front of a
// winner facing `victorForward`, and tilted down.
Vec3 FightEndDirection(Vec3 fightDirection, Vec3 victorForward, float yawDegrees) {
  Vec3 along{fightDirection.x, 0.0f, fightDirection.z};
  if (glm::length(along) < 1e-4f) along = Axis::Forward;
  along = glm::normalize(along);
  // The part of the winner's facing across the fight's view: the view turns against it, so the
  // camera stands on the side the winner faces and sees its face.
  Vec3 across = Vec3{victorForward.x, 0.0f, victorForward.z};
  across -= along * glm::dot(across, along);
  Vec3 direction = along;
  if (glm::length(across) > 1e-3f) {
    const float yaw = glm::radians(yawDegrees);
    direction = along * std::cos(yaw) - glm::normalize(across) * std::sin(yaw);
  }
  direction.y = -std::tan(glm::radians(EndPitchDegrees));
  return glm::normalize(direction);
}

}  // namespace

FightCamera AddFightCamera(Scene& scene, GameObject& mainCamera, const std::vector<Fighter*>& fighters) {
  FightCamera made;
  rig::CameraBrain* brain = mainCamera.GetComponent<rig::CameraBrain>();
  if (brain)
    brain->CutToNext();
  else
    brain = &mainCamera.AddComponent<rig::CameraBrain>();
  made.brain = brain;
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
  rig::FramingCamera& framing = object.AddComponent<rig::FramingCamera>(def);
  framing.SetTargets(targets);
  if (Vec3 middle; framing.TargetsMiddle(middle)) {
    def.offset = view.Position() + view.Forward() * restDistance - middle;
    framing.SetDef(def);
  }
  if (const auto* camera = mainCamera.GetComponent<render::Camera>()) framing.SetFieldOfView(camera->FieldOfView());
  made.framing = framing;

  // Bones are points inside the limbs: the radius holds the limb's flesh and a little air. The
  // damping lets the camera glide after a fall rather than jerk with each bounce.
  GameObject& endObject = scene.CreateGameObject("Fight End Camera");
  endObject.SetActive(false);
  endObject.GetTransform().SetPositionAndRotation(view.Position(), view.Rotation());
  rig::FramingCamera& ending = endObject.AddComponent<rig::FramingCamera>(rig::FramingDef{
      .direction = view.Forward(), .targetRadius = 0.22f, .padding = 0.1f, .minDistance = 2.2f, .damping = 0.6f});
  ending.SetFieldOfView(EndFieldOfView);
  ending.SetPriority(EndPriority);
  made.ending = ending;
  return made;
}

void FrameFightEnd(const FightCamera& camera, const Fighter& victor, const Fighter& fallen) {
  rig::FramingCamera* ending = camera.ending.Get();
  if (!ending) return;
  std::vector<rig::FramingTarget> targets = BonesOf(victor);
  for (const rig::FramingTarget& bone : BonesOf(fallen)) targets.push_back(bone);
  // The raised weapons: each held blade's tip, on its grip.
  for (Hand hand : {Hand::Left, Hand::Right}) {
    const WeaponMount& mount = victor.Mount(hand);
    if (GameObject* weapon = mount.weaponObject.Get(); weapon && weapon->ActiveInHierarchy() && mount.currentPhysic)
      targets.push_back({&weapon->GetTransform(), Vec3(0.0f, 0.0f, mount.tipDistance)});
  }
  ending->SetTargetPoints(targets);
  const rig::FramingCamera* fight = camera.framing.Get();
  const Vec3 fightDirection = fight ? fight->Def().direction : ending->GetTransform().Forward();
  rig::FramingDef def = ending->Def();
  // Turned less, step by step, while the view from where the fighters are now would stand the
  // camera outside a side wall's line.
  for (float yaw = EndYawDegrees;; yaw -= EndYawStepDegrees) {
    def.direction = FightEndDirection(fightDirection, victor.GetTransform().Forward(), std::max(yaw, 0.0f));
    ending->SetDef(def);
    ending->UpdateState(0.0f, true);
    if (yaw <= 0.0f || std::abs(ending->GetTransform().Position().x) <= ArenaHalfWidth - SideWallMargin) break;
  }
  ending->GetGameObject().SetActive(true);
}

}  // namespace ragduel::scenes
