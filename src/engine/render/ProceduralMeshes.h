#pragma once
// ProceduralMeshes: low-poly shapes built in code and found by name, so content can name a mesh
// without a model file. Names:
//   proc:<shape>                 the shape with its default size
//   proc:<shape>(a,b,...)        the shape with its arguments, metres
// Shapes (defaults in brackets), all centred on the origin, Y up:
//   box(x=1,y=1,z=1)             flat-shaded box
//   roundedbox(x=1,y=1,z=1,r=0.1) box with rounded edges and corners (torsos, armour plates)
//   sphere(r=0.5)                heads, joints
//   capsule(r=0.5,h=2)           limbs; h is the whole height along Y, caps included
//   cylinder(r=0.5,h=2)          capped; weapon grips and shafts
//   dome(r=0.5,c=0.5)            a shell with its inside, the top `c` (0..1) of a sphere's height:
//                                hair, helmets, shoulder guards
//   cone(r=0.5,h=1)              capped; spikes, blade tips, helmet crests
//   plane(size=10,tile=1)        floor in the XZ plane facing up, uvs in tiles of `tile` metres
// Triangles wind so that (b − a) × (c − a) points out of the surface. A name is built once and
// the same shared mesh is handed out afterwards.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Mesh.h"

namespace ragduel::engine::render {

class ProceduralMeshes {
 public:
  static constexpr std::string_view Prefix = "proc:";

  static Mesh Box(Vec3 size);
  static Mesh RoundedBox(Vec3 size, float radius, int segments = 3);
  static Mesh Sphere(float radius, int segments = 16, int rings = 10);
  static Mesh Capsule(float radius, float height, int segments = 16, int rings = 10);
  static Mesh Cylinder(float radius, float height, int segments = 16);
  static Mesh Dome(float radius, float coverage, int segments = 16, int rings = 8);
  static Mesh Cone(float radius, float height, int segments = 16);
  static Mesh Plane(float size, float tile);

  // The shared mesh for a "proc:" name. Unknown shapes, bad arguments and too many arguments are
  // errors naming the text: "proc:capsule(0.1,x): argument 2: expected a number".
  static Result<std::shared_ptr<Mesh>> Find(std::string_view name);
  static bool IsProcedural(std::string_view name) { return name.substr(0, Prefix.size()) == Prefix; }

  // Adds a shape under `proc:<shape>`; its builder receives the parsed arguments (possibly fewer
  // than it takes: it fills in defaults). A shape registered twice keeps the later builder.
  using Builder = std::function<Result<Mesh>(const std::vector<float>& arguments)>;
  static void Register(std::string shape, Builder builder);
};

}  // namespace ragduel::engine::render
