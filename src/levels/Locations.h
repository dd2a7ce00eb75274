#pragma once
// Locations: the places the levels are fought in, one per level name of content/levels.json.
// Each has an arena scene (built by src/scenes from this look) and a picture on the level list
// (painted from the same look), so a place reads the same in both.
//
// Ten places, then the same ten "Ashen": the loop levels fight in them again after a fire, the
// look's colours drawn towards ash and the sky towards embers (AshenLook).
//
// Names: location "Old Mill", arena scene "Old Mill Arena", catalogue address
// "scenes/arenas/old-mill" (what a level's loading data names).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace ragduel::levels {

class LevelData;
using engine::render::Color;

// What stands on the ring's border line (where the steps' border rays stop).
enum class RingKind { Ropes, Fence, Palisade, StoneWall, Balustrade };
// What stands around the ring, out to the fog.
enum class BackdropKind { Meadow, Mill, River, Quarry, Barracks, Market, Monastery, SaltFlats, Fortress, ThroneHall };

// Colours are linear.
struct LocationLook {
  Color skyTop;                               // the top of the picture
  Color skyHorizon;                           // at the horizon, and what the far backdrop fades into
  Color groundLight, groundDark, groundLine;  // the floor tile: a two-tone checker with a seam
  float tileMetres = 2.0f;                    // one floor tile
  Color ringMain;                             // posts, planks, stones
  Color ringAccent;                           // ropes, caps, rails
  Color backdropNear, backdropFar, backdropAccent;
  Color sunColor;
  float sunIntensity = 1.6f;
  engine::Vec2 sunAngles{50.0f, 28.0f};  // degrees: elevation, then turn about Y
  Color ambientSky, ambientGround;
  float shadowStrength = 0.85f;
};

struct Location {
  std::string name;  // the level name: "Meadow", "Ashen Meadow"
  std::string key;   // "meadow", "ashen-meadow"
  RingKind ring = RingKind::Ropes;
  BackdropKind backdrop = BackdropKind::Meadow;
  LocationLook look;
  bool ashen = false;

  std::string ArenaSceneName() const { return name + " Arena"; }
  std::string ArenaAddress() const { return "scenes/arenas/" + key; }
};

// Every location: the ten places in level order, then their ashen loops in the same order.
const std::vector<Location>& Locations();
// None when no location has that name.
const Location* FindLocation(std::string_view name);
// None when no location's arena has that catalogue address.
const Location* FindLocationByArena(std::string_view address);

// The location whose arena the level's loading data names (its first scene that is an arena),
// or none.
const Location* FindLocationOf(const LevelData& level);

// The look after a fire: colours towards ash grey, a dim ember sky, a low red sun.
LocationLook AshenLook(const LocationLook& look);

}  // namespace ragduel::levels
