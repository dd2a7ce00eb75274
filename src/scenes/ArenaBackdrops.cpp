// The places around the rings, built from a few shapes in the location's colours. The camera
// looks along +Z from behind the south wall, so everything stands north of the ring, and the fog
// (from 18 m on) fades the far parts into the sky. Nothing here casts a shadow: the shadow map
// stays fitted around the fighters and their ring.
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "scenes/ArenaKit.h"

namespace ragduel::scenes {

namespace {

using engine::Vec3;
using levels::Color;
using Material = std::shared_ptr<engine::render::Material>;

// Scales the three colour channels and leaves alpha alone. Nothing is clamped: factors below 1
// darken, while the torch flames pass 2.5 to get an emission brighter than the paint.
Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// The position is the foot of the tree, while the shapes are placed by their centres. At size 1
// the trunk spans 0 to 2 m and the conifer's cone, 3.6 m tall about 3.4, spans 1.6 to 5.2, so
// crown and trunk overlap without a gap.
void Tree(ArenaKit& kit, Vec3 at, float size, const Material& crown, const Material& trunk, bool conifer) {
  kit.Prop("Trunk", MeshName("cylinder", {0.18f * size, 2.0f * size}), trunk, at + Vec3(0, size, 0));
  if (conifer)
    kit.Prop("Crown", MeshName("cone", {1.1f * size, 3.6f * size}), crown, at + Vec3(0, 3.4f * size, 0));
  else
    kit.Prop("Crown", MeshName("sphere", {1.4f * size}), crown, at + Vec3(0, 2.8f * size, 0), {}, Vec3(1, 0.85f, 1));
}

// Walls and a gabled roof (a box turned 45° about the long axis, half buried in the walls).
void House(ArenaKit& kit, Vec3 at, Vec3 size, const Material& walls, const Material& roof, float turn = 0.0f) {
  kit.Prop("House", MeshName("box", {size.x, size.y, size.z}), walls, at + Vec3(0, size.y * 0.5f, 0), {0, turn, 0});
  // A square bar turned by 45° is as deep as its diagonal, 0.72 × 1.414 = 1.02 times the depth of
  // the walls, so the eaves just clear them. For walls 5 m deep the side is 3.6, the diagonal 5.09
  // and the ridge about 2.55 above the wall tops.
  const float ridge = size.z * 0.72f;
  // Centred on the top edge of the walls, so the lower half is hidden inside them. It takes the
  // same turn as the walls, and the extra 0.4 gives an overhang of 0.2 at each gable.
  kit.Prop("Roof", MeshName("box", {size.x + 0.4f, ridge, ridge}), roof, at + Vec3(0, size.y, 0), {45.0f, turn, 0});
}

void Tower(ArenaKit& kit, Vec3 at, float radius, float height, const Material& walls, const Material& roof) {
  kit.Prop("Tower", MeshName("cylinder", {radius, height}), walls, at + Vec3(0, height * 0.5f, 0));
  // The cone's centre is raised by half its height so that its base rests on the cylinder. With
  // radius 3 and height 13 the cone is 6.6 m tall, centred at 16.3, and spans 13 to 19.6.
  kit.Prop("Tower Roof", MeshName("cone", {radius * 1.25f, radius * 2.2f}), roof,
           at + Vec3(0, height + radius * 1.1f, 0));
}

// A dome is the cap of a sphere about its centre; its rim stands (1 - 2 × coverage) × radius above
// it, sunk here a little below the ground.
void Hill(ArenaKit& kit, const char* name, const Material& material, Vec3 at, float radius, float coverage) {
  // With radius 30 and coverage 0.16 the rim is 0.68 × 30 = 20.4 above the sphere's centre. The
  // centre goes down by 20.7, which puts the rim at -0.3 and the top at 9.3, so coverage sets the
  // visible height as much as radius does.
  kit.Prop(name, MeshName("dome", {radius, coverage}), material,
           at - Vec3(0, (1.0f - 2.0f * coverage) * radius + 0.3f, 0));
}

void Hills(ArenaKit& kit, const Material& near, const Material& far, float distance) {
  for (int i = 0; i < 7; ++i)
    Hill(kit, "Far Hill", far,
         {-60.0f + 20.0f * static_cast<float>(i) + kit.Random(-6.0f, 6.0f), 0, distance + kit.Random(0.0f, 12.0f)},
         kit.Random(22.0f, 34.0f), 0.16f);
  for (int i = 0; i < 5; ++i)
    Hill(
        kit, "Hill", near,
        {-36.0f + 18.0f * static_cast<float>(i) + kit.Random(-5.0f, 5.0f), 0, distance * 0.6f + kit.Random(0.0f, 6.0f)},
        kit.Random(12.0f, 18.0f), 0.14f);
}

void Meadow(ArenaKit& kit) {
  const auto& look = kit.look;
  auto near = kit.Paint("Grass Hill", look.backdropNear);
  auto far = kit.Paint("Far Hill", look.backdropFar);
  auto trunk = kit.Paint("Trunk", look.ringMain);
  auto flower = kit.Paint("Flowers", look.backdropAccent);
  Hills(kit, near, far, 38.0f);
  for (int i = 0; i < 14; ++i) {
    const Vec3 at{kit.Random(-22.0f, 22.0f), 0, kit.Random(9.0f, 24.0f)};
    // Crowns share the paint of the near hills. The test picks i = 0, 4, 8 and 12, so four of the
    // fourteen trees are conifers.
    Tree(kit, at, kit.Random(0.8f, 1.3f), near, trunk, i % 4 == 0);
  }
  // Wild flowers in the grass beyond the ropes, in small clumps.
  auto white = kit.Paint("White Flowers", Mix(look.backdropAccent, Color{1, 1, 1, 1}, 0.8f));
  for (int clump = 0; clump < 9; ++clump) {
    // The clump starts slightly above the ground and the flowers are only shifted upwards from it,
    // so none sinks out of sight.
    const Vec3 at{kit.Random(-9.0f, 9.0f), 0.03f, kit.Random(4.0f, 10.0f)};
    for (int i = 0; i < 5; ++i)
      kit.Prop("Flower", MeshName("sphere", {0.035f}), clump % 3 == 0 ? white : flower,
               at + Vec3(kit.Random(-0.35f, 0.35f), kit.Random(0.0f, 0.12f), kit.Random(-0.25f, 0.25f)));
  }
}

void Mill(ArenaKit& kit) {
  const auto& look = kit.look;
  auto timber = kit.Paint("Mill Timber", look.backdropNear);
  auto roof = kit.Paint("Mill Roof", Shade(look.ringMain, 0.8f));
  auto sail = kit.Paint("Mill Sail", look.backdropAccent);
  auto wheat = kit.Paint("Wheat", look.backdropFar);
  auto hay = kit.Paint("Hay", Mix(look.backdropFar, look.groundLight, 0.4f));
  // The mill: a tapering tower (two drums), its cap and four sails facing the ring.
  const Vec3 mill{-7.0f, 0.0f, 15.0f};
  // The parts are stacked by their centres: this drum fills 0 to 5 m, the upper one 5 to 9 and the
  // cap 9 to 11.6. A change to one height means moving the parts above it.
  kit.Prop("Mill Base", MeshName("cylinder", {2.4f, 5.0f}), timber, mill + Vec3(0, 2.5f, 0));
  kit.Prop("Mill Upper", MeshName("cylinder", {1.9f, 4.0f}), timber, mill + Vec3(0, 7.0f, 0));
  kit.Prop("Mill Cap", MeshName("cone", {2.3f, 2.6f}), roof, mill + Vec3(0, 10.3f, 0));
  // The upper drum has radius 1.9, so 2.1 towards the camera puts the hub's centre 0.2 m in front
  // of its face.
  const Vec3 hub = mill + Vec3(0, 8.4f, -2.1f);
  kit.Prop("Mill Hub", MeshName("sphere", {0.45f}), roof, hub);
  for (int blade = 0; blade < 4; ++blade) {
    // Gives 20, 110, 200 and 290 degrees, a cross that stands a little off the upright.
    const float angle = 20.0f + 90.0f * static_cast<float>(blade);
    // The offset is turned by the same angle as the box, so each sail points straight out from the
    // hub. At 5.4 m long and centred 2.8 m out, it begins 0.1 m from the hub's centre.
    kit.Prop("Mill Sail", MeshName("box", {0.9f, 5.4f, 0.08f}), sail,
             hub + engine::EulerDegrees(0, 0, angle) * Vec3(0, 2.8f, 0), {0, 0, angle});
  }
  House(kit, {8.0f, 0, 14.0f}, {7.0f, 3.6f, 4.5f}, timber, roof, -8.0f);
  for (int row = 0; row < 8; ++row)
    kit.Prop("Wheat Row", MeshName("box", {90.0f, 0.7f, 1.2f}), wheat,
             {0, 0.35f, 22.0f + 3.0f * static_cast<float>(row)});
  // The 90° turn about Z lays the cylinder on its side, so its centre height is the radius, 0.55,
  // and not half its length.
  for (int i = 0; i < 5; ++i)
    kit.Prop("Hay Bale", MeshName("cylinder", {0.55f, 1.1f}), hay,
             {kit.Random(-8.0f, 8.0f), 0.55f, kit.Random(4.5f, 9.0f)}, {0, kit.Random(0.0f, 180.0f), 90.0f});
  Hills(kit, kit.Paint("Hill", Mix(look.backdropFar, look.skyHorizon, 0.3f)), kit.Paint("Far Hill", look.skyHorizon),
        50.0f);
}

void River(ArenaKit& kit) {
  const auto& look = kit.look;
  auto water = kit.Paint("River", look.backdropAccent);
  auto reed = kit.Paint("Reeds", Mix(look.backdropNear, look.groundLight, 0.3f));
  auto willow = kit.Paint("Willow", look.backdropNear);
  auto trunk = kit.Paint("Trunk", look.ringMain);
  // The slab's top is at 0.03, just above the ground, so the two surfaces do not share a plane. It
  // covers z 7 to 14, and the far bank starts at 13.6, which leaves no strip of ground between
  // them.
  kit.Prop("River", MeshName("box", {160.0f, 0.04f, 7.0f}), water, {0, 0.01f, 10.5f});
  kit.Prop("Far Bank", MeshName("box", {160.0f, 0.5f, 2.0f}), kit.Paint("Bank", look.groundDark), {0, 0.1f, 14.6f});
  for (int clump = 0; clump < 16; ++clump) {
    const Vec3 at{kit.Random(-16.0f, 16.0f), 0, kit.Random(5.5f, 7.0f)};
    for (int stalk = 0; stalk < 6; ++stalk) {
      // Drawn once and kept, because the mesh length and the centre height must agree: a reed of
      // 1.4 m is centred at 0.7.
      const float height = kit.Random(0.7f, 1.4f);
      kit.Prop("Reed", MeshName("cylinder", {0.025f, height}), reed,
               at + Vec3(kit.Random(-0.4f, 0.4f), height * 0.5f, kit.Random(-0.3f, 0.3f)),
               {kit.Random(-8.0f, 8.0f), 0, kit.Random(-8.0f, 8.0f)});
    }
  }
  // The willows start at z 16, behind the far bank, which ends at 15.6.
  for (int i = 0; i < 10; ++i)
    Tree(kit, {kit.Random(-26.0f, 26.0f), 0, kit.Random(16.0f, 24.0f)}, kit.Random(1.0f, 1.5f), willow, trunk, false);
  Hills(kit, kit.Paint("Hill", look.backdropFar), kit.Paint("Far Hill", Mix(look.backdropFar, look.skyHorizon, 0.4f)),
        44.0f);
}

void Quarry(ArenaKit& kit) {
  const auto& look = kit.look;
  auto rock = kit.Paint("Rock", look.backdropNear);
  auto farRock = kit.Paint("Far Rock", look.backdropFar);
  auto wood = kit.Paint("Crane", look.backdropAccent);
  // Terraces cut into the hill, stepping up and back.
  auto shadowed = kit.Paint("Rock Face", Shade(look.backdropNear, 0.72f));
  for (int step = 0; step < 4; ++step)
    for (int block = 0; block < 7; ++block) {
      // Rows average 1.6, 4.2, 6.8 and 9.4 m. The shift of at most 0.6 cannot hide a row behind
      // the one in front: the first reaches 2.2 at most, while the second is at least 3.6.
      const float height = 1.6f + 2.6f * static_cast<float>(step) + kit.Random(-0.6f, 0.6f);
      // Blocks 9 to 13 m wide stand about 12 m apart with a random shift, so some overlap and
      // others leave gaps. Rows 0 and 2 alternate two rock shades from block to block; rows 1 and
      // 3 use the far rock throughout.
      kit.Prop("Terrace", MeshName("box", {kit.Random(9.0f, 13.0f), height, 6.0f}),
               step % 2 == 0 ? (block % 2 == 0 ? rock : shadowed) : farRock,
               {-36.0f + 12.0f * static_cast<float>(block) + kit.Random(-2.0f, 2.0f), height * 0.5f,
                16.0f + 8.0f * static_cast<float>(step)},
               {0, kit.Random(-6.0f, 6.0f), 0});
    }
  // A timber crane over the pit: mast, jib, rope.
  kit.Prop("Crane Mast", MeshName("box", {0.4f, 7.0f, 0.4f}), wood, {6.0f, 3.5f, 9.0f});
  // The tilt raises the end away from the mast. At x 1.2, which is 2.4 m from the jib's centre, it
  // is about 0.5 m higher, near 7.3, and there the rope's upper end at 7.2 meets it.
  kit.Prop("Crane Jib", MeshName("box", {6.0f, 0.3f, 0.3f}), wood, {3.6f, 6.8f, 9.0f}, {0, 0, -12.0f});
  kit.Prop("Crane Rope", MeshName("box", {0.04f, 4.0f, 0.04f}), wood, {1.2f, 5.2f, 9.0f});
  for (int i = 0; i < 9; ++i)
    kit.Prop("Cut Stone", MeshName("box", {kit.Random(0.8f, 1.4f), kit.Random(0.5f, 0.9f), kit.Random(0.8f, 1.2f)}),
             rock, {kit.Random(-10.0f, 10.0f), 0.35f, kit.Random(4.5f, 9.0f)}, {0, kit.Random(0.0f, 90.0f), 0});
}

void Barracks(ArenaKit& kit) {
  const auto& look = kit.look;
  auto timber = kit.Paint("Barracks Timber", look.backdropNear);
  auto roof = kit.Paint("Barracks Roof", Shade(look.backdropNear, 0.6f));
  auto banner = kit.Paint("Banner", look.backdropAccent);
  auto pole = kit.Paint("Pole", look.ringAccent);
  House(kit, {-9.0f, 0, 13.0f}, {12.0f, 3.4f, 5.0f}, timber, roof, 4.0f);
  House(kit, {9.5f, 0, 15.0f}, {12.0f, 3.4f, 5.0f}, timber, roof, -6.0f);
  // The larger hall stands 11 m or more behind the other two and fills the view between them.
  House(kit, {0.0f, 0, 26.0f}, {18.0f, 4.0f, 6.0f}, kit.Paint("Hall", look.backdropFar), roof);
  // A watchtower: four legs, a platform, a roof.
  const Vec3 tower{16.0f, 0, 9.0f};
  for (float dx : {-1.0f, 1.0f})
    for (float dz : {-1.0f, 1.0f})
      kit.Prop("Tower Leg", MeshName("cylinder", {0.15f, 7.0f}), pole, tower + Vec3(dx, 3.5f, dz));
  // Spans 6.7 to 7.7 m, so the 7 m legs reach 0.3 into it, and the roof cone, 1.6 m tall about
  // 8.5, starts exactly on its top.
  kit.Prop("Tower Platform", MeshName("box", {2.8f, 1.0f, 2.8f}), timber, tower + Vec3(0, 7.2f, 0));
  kit.Prop("Tower Roof", MeshName("cone", {2.2f, 1.6f}), roof, tower + Vec3(0, 8.5f, 0));
  for (float x : {-5.0f, -1.5f, 2.0f, 5.5f}) {
    kit.Prop("Banner Pole", MeshName("cylinder", {0.05f, 4.5f}), pole, {x, 2.25f, 6.5f});
    // Shifted by 0.5 so that the cloth, 0.9 wide, hangs to one side: its edge lies 0.05 from the
    // pole's axis, which is the pole's radius.
    kit.Prop("Banner", MeshName("box", {0.9f, 1.6f, 0.03f}), banner, {x + 0.5f, 3.5f, 6.5f});
  }
  for (int i = 0; i < 3; ++i)
    kit.Prop("Weapon Rack", MeshName("box", {1.6f, 1.2f, 0.3f}), timber,
             {-7.5f + 2.2f * static_cast<float>(i), 0.6f, 4.8f});
}

void Market(ArenaKit& kit) {
  const auto& look = kit.look;
  auto plaster = kit.Paint("Plaster", look.backdropNear);
  auto plasterWarm = kit.Paint("Plaster Warm", Mix(look.backdropNear, look.ringAccent, 0.25f));
  auto roof = kit.Paint("Roof Tiles", Mix(look.ringAccent, look.backdropFar, 0.4f));
  auto timber = kit.Paint("Stall Timber", look.ringMain);
  const Color awnings[] = {look.backdropAccent, look.ringAccent,
                           Mix(look.backdropAccent, Color{1, 0.8f, 0.2f, 1}, 0.7f)};
  // Town houses round the square, shoulder to shoulder.
  for (int i = 0; i < 10; ++i) {
    // The houses stand 6 m apart, so walls of the greatest width just meet and narrower ones leave
    // an alley of up to 2 m.
    const float width = kit.Random(4.0f, 6.0f);
    House(kit, {-27.0f + 6.0f * static_cast<float>(i), 0, 14.0f + kit.Random(-0.5f, 0.5f)},
          {width, kit.Random(5.5f, 9.0f), 5.0f}, i % 2 == 0 ? plaster : plasterWarm, roof);
  }
  // Stalls: a counter and a striped awning on four poles.
  for (int i = 0; i < 4; ++i) {
    const Vec3 at{-9.0f + 6.0f * static_cast<float>(i), 0, 7.0f};
    kit.Prop("Counter", MeshName("box", {2.4f, 0.9f, 1.0f}), timber, at + Vec3(0, 0.45f, 0));
    for (float dx : {-1.1f, 1.1f})
      kit.Prop("Stall Pole", MeshName("cylinder", {0.05f, 2.3f}), timber, at + Vec3(dx, 1.15f, 0.4f));
    // Three colours serve four stalls, so the last stall repeats the first one's colour.
    kit.Prop("Awning", MeshName("box", {2.8f, 0.06f, 1.6f}), kit.Paint("Awning", awnings[i % 3]),
             at + Vec3(0, 2.3f, 0.1f), {-12.0f, 0, 0});
  }
  // The fountain in the square's far corner.
  kit.Prop("Fountain Basin", MeshName("cylinder", {1.6f, 0.6f}), kit.Paint("Fountain", look.groundLine),
           {13.0f, 0.3f, 9.0f});
  // Stands on the ground inside the basin, whose rim is at 0.6, so 1.6 of its 2.2 m shows.
  kit.Prop("Fountain Column", MeshName("cylinder", {0.25f, 2.2f}), plaster, {13.0f, 1.1f, 9.0f});
}

void Monastery(ArenaKit& kit) {
  const auto& look = kit.look;
  auto stone = kit.Paint("Cloister Stone", look.backdropNear);
  auto roof = kit.Paint("Cloister Roof", look.backdropAccent);
  auto cypress = kit.Paint("Cypress", Mix(look.backdropFar, Color{0.02f, 0.06f, 0.03f, 1}, 0.7f));
  // The cloister's colonnade under its beam, the church behind, the bell tower beside it.
  for (int i = 0; i < 13; ++i)
    kit.Prop("Column", MeshName("cylinder", {0.28f, 3.4f}), stone,
             {-14.4f + 2.4f * static_cast<float>(i), 1.7f, 11.5f});
  // The underside is at 3.7 - 0.3 = 3.4, the height of the columns. Their centres run from -14.4
  // to 14.4, and the beam's half length of 15.5 carries it past the outermost ones.
  kit.Prop("Architrave", MeshName("box", {31.0f, 0.6f, 0.9f}), stone, {0, 3.7f, 11.5f});
  kit.Prop("Cloister Roof", MeshName("box", {32.0f, 0.3f, 3.4f}), roof, {0, 4.2f, 12.6f}, {-14.0f, 0, 0});
  House(kit, {-4.0f, 0, 20.0f}, {20.0f, 8.0f, 7.0f}, stone, roof);
  kit.Prop("Bell Tower", MeshName("box", {3.6f, 15.0f, 3.6f}), stone, {9.5f, 7.5f, 19.0f});
  // Deeper than the tower by 0.2 and narrower by 0.6, so the dark box shows 0.1 m proud on the
  // front and back faces only and looks like an opening there.
  kit.Prop("Belfry", MeshName("box", {3.0f, 1.6f, 3.8f}), kit.Paint("Belfry", Shade(look.backdropNear, 0.35f)),
           {9.5f, 13.2f, 19.0f});
  // Its base is at 14.95, sunk 0.05 into the tower's top at 15, which avoids a visible seam.
  kit.Prop("Spire", MeshName("cone", {2.7f, 4.5f}), roof, {9.5f, 17.2f, 19.0f});
  for (int i = 0; i < 9; ++i)
    kit.Prop("Cypress", MeshName("cone", {0.8f, kit.Random(5.0f, 7.5f)}), cypress,
             {-24.0f + 6.0f * static_cast<float>(i) + kit.Random(-1.0f, 1.0f), 3.0f, kit.Random(22.0f, 28.0f)});
}

void SaltFlats(ArenaKit& kit) {
  const auto& look = kit.look;
  auto mesa = kit.Paint("Mesa", look.backdropNear);
  auto farMesa = kit.Paint("Far Mesa", look.backdropFar);
  auto crack = kit.Paint("Crack", look.groundLine);
  // Flat to the horizon: only far mesas, wide at the foot, and the salt's cracks.
  for (int i = 0; i < 6; ++i) {
    const float x = -70.0f + 28.0f * static_cast<float>(i) + kit.Random(-6.0f, 6.0f);
    const float z = kit.Random(26.0f, 36.0f);
    // Shared by both boxes of the mesa. At 8 m the foot spans 0 to 4 and the top 0 to 8; both
    // start at the ground, and the narrower, shallower top rises out of the foot to make the step.
    const float height = kit.Random(4.0f, 8.0f);
    const auto& material = i % 2 == 0 ? mesa : farMesa;
    kit.Prop("Mesa Foot", MeshName("box", {kit.Random(18.0f, 26.0f), height * 0.5f, 12.0f}), material,
             {x, height * 0.25f, z});
    kit.Prop("Mesa Top", MeshName("box", {kit.Random(10.0f, 15.0f), height, 8.0f}), material, {x, height * 0.5f, z});
  }
  for (int i = 0; i < 30; ++i)
    kit.Prop("Crack", MeshName("box", {kit.Random(1.0f, 3.5f), 0.01f, 0.04f}), crack,
             {kit.Random(-14.0f, 14.0f), 0.005f, kit.Random(3.6f, 16.0f)}, {0, kit.Random(0.0f, 180.0f), 0});
}

void Fortress(ArenaKit& kit) {
  const auto& look = kit.look;
  auto wall = kit.Paint("Curtain Wall", look.backdropNear);
  auto dark = kit.Paint("Gateway", Shade(look.backdropFar, 0.35f));
  auto roof = kit.Paint("Tower Roof", look.backdropFar);
  auto fire = kit.Paint("Torch Fire", look.backdropAccent);
  auto iron = kit.Paint("Iron", Shade(look.ringAccent, 0.5f));
  kit.Prop("Curtain Wall", MeshName("box", {80.0f, 8.0f, 3.0f}), wall, {0, 4.0f, 16.0f});
  // Forty blocks 1 m wide at a spacing of 2 run from -39 to 39 along the 80 m wall, with gaps as
  // wide as the blocks. Centred at 8.5, they rest on the wall's top at 8.
  for (int i = 0; i < 40; ++i)
    kit.Prop("Merlon", MeshName("box", {1.0f, 1.0f, 3.0f}), wall, {-39.0f + 2.0f * static_cast<float>(i), 8.5f, 16.0f});
  // The two towers cover x from 3 to 9 on either side, clear of the gateway, which reaches only to
  // 2.5.
  Tower(kit, {-6.0f, 0, 14.5f}, 3.0f, 13.0f, wall, roof);
  Tower(kit, {6.0f, 0, 14.5f}, 3.0f, 13.0f, wall, roof);
  // A dark panel and not a hole: the wall's front face is at z 14.5, and the panel's is at 14.2.
  // The bars must stay in front of that, and their backs are at 14.15.
  kit.Prop("Gateway", MeshName("box", {5.0f, 6.5f, 0.4f}), dark, {0, 3.25f, 14.4f});
  for (int bar = 0; bar < 6; ++bar)
    kit.Prop("Portcullis", MeshName("box", {0.1f, 6.5f, 0.1f}), iron,
             {-2.1f + 0.84f * static_cast<float>(bar), 3.25f, 14.1f});
  // Torches on poles light the way to the gate; their flames glow of their own.
  for (float x : {-3.2f, 3.2f, -9.0f, 9.0f}) {
    // Splits the torches into two pairs: those at x ±3.2 stand at 12.8, close to the gate, and
    // those at ±9 stand nearer the ring, at 6.
    const float z = std::abs(x) < 5.0f ? 12.8f : 6.0f;
    kit.Prop("Torch Pole", MeshName("cylinder", {0.06f, 2.2f}), iron, {x, 1.1f, z});
    // The emission is set on this prop's own Renderer, which is dereferenced without a test, so
    // Prop must have attached one.
    kit.Prop("Torch Flame", MeshName("sphere", {0.18f}), fire, {x, 2.35f, z}, {}, Vec3(1, 1.5f, 1))
        .GetComponent<engine::render::Renderer>()
        ->SetEmission(Shade(look.backdropAccent, 2.5f));
  }
}

void ThroneHall(ArenaKit& kit) {
  const auto& look = kit.look;
  auto stone = kit.Paint("Hall Stone", look.backdropNear);
  auto darkStone = kit.Paint("Hall Wall", look.backdropFar);
  auto gold = kit.Paint("Gold", look.ringAccent);
  auto crimson = kit.Paint("Crimson", look.backdropAccent);
  auto window = kit.Paint("Window", look.sunColor);
  // The hall closes the view: side walls, the back wall and a ceiling above the camera's view.
  kit.Prop("Back Wall", MeshName("box", {40.0f, 14.0f, 1.0f}), darkStone, {0, 7.0f, 22.0f});
  for (float x : {-14.0f, 14.0f})
    kit.Prop("Side Wall", MeshName("box", {1.0f, 14.0f, 40.0f}), darkStone, {x, 7.0f, 6.0f});
  // The underside is at 13, exactly the height of the pillars, and the 30 m width covers the side
  // walls, whose outer faces are at ±14.5.
  kit.Prop("Ceiling", MeshName("box", {30.0f, 1.0f, 40.0f}), darkStone, {0, 13.5f, 6.0f});
  for (int row = 0; row < 5; ++row)
    for (float x : {-7.0f, 7.0f})
      kit.Prop("Pillar", MeshName("cylinder", {0.55f, 13.0f}), stone, {x, 6.5f, 4.0f + 3.5f * static_cast<float>(row)});
  // The dais, its steps and the throne, with the carpet running from the ring to it.
  kit.Prop("Dais", MeshName("box", {7.0f, 0.5f, 4.0f}), stone, {0, 0.25f, 18.0f});
  // Wider than the dais by 0.3 on each side and half as high. It reaches forward to z 15.4 while
  // the dais begins at 16, which leaves a tread 0.6 deep towards the ring.
  kit.Prop("Dais Step", MeshName("box", {7.6f, 0.25f, 4.8f}), stone, {0, 0.125f, 17.8f});
  // Rests on the dais, whose top is at 0.5: the seat spans 0.5 to 1.4 and the back 0.5 to 3.7, so
  // raising the dais means raising both.
  kit.Prop("Throne Seat", MeshName("box", {1.6f, 0.9f, 1.2f}), gold, {0, 0.95f, 18.5f});
  kit.Prop("Throne Back", MeshName("box", {1.6f, 3.2f, 0.3f}), gold, {0, 2.1f, 19.1f});
  // Runs from z 4 to 16, so its far end goes under the step and no gap shows before the dais.
  kit.Prop("Carpet", MeshName("box", {2.4f, 0.02f, 12.0f}), crimson, {0, 0.01f, 10.0f});
  // The back wall's face is at z 21.5. The banners and the windows hang just in front of it, since
  // at the same depth or behind it they would flicker or vanish.
  for (float x : {-4.5f, 4.5f}) kit.Prop("Banner", MeshName("box", {1.8f, 6.0f, 0.05f}), crimson, {x, 8.0f, 21.4f});
  // High windows glow with the light that falls through them.
  for (float x : {-10.0f, -3.0f, 3.0f, 10.0f})
    kit.Prop("Window", MeshName("box", {1.4f, 3.2f, 0.05f}), window, {x, 10.0f, 21.45f})
        .GetComponent<engine::render::Renderer>()
        ->SetEmission(Shade(look.sunColor, 0.8f));
}

}  // namespace

// Adds one location's props to the kit. There is no default case: a kind without a case of its own
// builds nothing, and compilers can warn when a new enumerator is not handled here.
void BuildBackdrop(ArenaKit& kit, levels::BackdropKind kind) {
  using levels::BackdropKind;
  switch (kind) {
    case BackdropKind::Meadow:
      return Meadow(kit);
    case BackdropKind::Mill:
      return Mill(kit);
    case BackdropKind::River:
      return River(kit);
    case BackdropKind::Quarry:
      return Quarry(kit);
    case BackdropKind::Barracks:
      return Barracks(kit);
    case BackdropKind::Market:
      return Market(kit);
    case BackdropKind::Monastery:
      return Monastery(kit);
    case BackdropKind::SaltFlats:
      return SaltFlats(kit);
    case BackdropKind::Fortress:
      return Fortress(kit);
    case BackdropKind::ThroneHall:
      return ThroneHall(kit);
  }
}

}  // namespace ragduel::scenes
