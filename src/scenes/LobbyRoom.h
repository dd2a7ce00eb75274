#pragma once
// The lobby's room: the armoury hall the fighter's stand stands in. Stone walls on three sides
// and behind the camera, a timber ceiling, a tiled floor with a rug and a runner up to the stand,
// a crimson banner on the back wall above the fighter's head, daylight windows, shields and
// torches on the side walls, weapon racks, braziers either side of the stand and an armour
// stand. All of it is drawn only (nothing collides) and nothing in it casts a shadow, so the
// shadow map stays fitted around the fighter and its stand.
//
// The stand is at the origin, the fighter faces -z, the cameras look at it from the -z side.
#include "engine/core/Core.h"
#include "levels/Locations.h"

namespace ragduel::scenes {

// The inside faces of the room's walls and its ceiling, metres.
inline constexpr float LobbyRoomHalfWidth = 4.5f;  // x from -4.5 to +4.5
inline constexpr float LobbyRoomBackZ = 4.5f;      // the wall behind the fighter
inline constexpr float LobbyRoomFrontZ = -7.0f;    // the wall behind the cameras
inline constexpr float LobbyRoomHeight = 5.2f;

// The hall's colours and light (the sun falls in from behind the cameras, like a window high
// behind the viewer, and lights the fighter's front).
const levels::LocationLook& LobbyLook();

// Builds "Room" and its parts at the scene's root. The scene's sun and main camera come from
// LightAndSky (ArenaKit.h) with LobbyLook().
void BuildLobbyRoom(engine::Scene& scene);

}  // namespace ragduel::scenes
