// What stands on an arena's border line. Every kind is centred on the walls' colliders (just
// outside the walled area), so what a fighter sees stop it is what stops its steps. The south
// side faces the camera: it stays below the picture's lower edge, like a stage's front.
#include <cmath>
#include <string>
#include <vector>

#include "scenes/ArenaKit.h"
#include "scenes/ArenaScene.h"

namespace ragduel::scenes {

namespace {

using engine::Vec3;
using levels::Color;

// Centre lines of the wall colliders, half a wall's thickness beyond the walled area: 4.5 + 0.1 =
// 4.6 along x and 3.0 + 0.1 = 3.1 along z. BuildColliders works out the same centres for itself,
// so the two have to change together.
constexpr float LineX = ArenaHalfWidth + ArenaWallThickness * 0.5f;
constexpr float LineZ = ArenaHalfDepth + ArenaWallThickness * 0.5f;
constexpr float FrontHeight = 0.35f;  // metres: out of the fight camera's picture

// One border side as a straight segment on the ground. Beam puts the length into the box's x or z
// size instead of rotating the prop, so a side has to run parallel to one of those axes.
struct Side {
  const char* name;
  Vec3 from, to;
  bool front;
  float Length() const { return glm::length(to - from); }
  bool AlongX() const { return std::abs(to.x - from.x) > std::abs(to.z - from.z); }
  // `t` is a fraction of the side, not metres: 0 is `from`, 1 is `to`, 0.5 the middle.
  Vec3 At(float t) const { return from + (to - from) * t; }
  // A box lying along the side: `length` along it, `height` up, `depth` across.
  std::string Beam(float length, float height, float depth) const {
    return AlongX() ? MeshName("box", {length, height, depth}) : MeshName("box", {depth, height, length});
  }
};

// Each side starts at the corner where another one ends, so taking only t = 0 from all four visits
// every corner once; Ropes depends on this. The order also fixes the sequence of draws from the
// kit's generator, so swapping sides changes the random heights and turns.
const std::vector<Side>& Sides() {
  static const std::vector<Side> sides{{"North", {-LineX, 0, LineZ}, {LineX, 0, LineZ}, false},
                                       {"East", {LineX, 0, LineZ}, {LineX, 0, -LineZ}, false},
                                       {"West", {-LineX, 0, -LineZ}, {-LineX, 0, LineZ}, false},
                                       {"South", {LineX, 0, -LineZ}, {-LineX, 0, -LineZ}, true}};
  return sides;
}

Color Darker(Color c, float amount) {
  return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

// Evenly spaced points along a side, ends included, about `spacing` metres apart.
std::vector<float> Stations(const Side& side, float spacing) {
  // Rounding to whole gaps makes the points fit the side exactly, so the real spacing shifts a
  // little: 6.2 m at 1.15 gives 5.39, hence 5 gaps of 1.24 m and 6 points. At least one gap keeps
  // the division below from being by zero.
  const int count = std::max(1, static_cast<int>(std::round(side.Length() / spacing)));
  std::vector<float> stations;
  for (int i = 0; i <= count; ++i) stations.push_back(static_cast<float>(i) / static_cast<float>(count));
  return stations;
}

void Ropes(ArenaKit& kit) {
  auto post = kit.Paint("Ring Post", kit.look.ringMain);
  auto rope = kit.Paint("Ring Rope", kit.look.ringAccent);
  for (const Side& side : Sides()) {
    const float height = side.front ? FrontHeight : 1.35f;
    // The start corner of every side plus the middle of the two long ones, six posts in all. A
    // side's end corner is left to the side that starts there.
    for (float t : {0.0f, 0.5f})
      if (t == 0.0f || side.AlongX()) {
        const Vec3 at = side.At(t);
        kit.Prop(std::string("Post ") + side.name, MeshName("cylinder", {0.08f, height}), post,
                 at + Vec3(0, height * 0.5f, 0), {}, Vec3(1), true);
        kit.Prop(std::string("Post Pad ") + side.name, MeshName("box", {0.2f, 0.14f, 0.2f}), rope,
                 at + Vec3(0, height - 0.07f, 0), {}, Vec3(1), true);
      }
    const std::vector<float> heights = side.front ? std::vector<float>{0.25f} : std::vector<float>{0.45f, 0.8f, 1.15f};
    for (float y : heights)
      kit.Prop(std::string("Rope ") + side.name, side.Beam(side.Length(), 0.04f, 0.04f), rope,
               side.At(0.5f) + Vec3(0, y, 0), {}, Vec3(1), true);
  }
}

void Fence(ArenaKit& kit) {
  auto post = kit.Paint("Fence Post", kit.look.ringMain);
  auto rail = kit.Paint("Fence Rail", kit.look.ringAccent);
  for (const Side& side : Sides()) {
    const float height = side.front ? FrontHeight : 1.05f;
    // Stations includes both ends, so a corner gets a post from each of its two sides. Each post
    // draws one random turn of up to 4 degrees either way.
    for (float t : Stations(side, 1.15f))
      kit.Prop(std::string("Fence Post ") + side.name, MeshName("box", {0.11f, height, 0.11f}), post,
               side.At(t) + Vec3(0, height * 0.5f, 0), {0, kit.Random(-4.0f, 4.0f), 0}, Vec3(1), true);
    const std::vector<float> rails = side.front ? std::vector<float>{0.24f} : std::vector<float>{0.42f, 0.86f};
    for (float y : rails)
      kit.Prop(std::string("Fence Rail ") + side.name, side.Beam(side.Length(), 0.12f, 0.05f), rail,
               side.At(0.5f) + Vec3(0, y, 0), {}, Vec3(1), true);
  }
}

void Palisade(ArenaKit& kit) {
  auto log = kit.Paint("Palisade Log", kit.look.ringMain);
  auto darkLog = kit.Paint("Palisade Log Dark", Darker(kit.look.ringMain, 0.25f));
  auto binding = kit.Paint("Palisade Binding", kit.look.ringAccent);
  for (const Side& side : Sides()) {
    int n = 0;
    for (float t : Stations(side, 0.23f)) {
      // The front logs take the fixed height and draw nothing from the generator; on the other
      // sides each log draws once.
      const float height = side.front ? FrontHeight : kit.Random(1.45f, 1.8f);
      // Every third log is dark, counted afresh on each side; the tip below reuses its log's
      // material.
      const auto& material = ++n % 3 == 0 ? darkLog : log;
      kit.Prop(std::string("Log ") + side.name, MeshName("cylinder", {0.11f, height}), material,
               side.At(t) + Vec3(0, height * 0.5f, 0), {}, Vec3(1), true);
      if (!side.front)
        kit.Prop(std::string("Log Tip ") + side.name, MeshName("cone", {0.11f, 0.28f}), material,
                 side.At(t) + Vec3(0, height + 0.14f, 0), {}, Vec3(1), true);
    }
    kit.Prop(std::string("Binding ") + side.name, side.Beam(side.Length(), 0.1f, 0.26f), binding,
             side.At(0.5f) + Vec3(0, side.front ? 0.2f : 0.95f, 0), {}, Vec3(1), true);
  }
}

void StoneWall(ArenaKit& kit) {
  auto stone = kit.Paint("Wall Stone", kit.look.ringMain);
  auto darkStone = kit.Paint("Wall Stone Dark", Darker(kit.look.ringMain, 0.18f));
  auto cap = kit.Paint("Wall Cap", kit.look.ringAccent);
  constexpr float Course = 0.32f;
  for (const Side& side : Sides()) {
    const int courses = side.front ? 1 : 3;
    for (int course = 0; course < courses; ++course) {
      // Blocks of uneven length; each course starts at another offset, as laid stone does.
      float along = course % 2 == 0 ? 0.0f : -0.3f;
      // Lays one course from left to right of the segment. Blocks are cut to the side's ends: in
      // the second course, a 0.6 m block starting at -0.3 keeps only 0 to 0.3 and is drawn 0.28
      // long, the missing 0.02 being the joint. Remnants of 0.05 m or less are dropped, which also
      // keeps the drawn length positive.
      while (along < side.Length()) {
        const float length = kit.Random(0.5f, 0.85f);
        const float start = std::max(along, 0.0f), end = std::min(along + length, side.Length());
        if (end - start > 0.05f)
          kit.Prop(
              std::string("Stone ") + side.name, side.Beam(end - start - 0.02f, Course - 0.02f, 0.3f),
              kit.Random() < 0.5f ? stone : darkStone,
              side.At((start + end) * 0.5f / side.Length()) + Vec3(0, Course * (static_cast<float>(course) + 0.5f), 0),
              {}, Vec3(1), true);
        // Moves on by the uncut length, so the next block starts where this one would have ended.
        // It is at least 0.5, so the loop ends.
        along += length;
      }
    }
    // The extra 0.36 m carries the cap 0.18 past each end, so the caps of neighbouring sides meet
    // over the corners.
    kit.Prop(std::string("Wall Cap ") + side.name, side.Beam(side.Length() + 0.36f, 0.08f, 0.38f), cap,
             side.At(0.5f) + Vec3(0, Course * static_cast<float>(courses) + 0.04f, 0), {}, Vec3(1), true);
  }
}

void Balustrade(ArenaKit& kit) {
  auto stone = kit.Paint("Balustrade Stone", kit.look.ringMain);
  auto rail = kit.Paint("Balustrade Rail", kit.look.ringAccent);
  for (const Side& side : Sides()) {
    kit.Prop(std::string("Plinth ") + side.name, side.Beam(side.Length() + 0.3f, 0.15f, 0.3f), stone,
             side.At(0.5f) + Vec3(0, 0.075f, 0), {}, Vec3(1), true);
    // Height of the handrail's centre. Balusters start on the 0.15 m plinth and are top - 0.2
    // tall: 0.7 on the far sides, reaching 0.85, and 0.1 in front, reaching 0.25. The front
    // handrail then tops out at 0.345, within FrontHeight.
    const float top = side.front ? 0.3f : 0.9f;
    for (float t : Stations(side, 0.28f))
      kit.Prop(std::string("Baluster ") + side.name, MeshName("cylinder", {0.045f, top - 0.2f}), stone,
               side.At(t) + Vec3(0, 0.15f + (top - 0.2f) * 0.5f, 0), {}, Vec3(1), true);
    kit.Prop(std::string("Handrail ") + side.name, side.Beam(side.Length() + 0.3f, 0.09f, 0.24f), rail,
             side.At(0.5f) + Vec3(0, top, 0), {}, Vec3(1), true);
  }
}

}  // namespace

void BuildRing(ArenaKit& kit, levels::RingKind kind) {
  // Drawing only: a value that matches no case leaves the border undrawn, while the walls'
  // colliders are built separately.
  switch (kind) {
    case levels::RingKind::Ropes:
      return Ropes(kit);
    case levels::RingKind::Fence:
      return Fence(kit);
    case levels::RingKind::Palisade:
      return Palisade(kit);
    case levels::RingKind::StoneWall:
      return StoneWall(kit);
    case levels::RingKind::Balustrade:
      return Balustrade(kit);
  }
}

}  // namespace ragduel::scenes
