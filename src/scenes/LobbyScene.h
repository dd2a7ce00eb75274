#pragma once
// The "Lobby" scene: the player's fighter on a stand, the menu and its flows.
//   "Main Camera"   the real camera (rig brain, audio listener), announced as "MainCamera"
//   "Room"          the armoury hall round the stand (scenes/LobbyRoom.h), lit by the scene's sun
//   "Stand"         a round stone plinth in the middle of the room; the fighter stands on it facing
//                   the camera, its ragdoll held on its animated pose (the puppet's disabled mode),
//                   so turning the fighter's object turns every bone with it
//   "Player"        the fighter with its gear, announced as "Player": it wears the saved
//                   equipment and look
//   "Turntable"     a touchable box around the stand whose Rotator turns the fighter by dragging
//   "Cameras"       the CamerasController, announced as "LobbyCameras", and its positions:
//                   "Lobby" (the general view, first), "Equipments", "Customization", "Face";
//                   every view keeps the fighter clear of the screen shown over it, on 16:9
//                   and 4:3 screens
//   "Lobby"         the LobbyController and its three flows: the LevelsController (with the
//                   lobby's music, the page-turn and the close sounds), the CustomizationController
//                   (its pages' cameras: "Customization" for the fighter and the skin, "Face" for
//                   the face, hair and beard) and the EquipmentsController ("Equipments"), both
//                   on the fighter's Body
// Everything that takes collaborators is built inactive and handed to `inject` (gear first, then
// the announcement, then the rest); the lobby is enabled last, so its menu opens once the
// fighter is dressed.
#include "engine/core/Core.h"
#include "engine/di/InactiveBuild.h"
#include "scenes/FighterTemplate.h"

namespace ragduel::cameras {
class CamerasController;
}
namespace ragduel::customization {
class CustomizationController;
}
namespace ragduel::equipment {
class EquipmentsController;
}
namespace ragduel::lobby {
class LevelsController;
class LobbyController;
}  // namespace ragduel::lobby
namespace ragduel::ui {
class Rotator;
}

namespace ragduel::scenes {

class Fighter;

inline constexpr std::string_view LobbySceneName = "Lobby";
inline constexpr std::string_view LobbyCamerasId = "LobbyCameras";

struct Lobby {
  Fighter* fighter = nullptr;
  cameras::CamerasController* cameras = nullptr;
  lobby::LobbyController* controller = nullptr;
  lobby::LevelsController* levels = nullptr;
  customization::CustomizationController* customization = nullptr;
  equipment::EquipmentsController* equipments = nullptr;
  ui::Rotator* rotator = nullptr;
};

struct LobbyOptions {
  engine::di::Injector inject;  // may be empty (no gear is worn, the controllers get nothing)
};

engine::Result<Lobby> BuildLobby(engine::Scene& scene, const FighterTemplate& fighterTemplate,
                                 const LobbyOptions& options);

}  // namespace ragduel::scenes
