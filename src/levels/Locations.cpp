/*
 * Holds the table of fighting places and finds them by name, by arena address or by a level's
 * loading data. The authored rows become Location objects once, on first use, and each row also
 * yields a burnt twin whose look AshenLook derives from the original. The lookups hand out
 * pointers into that one list, which is not changed after it is built.
 */
#include "levels/Locations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "levels/LevelData.h"

namespace ragduel::levels {

namespace {

// Authored as the 0xRRGGBB a paint program shows (sRGB); kept linear.
Color Srgb(std::uint32_t rgb) {
  // Approximates the sRGB curve with a plain 2.2 power: 0xff gives 1.0, and 0x80 gives about 0.22
  // rather than 0.5.
  auto channel = [rgb](int shift) { return std::pow(static_cast<float>((rgb >> shift) & 0xffu) / 255.0f, 2.2f); };
  return {channel(16), channel(8), channel(0), 1.0f};
}

// The weights add up to 1 and favour green, so the grey follows perceived brightness before it is
// dimmed to 0.6. Linear white gives the target (0.624, 0.6, 0.576), slightly warm. The target
// carries c.a, so the blend leaves alpha as it was.
Color Ash(Color c) {
  const float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.6f;
  return Mix(c, {grey * 1.04f, grey, grey * 0.96f, c.a}, 0.72f);
}

// One authored row; name and key point to string literals, and Build copies them into the strings
// of a Location.
struct Place {
  const char* name;
  const char* key;
  RingKind ring;
  BackdropKind backdrop;
  LocationLook look;
};

// clang-format off
// Fields: sky top, horizon; ground light, dark, seam, tile; ring main, accent; backdrop near, far,
// accent; sun colour, intensity, (elevation, turn); ambient sky, ground; shadow strength.
std::vector<Place> Places() {
  // The inner braces fill LocationLook by position. Reordering its members, or swapping two
  // colours in a row, still compiles but paints the wrong part, so change the struct and the rows
  // together.
  return {
    {"Meadow", "meadow", RingKind::Ropes, BackdropKind::Meadow,
     {Srgb(0x4f86c6), Srgb(0xcfe3ef), Srgb(0x6d9a3e), Srgb(0x5e8a35), Srgb(0x4a6e2a), 2.0f,
      Srgb(0x6b4a2b), Srgb(0xd9c9a0), Srgb(0x3f6f2b), Srgb(0x86a86a), Srgb(0xe8d04a),
      Srgb(0xfff1d8), 1.7f, {55.0f, 30.0f}, Srgb(0x6f8099), Srgb(0x4a5236), 0.85f}},
    {"Old Mill", "old-mill", RingKind::Fence, BackdropKind::Mill,
     {Srgb(0x5a7fb0), Srgb(0xf0d2a0), Srgb(0x9c7a4a), Srgb(0x8a6a3e), Srgb(0x6a5030), 1.5f,
      Srgb(0x5a3d22), Srgb(0x8a6a44), Srgb(0x8a5a3a), Srgb(0xc9a860), Srgb(0xe8e0d0),
      Srgb(0xffd9a0), 1.8f, {30.0f, -35.0f}, Srgb(0x7a7480), Srgb(0x5a4630), 0.85f}},
    {"Riverbank", "riverbank", RingKind::Ropes, BackdropKind::River,
     {Srgb(0x6a9ac0), Srgb(0xd0e4e0), Srgb(0xb8a47a), Srgb(0xa89468), Srgb(0x8a7a58), 1.0f,
      Srgb(0x4e3a28), Srgb(0x3a6e8a), Srgb(0x3e6a3a), Srgb(0x7a9a8a), Srgb(0x4a88a8),
      Srgb(0xf4f4ff), 1.5f, {45.0f, 60.0f}, Srgb(0x7a90a0), Srgb(0x5a5440), 0.8f}},
    {"Quarry", "quarry", RingKind::StoneWall, BackdropKind::Quarry,
     {Srgb(0x8aa0b8), Srgb(0xe8dcc4), Srgb(0xa89a86), Srgb(0x988a76), Srgb(0x786a58), 2.5f,
      Srgb(0x9a8e7e), Srgb(0x7a6e60), Srgb(0xb0a08a), Srgb(0xc8b8a0), Srgb(0x5a4a3a),
      Srgb(0xfff4e0), 1.9f, {60.0f, 15.0f}, Srgb(0x908a80), Srgb(0x6a6050), 0.85f}},
    {"Barracks", "barracks", RingKind::Palisade, BackdropKind::Barracks,
     {Srgb(0x6a737f), Srgb(0xb4b8bc), Srgb(0x6a5a48), Srgb(0x5e5040), Srgb(0x4a3e32), 1.5f,
      Srgb(0x5a4430), Srgb(0x3a2e22), Srgb(0x5a4a3a), Srgb(0x7a7e80), Srgb(0xa02a22),
      Srgb(0xe8ecf0), 1.2f, {55.0f, 20.0f}, Srgb(0x7a8088), Srgb(0x4a4440), 0.6f}},
    {"Market Square", "market-square", RingKind::Ropes, BackdropKind::Market,
     {Srgb(0x3f7fd0), Srgb(0xc0dcf0), Srgb(0x8a8070), Srgb(0x7a7060), Srgb(0x4a443c), 0.6f,
      Srgb(0x6a4a30), Srgb(0xc03a2a), Srgb(0xd8c8a8), Srgb(0xa89a88), Srgb(0x2a7ab0),
      Srgb(0xfff4e4), 1.9f, {65.0f, 35.0f}, Srgb(0x8090a8), Srgb(0x6a6050), 0.85f}},
    {"Monastery", "monastery", RingKind::StoneWall, BackdropKind::Monastery,
     {Srgb(0x4a4a80), Srgb(0xe0b8b0), Srgb(0xc8c0b0), Srgb(0xb8b0a0), Srgb(0x908878), 1.2f,
      Srgb(0xb8ae98), Srgb(0xd8d0c0), Srgb(0xd0c4ac), Srgb(0x8a7a9a), Srgb(0x7a3a2a),
      Srgb(0xffc8a0), 1.4f, {20.0f, -50.0f}, Srgb(0x807898), Srgb(0x5a5048), 0.8f}},
    {"Salt Flats", "salt-flats", RingKind::Ropes, BackdropKind::SaltFlats,
     {Srgb(0x4a8ad0), Srgb(0xe2dcd0), Srgb(0xbcb6aa), Srgb(0xa8a194), Srgb(0x857d70), 3.0f,
      Srgb(0x3a2a1e), Srgb(0xc8402a), Srgb(0x9a5a3a), Srgb(0xb07a58), Srgb(0xffffff),
      Srgb(0xfff4e0), 1.35f, {70.0f, 10.0f}, Srgb(0x7a8aa0), Srgb(0x5a564c), 0.9f}},
    {"Fortress Gate", "fortress-gate", RingKind::StoneWall, BackdropKind::Fortress,
     {Srgb(0x2a2a4a), Srgb(0xd0704a), Srgb(0x5a5654), Srgb(0x4e4a48), Srgb(0x2e2c2a), 1.4f,
      Srgb(0x6a6660), Srgb(0x4a4642), Srgb(0x5e5a56), Srgb(0x3a3640), Srgb(0xffa040),
      Srgb(0xff9a60), 1.3f, {15.0f, 40.0f}, Srgb(0x5a5070), Srgb(0x3a3230), 0.85f}},
    {"Throne Hall", "throne-hall", RingKind::Balustrade, BackdropKind::ThroneHall,
     {Srgb(0x1a1418), Srgb(0x0e0a0c), Srgb(0x7a2a22), Srgb(0x8a6a30), Srgb(0x3a2a18), 1.0f,
      Srgb(0xa08a5a), Srgb(0xd8b860), Srgb(0x6a6058), Srgb(0x2a2226), Srgb(0x8a1a1a),
      Srgb(0xffd8a0), 1.2f, {60.0f, 10.0f}, Srgb(0x5a4a40), Srgb(0x2a2020), 0.8f}},
  };
}
// clang-format on

std::vector<Location> Build() {
  std::vector<Location> locations;
  const std::vector<Place> places = Places();
  // Two passes keep the plain places ahead of the ashen ones: Meadow is entry 0, and Ashen Meadow
  // follows the last plain place.
  for (const Place& place : places)
    locations.push_back({place.name, place.key, place.ring, place.backdrop, place.look, false});
  // Ring and backdrop kinds stay the same; only the look, name and key differ. The key "old-mill"
  // becomes "ashen-old-mill", which also changes the arena address built from it.
  for (const Place& place : places)
    locations.push_back({std::string("Ashen ") + place.name, std::string("ashen-") + place.key, place.ring,
                         place.backdrop, AshenLook(place.look), true});
  return locations;
}

}  // namespace

// Starts from a copy, so whatever is not reassigned, such as tile size, sun turn and shadow
// strength, carries over. The ember test compares linear red: Fortress Gate's accent, with red
// 0xff, is 1.0 and stays, while Meadow's, with red 0xe8, is about 0.81 and goes grey.
LocationLook AshenLook(const LocationLook& look) {
  LocationLook ashen = look;
  for (Color* colour : {&ashen.groundLight, &ashen.groundDark, &ashen.groundLine, &ashen.ringMain, &ashen.ringAccent,
                        &ashen.backdropNear, &ashen.backdropFar, &ashen.ambientSky, &ashen.ambientGround})
    *colour = Ash(*colour);
  // Embers keep their glow; the rest of the accents go grey.
  if (look.backdropAccent.r < 0.9f) ashen.backdropAccent = Ash(look.backdropAccent);
  // Here the ember colour is the base and the place's own sky only a small share, so the burnt
  // skies look alike but not identical.
  ashen.skyTop = Mix(Srgb(0x1e1618), look.skyTop, 0.12f);
  ashen.skyHorizon = Mix(Srgb(0x7a3e2a), look.skyHorizon, 0.12f);
  ashen.sunColor = Srgb(0xff9a6a);
  ashen.sunIntensity = look.sunIntensity * 0.8f;
  // Caps the elevation without raising a sun that is already lower: Meadow's 55 degrees become 24,
  // Fortress Gate's 15 stay.
  ashen.sunAngles.x = std::min(look.sunAngles.x, 24.0f);
  return ashen;
}

// Built on the first call; C++ makes that initialisation happen once even if threads race to it.
// Pointers from the lookups below stay valid because the vector never grows afterwards.
const std::vector<Location>& Locations() {
  static const std::vector<Location> locations = Build();
  return locations;
}

// The match is exact, including case and the "Ashen " prefix.
const Location* FindLocation(std::string_view name) {
  for (const Location& location : Locations())
    if (location.name == name) return &location;
  return nullptr;
}

// Each comparison builds the address from the key, so the caller must pass the full address, not
// the bare key.
const Location* FindLocationByArena(std::string_view address) {
  for (const Location& location : Locations())
    if (location.ArenaAddress() == address) return &location;
  return nullptr;
}

// Goes through the scenes in load order and skips those that are not arenas, so a level may load
// other scenes before its arena.
const Location* FindLocationOf(const LevelData& level) {
  for (const LoadingParameters& scene : level.LoadingData().LoadingParameters())
    if (const Location* location = FindLocationByArena(scene.AssetReference())) return location;
  return nullptr;
}

}  // namespace ragduel::levels
