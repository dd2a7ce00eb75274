/*
 * Builds the lobby's room out of simple shapes and textures made in code, coloured mainly from one
 * look. BuildLobbyRoom makes a root object and a kit, then hands the kit to the shell, floor, back
 * wall, side walls and furnishings in turn, and each adds its props through it. The fighter's
 * stand is at the origin, the back wall lies towards positive z and the door end towards negative
 * z. Boxes and cylinders are placed by their centres, in metres.
 */
#include "scenes/LobbyRoom.h"

#include <cmath>
#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "scenes/ArenaKit.h"

namespace ragduel::scenes {

namespace {

using engine::Vec3;
using levels::Color;
using Material = std::shared_ptr<engine::render::Material>;

constexpr float W = LobbyRoomHalfWidth;
constexpr float Back = LobbyRoomBackZ;
constexpr float Front = LobbyRoomFrontZ;
constexpr float Height = LobbyRoomHeight;
constexpr float Thickness = 0.4f;  // metres: the walls', outside their inside faces
constexpr float MidZ = (Back + Front) * 0.5f;
constexpr float Length = Back - Front;

Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// The object must carry a Renderer.
void Glow(engine::GameObject& object, Color emission) {
  object.GetComponent<engine::render::Renderer>()->SetEmission(emission);
}

// A wall of stone blocks: a box whose faces repeat the block texture every `block` metres (a
// box face's u runs along the axis after its normal's, its v along the one after that).
void Masonry(ArenaKit& kit, const std::string& name, Vec3 size, Vec3 position, const Material& stone, float block) {
  // Scaling the uvs keeps a stone the same size on each face, whatever the wall's proportions:
  // with 0.65 m blocks, a side 6.5 m long gets its uvs multiplied by ten, so ten repeats. A face
  // with its normal on x (axis 0) scales u by size.y and v by size.z.
  auto mesh = std::make_shared<engine::render::Mesh>(engine::render::ProceduralMeshes::Box(size));
  for (std::size_t i = 0; i < mesh->uvs.size(); ++i) {
    const Vec3 normal = glm::abs(mesh->normals[i]);
    const int axis = normal.x > 0.5f ? 0 : (normal.y > 0.5f ? 1 : 2);
    mesh->uvs[i] *= engine::Vec2(size[(axis + 1) % 3], size[(axis + 2) % 3]) / block;
  }
  kit.Prop(name, MeshName("box", {size.x, size.y, size.z}), stone, position)
      .GetComponent<engine::render::MeshFilter>()
      ->SetSharedMesh(std::move(mesh));
}

void Shell(ArenaKit& kit) {
  const auto& look = kit.look;
  // The material is white so that the texture sets the colour. The joints are 0.45 of the stone's
  // shade: a red of 0.3 becomes 0.135.
  auto stone = std::make_shared<engine::render::Material>(
      "Wall Stone", Color::White(),
      engine::render::ProceduralTextures::FloorTile(look.backdropNear, Shade(look.backdropNear, 0.9f),
                                                    Shade(look.backdropNear, 0.45f)));
  auto dark = kit.Paint("Wall Foot", look.backdropFar);
  auto timber = kit.Paint("Timber", look.ringMain);
  auto ceiling = kit.Paint("Ceiling", Shade(look.ringMain, 0.7f));
  constexpr float Block = 0.65f;  // metres: one stone of the walls
  // The back and front walls run one thickness past the room on both sides and close the corners,
  // so the side walls need only Length. Each wall's centre lies half a thickness outside the room,
  // which puts its inside face exactly on Back, Front or W.
  Masonry(kit, "Back Wall", {2 * W + 2 * Thickness, Height, Thickness}, {0, Height * 0.5f, Back + Thickness * 0.5f},
          stone, Block);
  Masonry(kit, "Front Wall", {2 * W + 2 * Thickness, Height, Thickness}, {0, Height * 0.5f, Front - Thickness * 0.5f},
          stone, Block);
  for (float side : {-1.0f, 1.0f})
    Masonry(kit, "Side Wall", {Thickness, Height, Length}, {side * (W + Thickness * 0.5f), Height * 0.5f, MidZ}, stone,
            Block);
  kit.Prop("Ceiling", MeshName("box", {2 * W + 2 * Thickness, Thickness, Length + 2 * Thickness}), ceiling,
           {0, Height + Thickness * 0.5f, MidZ});
  // A dark stone foot along the walls, timber panelling above it on the back wall.
  kit.Prop("Wall Foot", MeshName("box", {2 * W, 0.35f, 0.1f}), dark, {0, 0.175f, Back - 0.05f});
  for (float side : {-1.0f, 1.0f})
    kit.Prop("Wall Foot", MeshName("box", {0.1f, 0.35f, Length}), dark, {side * (W - 0.05f), 0.175f, MidZ});
  // 0.9 m tall and centred at 0.8, the panelling runs from 0.35, the top of the foot, up to 1.25;
  // the rail covers that upper edge from 1.23 to 1.31.
  kit.Prop("Panelling", MeshName("box", {2 * W, 0.9f, 0.06f}), timber, {0, 0.8f, Back - 0.03f});
  kit.Prop("Panelling Rail", MeshName("box", {2 * W, 0.08f, 0.1f}), kit.Paint("Rail", look.ringAccent),
           {0, 1.27f, Back - 0.05f});
  // Beams across the ceiling on stone pilasters along the side walls.
  for (float z : {-4.5f, -1.5f, 1.5f, Back - 0.3f}) {
    kit.Prop("Beam", MeshName("box", {2 * W, 0.35f, 0.35f}), timber, {0, Height - 0.175f, z});
    for (float side : {-1.0f, 1.0f})
      kit.Prop("Pilaster", MeshName("box", {0.4f, Height, 0.5f}), dark, {side * (W - 0.2f), Height * 0.5f, z});
  }
}

void Floor(ArenaKit& kit) {
  const auto& look = kit.look;
  auto tiles = std::make_shared<engine::render::Material>(
      "Floor", Color::White(),
      engine::render::ProceduralTextures::FloorTile(look.groundLight, look.groundDark, look.groundLine));
  kit.Prop("Floor", MeshName("plane", {30.0f, look.tileMetres}), tiles, {0, 0, 0});
  // The round rug under the stand with its gold border, and the runner from the door to it.
  auto rug = kit.Paint("Rug", look.backdropAccent);
  auto gold = kit.Paint("Rug Border", look.ringAccent);
  // The gold disc and strip lie from 0 to 0.01 m, the rug and runner from 0.002 to 0.014. The 4 mm
  // between their tops keeps the surfaces from flickering through each other, and the wider gold
  // shows as a border.
  kit.Prop("Rug Border", MeshName("cylinder", {1.65f, 0.01f}), gold, {0, 0.005f, 0});
  kit.Prop("Rug", MeshName("cylinder", {1.5f, 0.012f}), rug, {0, 0.008f, 0});
  // Centred at -3.9 and 5.2 long, the runner goes from z -6.5 to -1.3, which is 0.2 m past the
  // rug's edge at -1.5, so no floor shows between them.
  kit.Prop("Runner Border", MeshName("box", {1.2f, 0.01f, 5.2f}), gold, {0, 0.005f, -3.9f});
  kit.Prop("Runner", MeshName("box", {1.0f, 0.012f, 5.2f}), rug, {0, 0.008f, -3.9f});
}

// The back wall: the banner above the fighter's head, a daylight window either side, a weapon
// rack under each window.
void BackWall(ArenaKit& kit) {
  const auto& look = kit.look;
  auto banner = kit.Paint("Banner", look.backdropAccent);
  auto gold = kit.Paint("Gold", look.ringAccent);
  // Iron, gold, timber and steel are painted again in Furnishings with the same colours; change a
  // tint in both places to keep them matching.
  auto iron = kit.Paint("Iron", Shade(look.backdropFar, 0.4f));
  auto timber = kit.Paint("Timber", look.ringMain);
  auto steel = kit.Paint("Steel", {0.55f, 0.56f, 0.6f, 1});
  auto glass = kit.Paint("Window", Shade(look.skyTop, 0.25f));
  // The depth the wall props are set from: a pane 0.04 thick centred here has its back on Back.
  // Subtracting more brings a prop further into the room.
  const float wall = Back - 0.02f;
  // A cylinder stands upright until turned: 90 degrees about z lays the pole along x, and 90 about
  // x turns the emblem's flat face to the room.
  kit.Prop("Banner Pole", MeshName("cylinder", {0.04f, 1.9f}), gold, {0, 4.55f, wall - 0.08f}, {0, 0, 90.0f});
  kit.Prop("Banner", MeshName("box", {1.5f, 2.8f, 0.04f}), banner, {0, 3.12f, wall - 0.06f});
  kit.Prop("Banner Hem", MeshName("box", {1.5f, 0.12f, 0.05f}), gold, {0, 1.78f, wall - 0.07f});
  kit.Prop("Banner Emblem", MeshName("cylinder", {0.38f, 0.03f}), gold, {0, 3.45f, wall - 0.1f}, {90.0f, 0, 0});
  // A smaller disc in the banner's paint, 2 cm nearer the room, leaves a gold ring 0.08 wide of
  // the emblem.
  kit.Prop("Banner Emblem Field", MeshName("cylinder", {0.3f, 0.03f}), banner, {0, 3.45f, wall - 0.12f},
           {90.0f, 0, 0});
  for (float x : {-2.7f, 2.7f}) {
    // Arched daylight: the pane glows of its own, crossed by iron bars.
    auto& pane = kit.Prop("Window", MeshName("box", {1.1f, 1.9f, 0.04f}), glass, {x, 3.05f, wall});
    Glow(pane, Shade(look.skyTop, 0.8f));
    // The disc's radius is half the pane's width and its centre is at the pane's top, 3.05 + 0.95
    // = 4.0, so its upper half makes the arch. Set 5 mm back, its lower half stays behind the
    // pane's face.
    auto& arch =
        kit.Prop("Window Arch", MeshName("cylinder", {0.55f, 0.04f}), glass, {x, 4.0f, wall + 0.005f}, {90.0f, 0, 0});
    Glow(arch, Shade(look.skyTop, 0.8f));
    kit.Prop("Window Bar", MeshName("box", {0.05f, 2.4f, 0.05f}), iron, {x, 3.3f, wall - 0.03f});
    kit.Prop("Window Bar", MeshName("box", {1.1f, 0.05f, 0.05f}), iron, {x, 3.2f, wall - 0.03f});
    kit.Prop("Window Sill", MeshName("box", {1.4f, 0.12f, 0.25f}), kit.Paint("Sill", look.backdropFar),
             {x, 2.07f, wall - 0.1f});
    // The rack: a board, two swords and a spear.
    kit.Prop("Rack", MeshName("box", {1.4f, 0.12f, 0.3f}), timber, {x, 0.45f, wall - 0.2f});
    kit.Prop("Rack", MeshName("box", {1.4f, 0.1f, 0.12f}), timber, {x, 1.55f, wall - 0.08f});
    for (float dx : {-0.4f, 0.0f}) {
      // Each sword hangs point down: blade from 0.555 to 1.405, guard around 1.42, grip from 1.44
      // to 1.64. A longer blade means moving the other two.
      kit.Prop("Sword Blade", MeshName("box", {0.07f, 0.85f, 0.02f}), steel, {x + dx, 0.98f, wall - 0.14f});
      kit.Prop("Sword Guard", MeshName("box", {0.26f, 0.04f, 0.04f}), gold, {x + dx, 1.42f, wall - 0.14f});
      kit.Prop("Sword Grip", MeshName("cylinder", {0.02f, 0.2f}), timber, {x + dx, 1.54f, wall - 0.14f});
    }
    kit.Prop("Spear Shaft", MeshName("cylinder", {0.025f, 1.7f}), timber, {x + 0.42f, 1.35f, wall - 0.14f});
    kit.Prop("Spear Head", MeshName("cone", {0.05f, 0.22f}), steel, {x + 0.42f, 2.31f, wall - 0.14f});
  }
}

// Shields and torches along the side walls, the torches' flames glowing of their own.
void SideWalls(ArenaKit& kit) {
  const auto& look = kit.look;
  auto iron = kit.Paint("Iron", Shade(look.backdropFar, 0.4f));
  auto gold = kit.Paint("Gold", look.ringAccent);
  auto flame = kit.Paint("Torch Flame", {1.0f, 0.55f, 0.16f, 1});
  const Material shields[] = {kit.Paint("Shield Crimson", look.backdropAccent),
                              kit.Paint("Shield Blue", {0.06f, 0.12f, 0.3f, 1}),
                              kit.Paint("Shield Green", {0.07f, 0.2f, 0.1f, 1})};
  // The count runs on across both walls, 0 to 2 on the first and 3 to 5 on the second, so shields
  // facing each other share a colour. That holds while each wall has a multiple of three.
  int shield = 0;
  for (float side : {-1.0f, 1.0f}) {
    const float wall = side * (W - 0.04f);
    for (float z : {-3.0f, 0.0f, 3.0f}) {
      kit.Prop("Shield", MeshName("cylinder", {0.42f, 0.05f}), shields[shield++ % 3], {wall, 2.7f, z}, {0, 0, 90.0f});
      // Adding side times an offset moves a prop towards the wall, subtracting it towards the
      // room. The rim therefore lies behind the shield and shows as a 4 cm ring, while the boss
      // sticks out in front.
      kit.Prop("Shield Rim", MeshName("cylinder", {0.46f, 0.03f}), gold, {wall + side * 0.02f, 2.7f, z},
               {0, 0, 90.0f});
      kit.Prop("Shield Boss", MeshName("sphere", {0.09f}), gold, {wall - side * 0.04f, 2.7f, z});
    }
    for (float z : {-1.5f, 1.5f}) {
      kit.Prop("Torch Bracket", MeshName("box", {0.3f, 0.08f, 0.08f}), iron, {side * (W - 0.15f), 2.0f, z});
      kit.Prop("Torch", MeshName("cylinder", {0.05f, 0.4f}), iron, {side * (W - 0.3f), 2.15f, z});
      auto& fire = kit.Prop("Torch Flame", MeshName("sphere", {0.12f}), flame, {side * (W - 0.3f), 2.45f, z}, {},
                            Vec3(1, 1.6f, 1));
      Glow(fire, {2.2f, 1.1f, 0.3f, 1});
    }
  }
}

// Either side of the stand a brazier; in the back corners an armour stand, a chest and barrels.
void Furnishings(ArenaKit& kit) {
  const auto& look = kit.look;
  auto iron = kit.Paint("Iron", Shade(look.backdropFar, 0.4f));
  auto timber = kit.Paint("Timber", look.ringMain);
  auto gold = kit.Paint("Gold", look.ringAccent);
  auto steel = kit.Paint("Steel", {0.55f, 0.56f, 0.6f, 1});
  auto coals = kit.Paint("Coals", {0.5f, 0.12f, 0.03f, 1});
  auto flame = kit.Paint("Flame", {0.9f, 0.45f, 0.1f, 1});
  for (float x : {-1.9f, 1.9f}) {
    kit.Prop("Brazier Foot", MeshName("cylinder", {0.22f, 0.08f}), iron, {x, 0.04f, 1.1f});
    kit.Prop("Brazier Stem", MeshName("cylinder", {0.06f, 0.9f}), iron, {x, 0.5f, 1.1f});
    kit.Prop("Brazier Bowl", MeshName("dome", {0.32f, 0.45f}), iron, {x, 1.1f, 1.1f}, {180.0f, 0, 0});
    auto& embers =
        kit.Prop("Brazier Coals", MeshName("sphere", {0.24f}), coals, {x, 1.02f, 1.1f}, {}, Vec3(1, 0.5f, 1));
    Glow(embers, {1.3f, 0.35f, 0.05f, 1});
    for (int tongue = 0; tongue < 3; ++tongue) {
      // Three flames stand 120 degrees apart on a circle of 0.08 m. The x term turns the set by 38
      // degrees at 1.9 and by -38 at -1.9, so the two braziers do not look the same.
      const float angle = glm::radians(120.0f * static_cast<float>(tongue) + 20.0f * x);
      auto& fire = kit.Prop("Brazier Flame", MeshName("cone", {0.09f, kit.Random(0.25f, 0.4f)}), flame,
                            {x + 0.08f * std::cos(angle), 1.22f, 1.1f + 0.08f * std::sin(angle)});
      Glow(fire, {1.5f, 0.7f, 0.15f, 1});
    }
  }
  // The armour stand: a post, a cross-bar, a breastplate and a helmet.
  const Vec3 armour{3.1f, 0, 3.3f};
  kit.Prop("Armour Stand", MeshName("cylinder", {0.2f, 0.06f}), timber, armour + Vec3(0, 0.03f, 0));
  kit.Prop("Armour Stand", MeshName("cylinder", {0.04f, 1.6f}), timber, armour + Vec3(0, 0.8f, 0));
  kit.Prop("Armour Stand", MeshName("box", {0.7f, 0.06f, 0.06f}), timber, armour + Vec3(0, 1.45f, 0));
  kit.Prop("Breastplate", MeshName("roundedbox", {0.46f, 0.55f, 0.28f, 0.1f}), steel, armour + Vec3(0, 1.2f, 0),
           {0, -25.0f, 0});
  kit.Prop("Helmet", MeshName("dome", {0.15f, 0.6f}), steel, armour + Vec3(0, 1.6f, 0));
  // The crest takes the breastplate's turn of -25 degrees; the round helmet needs none.
  kit.Prop("Helmet Crest", MeshName("box", {0.03f, 0.1f, 0.26f}), kit.Paint("Crest", look.backdropAccent),
           armour + Vec3(0, 1.76f, 0), {0, -25.0f, 0});
  // The quartermaster's corner: a chest and barrels.
  const Vec3 corner{-3.3f, 0, 3.4f};
  kit.Prop("Chest", MeshName("box", {1.0f, 0.55f, 0.6f}), timber, corner + Vec3(0, 0.275f, 0), {0, 12.0f, 0});
  // The band is 4 cm larger than the chest in width and depth, so it stands out 2 cm on each side,
  // and it needs the same 12 degree turn to stay even.
  kit.Prop("Chest Band", MeshName("box", {1.04f, 0.06f, 0.64f}), gold, corner + Vec3(0, 0.45f, 0), {0, 12.0f, 0});
  for (const Vec3 at : {Vec3(-3.9f, 0, 2.3f), Vec3(-3.6f, 0, 1.5f)}) {
    kit.Prop("Barrel", MeshName("cylinder", {0.3f, 0.8f}), timber, at + Vec3(0, 0.4f, 0));
    for (float y : {0.15f, 0.65f})
      kit.Prop("Barrel Hoop", MeshName("cylinder", {0.31f, 0.04f}), iron, at + Vec3(0, y, 0));
  }
}

}  // namespace

const levels::LocationLook& LobbyLook() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The designated initialisers have to follow the order of the struct's members. Some
  // colours have several uses: ringMain is the timber and, at 0.7, the ceiling.
  static const levels::LocationLook look{
      .skyTop = {0.5f, 0.66f, 0.86f, 1},  // the daylight in the windows
      .skyHorizon = {0.02f, 0.016f, 0.014f, 1},
      .groundLight = {0.3f, 0.2f, 0.12f, 1},
      .groundDark = {0.26f, 0.17f, 0.1f, 1},
      .groundLine = {0.1f, 0.065f, 0.04f, 1},
      .tileMetres = 1.0f,
      .ringMain = {0.19f, 0.1f, 0.045f, 1},
      .ringAccent = {0.72f, 0.5f, 0.15f, 1},
      .backdropNear = {0.3f, 0.26f, 0.22f, 1},
      .backdropFar = {0.2f, 0.175f, 0.155f, 1},
      .backdropAccent = {0.42f, 0.04f, 0.04f, 1},
      .sunColor = {1.0f, 0.86f, 0.68f, 1},
      .sunIntensity = 1.7f,
      .sunAngles = {46.0f, 22.0f},
      .ambientSky = {0.21f, 0.17f, 0.15f, 1},
      .ambientGround = {0.09f, 0.065f, 0.05f, 1},
      .shadowStrength = 0.8f,
  };
  return look;
}

void BuildLobbyRoom(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateGameObject("Room");
  ArenaKit kit{scene, root.GetTransform(), LobbyLook()};
  Shell(kit);
  Floor(kit);
  BackWall(kit);
  SideWalls(kit);
  Furnishings(kit);
}

}  // namespace ragduel::scenes
