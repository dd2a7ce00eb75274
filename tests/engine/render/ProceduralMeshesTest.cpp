/*
 * Checks meshes that are built from a text name such as "proc:box(1,2,3)". One parameterised test
 * measures each shape's bounds and winding, one pins the exact error text for names that cannot be
 * built, and one covers the cache and the registration of new shapes. The lookups are static
 * calls, so what a test registers or builds stays visible to later tests in the same process.
 */
#include <gtest/gtest.h>

#include "engine/render/ProceduralMeshes.h"

namespace ragduel::engine::render {
namespace {

struct ShapeCase {
  const char* name;
  Vec3 low, high;  // expected bounds, metres
  bool convex;     // every face looks away from the origin
};

class ProceduralShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The renderer culls back faces: a shape wound the wrong way, or with normals pointing in,
// shows inside out. Bounds catch sizes mixed up between arguments (radius vs height).
TEST_P(ProceduralShapeTest, HasItsSizeFacesOutwardsAndValidates) {
  const ShapeCase& c = GetParam();
  auto found = ProceduralMeshes::Find(c.name);
  ASSERT_TRUE(found.Ok()) << found.ErrorMessage();
  // Reached only after the assertion on the result. The next three assertions guard the loops
  // below: valid indices, one normal per position, and at least one triangle, without which the
  // winding loop would pass by checking nothing.
  const Mesh& mesh = *found.Value();
  ASSERT_TRUE(mesh.Validate(c.name).Ok());
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_GT(mesh.TriangleCount(), 0u);

  // The bounds start inverted, low above high, so the first vertex replaces both.
  Vec3 low(1e9f), high(-1e9f);
  for (const Vec3& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(low[axis], c.low[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(high[axis], c.high[axis], 1e-4f) << "axis " << axis;
  }

  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vec3 a = mesh.positions[mesh.indices[t]];
    const Vec3 b = mesh.positions[mesh.indices[t + 1]];
    const Vec3 cc = mesh.positions[mesh.indices[t + 2]];
    // The length of this cross product is twice the triangle's area, so a triangle collapsed to a
    // line gives 0 and fails the strict comparison below as well. Nothing is normalised because
    // only the sign matters.
    const Vec3 face = glm::cross(b - a, cc - a);
    const Vec3 normals =
        mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
    ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3 << " winds against its normals";
    // The triangle's centre serves as the outward direction, which holds only for a shape around
    // the origin. The plane lies in y = 0, so its dot product would be 0 and the check would fail;
    // such shapes set convex to false.
    if (c.convex) {
      ASSERT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
  }
}

// Sizes are full extents centred on the origin: box(1,2,3) spans half of each to either side. A
// capsule's height includes its caps, so capsule(0.1,0.6) ends at y = 0.3, not 0.4. The last case
// leaves out the arguments and pins the defaults.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralShapeTest,
    ::testing::Values(ShapeCase{"proc:box(1,2,3)", {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, true},
                      ShapeCase{"proc:roundedbox(0.4,0.5,0.2,0.05)", {-0.2f, -0.25f, -0.1f}, {0.2f, 0.25f, 0.1f}, true},
                      ShapeCase{"proc:sphere(0.25)", Vec3(-0.25f), Vec3(0.25f), true},
                      ShapeCase{"proc:capsule(0.1,0.6)", {-0.1f, -0.3f, -0.1f}, {0.1f, 0.3f, 0.1f}, true},
                      ShapeCase{"proc:cylinder(0.2,1)", {-0.2f, -0.5f, -0.2f}, {0.2f, 0.5f, 0.2f}, true},
                      ShapeCase{"proc:cone(0.5,1)", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      // A hemisphere shell: only its top half, the rim at the equator.
                      ShapeCase{"proc:dome(0.5,0.5)", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
                      ShapeCase{"proc:plane(4,1)", {-2, 0, -2}, {2, 0, 2}, false},
                      ShapeCase{"proc:capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true}));

// Each message begins with the whole name as given, and arguments count from 1. A trailing comma
// opens another, empty argument, so "(0.1,)" fails at argument 2.
TEST(ProceduralMeshesTest, BadNamesAreErrorsThatNameTheText) {
  struct Case {
    const char* name;
    const char* error;
  };
  const Case cases[] = {
      {"proc:teapot", "proc:teapot: unknown shape \"teapot\""},
      {"proc:capsule(0.1,x)", "proc:capsule(0.1,x): argument 2: expected a number, got \"x\""},
      {"proc:capsule(0.1,)", "proc:capsule(0.1,): argument 2: expected a number, got \"\""},
      {"proc:box(1,2,3,4)", "proc:box(1,2,3,4): expected at most 3 arguments, got 4"},
      {"proc:sphere(-1)", "proc:sphere(-1): argument 1: expected a positive number"},
      {"proc:plane(10,0)", "proc:plane(10,0): argument 2: expected a positive number"},
      {"proc:sphere(0.5", "proc:sphere(0.5: expected \")\" at the end"},
      {"capsule", "capsule: expected a name starting with \"proc:\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = ProceduralMeshes::Find(c.name);
    ASSERT_FALSE(found.Ok());
    EXPECT_EQ(found.ErrorMessage(), c.error);
  }
}

TEST(ProceduralMeshesTest, OneNameIsBuiltOnceAndRegisteredShapesReplaceTheirCache) {
  auto first = ProceduralMeshes::Find("proc:sphere(0.3)");
  auto again = ProceduralMeshes::Find("proc:sphere(0.3)");
  ASSERT_TRUE(first.Ok() && again.Ok());
  // Compares the pointers, not the contents: the second lookup must return the very same mesh.
  EXPECT_EQ(first.Value(), again.Value());
  EXPECT_EQ(first.Value()->name, "proc:sphere(0.3)");

  ProceduralMeshes::Register("wedge", [](const std::vector<float>& arguments) -> Result<Mesh> {
    Mesh mesh = ProceduralMeshes::Box(Vec3(arguments.empty() ? 1.0f : arguments[0]));
    return mesh;
  });
  auto wedge = ProceduralMeshes::Find("proc:wedge(2)");
  ASSERT_TRUE(wedge.Ok());
  // Registering the name again must also drop the mesh already cached for "proc:wedge(2)", or the
  // next lookup would still succeed with the old box. The builder's own error comes back with the
  // full name in front.
  ProceduralMeshes::Register("wedge", [](const std::vector<float>&) -> Result<Mesh> { return Error{"retired"}; });
  auto replaced = ProceduralMeshes::Find("proc:wedge(2)");
  ASSERT_FALSE(replaced.Ok());
  EXPECT_EQ(replaced.ErrorMessage(), "proc:wedge(2): retired");
}

}  // namespace
}  // namespace ragduel::engine::render
