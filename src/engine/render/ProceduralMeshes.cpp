/*
 * Generates simple solids as triangle meshes and serves them by name, such as a shape followed by
 * numbers in brackets. The shape functions describe a surface as a position and normal for each
 * (u, v) and leave the grid, the triangles and their winding to MeshBuilder. Find() parses the
 * name, calls the builder registered for the shape and caches the mesh under the full name, so
 * equal names share one mesh. Register() adds or replaces a shape and discards what the old one
 * had built. One mutex guards both the shapes and the cache.
 */
#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace ragduel::engine::render {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Collects vertices and triangles; every triangle is wound outwards by comparing its face normal
// with the normals of its corners, so surface builders need not care about parameter direction.
struct MeshBuilder {
  Mesh mesh;

  std::uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }

  // The corners may be given in either order. The result is counter-clockwise seen from the side
  // the normals point to, so the normals have to be right before this is called.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = mesh.positions;
    const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The squared length of the cross product is four times the squared area. Where a grid row
    // shrinks to a point, one of the two triangles in each cell has no area and is dropped here.
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole
    const auto& n = mesh.normals;
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  // A grid of (columns + 1) × (rows + 1) vertices from `point(u, v)` with u, v in 0..1.
  template <class Point>
  void Surface(int columns, int rows, Point point) {
    // The builder may already hold other surfaces, so the indices below start from this offset.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row)
      for (int column = 0; column <= columns; ++column) {
        // On a closed surface the last column repeats the positions of the first with u = 1
        // instead of 0, so a texture wraps without running backwards across the seam.
        const Vec2 uv{static_cast<float>(column) / columns, static_cast<float>(row) / rows};
        auto [position, normal] = point(uv.x, uv.y);
        Vertex(position, normal, uv);
      }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        // The cell's first corner. With two columns the stride is 3, so row 1, column 0 starts at
        // 3 and its corners are 3, 4, 7 and 6.
        const std::uint32_t i = first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
        Triangle(i, i + 1, i + stride + 1);
        Triangle(i, i + stride + 1, i + stride);
      }
  }

  // A flat disc at height y facing `up` (+1 or −1).
  void Disc(float radius, float y, float up, int segments) {
    // The disc has its own rim vertices with a flat normal, which keeps the edge to a neighbouring
    // side surface sharp.
    const Vec3 normal{0.0f, up, 0.0f};
    const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    // Emits one more rim vertex than there are segments, so the last triangle needs no wrap back
    // to the first.
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.0f * Pi * static_cast<float>(i) / segments;
      Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal,
             {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int i = 0; i < segments; ++i) Triangle(centre, first + i, first + i + 1);
  }
};

// A point on a sphere of `radius` at longitude u (0..1) and polar angle theta (0 at the top).
std::pair<Vec3, Vec3> SpherePoint(float radius, float u, float theta) {
  // The direction has unit length, so it serves as the normal and, scaled by the radius, as the
  // position. Theta 0 gives (0, 1, 0), and half of Pi gives the equator.
  const float phi = 2.0f * Pi * u;
  const Vec3 normal{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  return {normal * radius, normal};
}

// Arguments can be left off from the end: box(2) becomes 2 by 1 by 1.
float Arg(const std::vector<float>& arguments, std::size_t index, float fallback) {
  return index < arguments.size() ? arguments[index] : fallback;
}

struct Shape {
  ProceduralMeshes::Builder builder;
  std::size_t maxArguments;
};

// The maps compare with std::less<>, so a string_view can be looked up without building a string.
// The cache owns its meshes, so they stay alive even when nobody else holds them.
struct Registry {
  std::mutex mutex;
  std::map<std::string, Shape, std::less<>> shapes;
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> built;
};

// Every size must be positive: a zero or negative radius would emit an empty or inside-out mesh.
template <class Make>
Result<Mesh> BuildPositive(const std::vector<float>& arguments, const Make& make) {
  // The negated test also catches NaN. Only the arguments given are checked, so an empty list
  // passes and the defaults apply.
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (!(arguments[i] > 0.0f)) return Error{"argument " + std::to_string(i + 1) + ": expected a positive number"};
  return make(arguments);
}

void AddBuiltInShapes(Registry& r) {
  // Wraps a built-in shape in the positive-size check. Builders added through Register() are
  // stored as they are and have to check their own arguments.
  auto add = [&r](std::string name, std::size_t maxArguments, auto make) {
    r.shapes[std::move(name)] =
        Shape{[make](const std::vector<float>& a) { return BuildPositive(a, make); }, maxArguments};
  };
  add("box", 3, [](const auto& a) { return ProceduralMeshes::Box({Arg(a, 0, 1), Arg(a, 1, 1), Arg(a, 2, 1)}); });
  add("roundedbox", 4, [](const auto& a) {
    return ProceduralMeshes::RoundedBox({Arg(a, 0, 1), Arg(a, 1, 1), Arg(a, 2, 1)}, Arg(a, 3, 0.1f));
  });
  add("sphere", 1, [](const auto& a) { return ProceduralMeshes::Sphere(Arg(a, 0, 0.5f)); });
  add("capsule", 2, [](const auto& a) { return ProceduralMeshes::Capsule(Arg(a, 0, 0.5f), Arg(a, 1, 2)); });
  add("cylinder", 2, [](const auto& a) { return ProceduralMeshes::Cylinder(Arg(a, 0, 0.5f), Arg(a, 1, 2)); });
  add("dome", 2, [](const auto& a) { return ProceduralMeshes::Dome(Arg(a, 0, 0.5f), Arg(a, 1, 0.5f)); });
  add("cone", 2, [](const auto& a) { return ProceduralMeshes::Cone(Arg(a, 0, 0.5f), Arg(a, 1, 1)); });
  add("plane", 2, [](const auto& a) { return ProceduralMeshes::Plane(Arg(a, 0, 10), Arg(a, 1, 1)); });
}

Registry& TheRegistry() {
  static Registry registry;
  // Local statics are initialised once, and other threads wait for that, so the shapes can be
  // filled in without taking the mutex.
  static const bool filled = (AddBuiltInShapes(registry), true);
  (void)filled;
  return registry;
}

// Splits on commas: "2, 0.5" gives 2 and 0.5. Blank text gives an empty list, but an empty part
// such as the one in "1,,2" or after the comma in "1," is an error.
Result<std::vector<float>> ParseArguments(std::string_view text) {
  std::vector<float> arguments;
  if (text.find_first_not_of(' ') == std::string_view::npos) return arguments;
  while (true) {
    const std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared to reject
    // "2x". It also accepts "inf" and "nan", which the finite check turns away.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(value))
      return Error{"argument " + std::to_string(arguments.size() + 1) + ": expected a number, got \"" +
                   std::string(part) + "\""};
    arguments.push_back(value);
    if (comma == std::string_view::npos) return arguments;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

// The six faces do not share vertices, which gives 24 vertices and 12 triangles with flat normals
// and a full 0 to 1 uv range per face.
Mesh ProceduralMeshes::Box(Vec3 size) {
  MeshBuilder b;
  const Vec3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 normal(0.0f);
      normal[axis] = side;
      // The other two axes in cyclic order: for axis 1 they are 2 and 0.
      const int uAxis = (axis + 1) % 3;
      const int vAxis = (axis + 2) % 3;
      b.Surface(1, 1, [&](float u, float v) {
        Vec3 p(0.0f);
        p[axis] = side * half[axis];
        p[uAxis] = (u * 2.0f - 1.0f) * half[uAxis];
        p[vAxis] = (v * 2.0f - 1.0f) * half[vAxis];
        return std::pair{p, normal};
      });
    }
  b.mesh.name = "box";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::RoundedBox(Vec3 size, float radius, int segments) {
  MeshBuilder b;
  // The radius cannot exceed half the shortest side, or the inner box would get a negative size. A
  // unit cube with radius 0.8 is cut to 0.5, which leaves an inner box of size 0 and so a sphere.
  radius = std::min({radius, size.x * 0.5f, size.y * 0.5f, size.z * 0.5f});
  const Vec3 inner = size * 0.5f - Vec3(radius);
  // Each face is a grid over the outer box; a point is pulled onto the rounded surface by
  // offsetting the nearest point of the inner box by the radius. The grid lines sit at the inner
  // box edges, so the flat parts stay two triangles wide and the edges get `segments` bands.
  const int cells = 2 * segments + 1;
  // Maps a grid position to a coordinate on the outer box. With 2 segments the six lines fall at
  // -h - r, -h - r/2, -h, h, h + r/2 and h + r, where h is halfInner and r the radius. The segment
  // count must be at least 1, as it divides.
  auto coordinate = [&](float t, float halfInner) {
    // t is a column or row divided by the cell count; rounding recovers the whole number exactly.
    const int cell = static_cast<int>(std::lround(t * cells));
    if (cell <= segments) return -halfInner - radius + radius * static_cast<float>(cell) / segments;
    return halfInner + radius * static_cast<float>(cell - segments - 1) / segments;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const int uAxis = (axis + 1) % 3;
      const int vAxis = (axis + 2) % 3;
      b.Surface(cells, cells, [&](float u, float v) {
        Vec3 p(0.0f);
        p[axis] = side * (inner[axis] + radius);
        p[uAxis] = coordinate(u, inner[uAxis]);
        p[vAxis] = coordinate(v, inner[vAxis]);
        // Faces that meet at an edge compute the same position and normal there, so the shading
        // runs smoothly across although the vertices are separate.
        const Vec3 nearest = glm::clamp(p, -inner, inner);
        Vec3 normal = p - nearest;
        const float length = glm::length(normal);
        normal = length > 1e-6f ? normal / length : Vec3(0.0f);
        // With a radius of zero the point lies on the inner box and has no direction of its own,
        // so the face's normal is used.
        if (length <= 1e-6f) normal[axis] = side;
        return std::pair{nearest + normal * radius, normal};
      });
    }
  b.mesh.name = "roundedbox";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::Sphere(float radius, int segments, int rings) {
  MeshBuilder b;
  // v runs from the top pole to the bottom one.
  b.Surface(segments, rings, [&](float u, float v) { return SpherePoint(radius, u, v * Pi); });
  b.mesh.name = "sphere";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::Capsule(float radius, float height, int segments, int rings) {
  MeshBuilder b;
  // The height includes both caps, so the radius is held to half of it. Radius 0.5 and height 2
  // put the cap centres at y = 0.5 and -0.5 and the ends at 1 and -1.
  radius = std::min(radius, height * 0.5f);
  const float offset = height * 0.5f - radius;
  // Rings + 1 rows: the middle row is duplicated so the equator stretches into the cylinder.
  const int half = std::max(rings / 2, 2);
  b.Surface(segments, 2 * half + 1, [&](float u, float v) {
    const int row = static_cast<int>(std::lround(v * (2 * half + 1)));
    const bool top = row <= half;
    // With half = 2, rows 0 to 5 get 0, 45, 90, 90, 135 and 180 degrees. The two rows at 90
    // degrees are moved apart by the offset and form the straight side.
    const float theta = Pi * 0.5f * static_cast<float>(top ? row : row - 1) / half;
    auto [p, n] = SpherePoint(radius, u, theta);
    p.y += top ? offset : -offset;
    return std::pair{p, n};
  });
  b.mesh.name = "capsule";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::Cylinder(float radius, float height, int segments) {
  MeshBuilder b;
  b.Surface(segments, 1, [&](float u, float v) {
    const float phi = 2.0f * Pi * u;
    const Vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
    // v = 0 is the top edge. The normal stays horizontal; the caps below add their own vertices
    // with vertical normals.
    return std::pair{Vec3(n.x * radius, height * (0.5f - v), n.z * radius), n};
  });
  b.Disc(radius, height * 0.5f, 1.0f, segments);
  b.Disc(radius, -height * 0.5f, -1.0f, segments);
  b.mesh.name = "cylinder";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::Dome(float radius, float coverage, int segments, int rings) {
  MeshBuilder b;
  coverage = std::clamp(coverage, 0.05f, 1.0f);
  // Coverage is the share of the sphere's height that the dome spans: 0.5 gives 90 degrees, a
  // hemisphere, and 1 gives 180 degrees, the whole sphere.
  const float maxTheta = std::acos(1.0f - 2.0f * coverage);
  // The shell is 6% of the radius thick, so radius 0.5 puts the inner surface at 0.47.
  const float thickness = radius * 0.06f;
  b.Surface(segments, rings, [&](float u, float v) { return SpherePoint(radius, u, v * maxTheta); });
  // The inside faces inwards, so the shell reads as solid when seen from below.
  b.Surface(segments, rings, [&](float u, float v) {
    auto [p, n] = SpherePoint(radius - thickness, u, v * maxTheta);
    return std::pair{p, -n};
  });
  // The rim joins outer and inner edges.
  b.Surface(segments, 1, [&](float u, float v) {
    auto [p, n] = SpherePoint(radius - thickness * v, u, maxTheta);
    const Vec3 down = glm::normalize(Vec3(n.x * std::cos(maxTheta), -std::sin(maxTheta), n.z * std::cos(maxTheta)));
    return std::pair{p, maxTheta > Pi * 0.5f ? -down : down};
  });
  b.mesh.name = "dome";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::Cone(float radius, float height, int segments) {
  MeshBuilder b;
  // As the y part of the normal this makes it perpendicular to the side, whose direction is
  // (radius, -height) in profile: radius - height * radius / height is 0. The height must not be
  // zero.
  const float slope = radius / height;
  b.Surface(segments, 1, [&](float u, float v) {
    const float phi = 2.0f * Pi * u;
    const Vec3 n = glm::normalize(Vec3(std::cos(phi), slope, std::sin(phi)));
    // The radius is 0 at v = 0, so the tip is a row of coincident vertices, each with the normal
    // of its own direction.
    const float r = radius * v;
    return std::pair{Vec3(r * std::cos(phi), height * (0.5f - v), r * std::sin(phi)), n};
  });
  b.Disc(radius, -height * 0.5f, -1.0f, segments);
  b.mesh.name = "cone";
  return std::move(b.mesh);
}

Mesh ProceduralMeshes::Plane(float size, float tile) {
  MeshBuilder b;
  const float half = size * 0.5f;
  b.Surface(1, 1, [&](float u, float v) {
    return std::pair{Vec3((u * 2.0f - 1.0f) * half, 0.0f, (v * 2.0f - 1.0f) * half), Axis::Up};
  });
  // Spreads the uvs so one copy of the texture covers `tile` units: size 10 with tile 2 runs from
  // 0 to 5. This tiles only with a texture set to repeat.
  for (Vec2& uv : b.mesh.uvs) uv *= size / tile;
  b.mesh.name = "plane";
  return std::move(b.mesh);
}

Result<std::shared_ptr<Mesh>> ProceduralMeshes::Find(std::string_view name) {
  auto fail = [&](const std::string& what) { return Error{std::string(name) + ": " + what}; };
  if (!IsProcedural(name)) return fail("expected a name starting with \"proc:\"");
  Registry& registry = TheRegistry();
  // Held while the builder runs, so a builder must not call Find() or Register() itself.
  std::lock_guard lock(registry.mutex);
  // The key is the exact text, so "box" and "box(1)" after the prefix are built separately though
  // they look the same. Failed names are not remembered and are parsed again.
  if (auto found = registry.built.find(name); found != registry.built.end()) return found->second;

  std::string_view rest = name.substr(Prefix.size());
  std::vector<float> arguments;
  const std::size_t open = rest.find('(');
  // Without a bracket `open` is npos, and substr then takes the whole rest as the shape name.
  std::string_view shapeName = rest.substr(0, open);
  if (open != std::string_view::npos) {
    if (rest.back() != ')') return fail("expected \")\" at the end");
    // For box(1,2) the bracket is at 3 and the length is 8, which leaves the 3 characters "1,2".
    // The length cannot go below zero, since the closing bracket was found after the opening one.
    auto parsed = ParseArguments(rest.substr(open + 1, rest.size() - open - 2));
    if (!parsed) return fail(parsed.ErrorMessage());
    arguments = std::move(parsed).Value();
  }
  const auto shape = registry.shapes.find(shapeName);
  if (shape == registry.shapes.end()) return fail("unknown shape \"" + std::string(shapeName) + "\"");
  if (arguments.size() > shape->second.maxArguments)
    return fail("expected at most " + std::to_string(shape->second.maxArguments) + " arguments, got " +
                std::to_string(arguments.size()));
  auto mesh = shape->second.builder(arguments);
  if (!mesh) return fail(mesh.ErrorMessage());
  auto shared = std::make_shared<Mesh>(std::move(mesh).Value());
  // Replaces the shape's plain name, so a later message about this mesh shows the name it was
  // requested by.
  shared->name = std::string(name);
  registry.built.emplace(std::string(name), shared);
  // Callers share this object with the cache, so an edit to it shows for everyone who asks for the
  // same name.
  return shared;
}

void ProceduralMeshes::Register(std::string shape, Builder builder) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Drops cached meshes of this shape so the next Find() uses the new builder; whoever already
  // holds an old mesh keeps it. It has to run before the name is moved from below.
  std::erase_if(registry.built, [&](const auto& entry) {
    const std::string_view rest = std::string_view(entry.first).substr(Prefix.size());
    return rest.substr(0, rest.find('(')) == shape;
  });
  registry.shapes[std::move(shape)] = Shape{std::move(builder), 16};
}

}  // namespace ragduel::engine::render
