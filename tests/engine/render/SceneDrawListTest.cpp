/*
 * Checks the list of things to draw that is built from the open scenes and a camera. The tests set
 * up objects, call Build, then read the items and lighting, which describe the scene as it was at
 * that build; after any change the list must be built again. Covered are which renderers are left
 * out, grouping by material, bounding spheres, the choice of light, and skinned meshes split into
 * rigid pieces that follow bones.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Render.h"
#include "engine/render/SceneDrawList.h"
#include "support/Fixtures.h"

namespace ragduel::engine::render {
namespace {

class SceneDrawListTest : public testing::AppFixture {
 protected:
  // Adds the parts a renderer needs to be drawn: an active object, a mesh filter and a material.
  // The mesh name has to be one that can be found, as the result is used unchecked. Tests then
  // take one part away through the returned renderer.
  Renderer& Shown(const char* name, std::shared_ptr<Material> material, const char* mesh = "proc:box") {
    GameObject& object = Create(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(ProceduralMeshes::Find(mesh).Value());
    auto& renderer = object.AddComponent<Renderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }
  Camera& MakeCamera() { return Create("camera").AddComponent<Camera>(); }

  // Rebuilds the list and returns the material names in draw order. Some tests call it only for
  // the rebuild and then read the list itself. Each item must have a material, so renderers
  // without one have to be left out before this loop.
  std::vector<std::string> Drawn(const Camera* camera) {
    list.Build(app->Scenes(), camera);
    std::vector<std::string> names;
    for (const DrawItem& item : list.Items()) names.push_back(item.material->Name());
    return names;
  }

  SceneDrawList list;
};

TEST_F(SceneDrawListTest, GathersOnlyWhatCanBeDrawnGroupedByMaterial) {
  auto red = std::make_shared<Material>("red");
  auto blue = std::make_shared<Material>("blue");
  Shown("a", red);
  Shown("b", blue);
  Shown("c", red);
  Shown("inactive", blue).GetGameObject().SetActive(false);
  Shown("disabled", blue).SetEnabled(false);
  Shown("no material", nullptr);
  Create("no filter").AddComponent<Renderer>().SetSharedMaterial(red);
  GameObject& broken = Create("broken mesh");
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {Vec3(0.0f)};
  mesh->indices = {0, 0};  // not a whole triangle
  broken.AddComponent<MeshFilter>().SetSharedMesh(mesh);
  broken.AddComponent<Renderer>().SetSharedMaterial(red);

  const std::vector<std::string> drawn = Drawn(&MakeCamera());
  // Of the eight objects only a, b and c have everything: the others lack an active object, an
  // enabled renderer, a material, a mesh filter or a valid mesh.
  ASSERT_EQ(drawn.size(), 3u);
  // Same materials sit next to each other, whatever the creation order.
  EXPECT_TRUE((drawn == std::vector<std::string>{"red", "red", "blue"}) ||
              (drawn == std::vector<std::string>{"blue", "red", "red"}));
}

TEST_F(SceneDrawListTest, WithoutACameraNothingIsDrawn) {
  Shown("a", std::make_shared<Material>("red"));
  EXPECT_TRUE(Drawn(nullptr).empty());
  EXPECT_FALSE(list.HasCamera());
}

TEST_F(SceneDrawListTest, BoundsFollowPlacementAndTheLargestScale) {
  Renderer& renderer = Shown("scaled", std::make_shared<Material>("m"), "proc:sphere(0.5)");
  Transform& transform = renderer.GetTransform();
  transform.SetPosition({2, 1, 3});
  transform.SetLocalScale({1, 3, 2});
  Drawn(&MakeCamera());
  ASSERT_EQ(list.Items().size(), 1u);
  const DrawItem& item = list.Items().front();
  EXPECT_NEAR(glm::distance(item.worldCentre, Vec3(2, 1, 3)), 0.0f, 1e-4f);
  // The sphere's radius of 0.5 times the largest scale, 3 on the y axis, gives 1.5. The x or z
  // scale would give a sphere too small for the stretched mesh.
  EXPECT_NEAR(item.worldRadius, 1.5f, 1e-3f);
}

TEST_F(SceneDrawListTest, TheFirstActiveLightLightsTheScene) {
  GameObject& off = Create("off");
  // Created first and coloured green, so choosing it despite its inactive object would show in the
  // colour below.
  off.AddComponent<Light>().SetColor({0, 1, 0, 1});
  off.SetActive(false);
  GameObject& sun = Create("sun");
  sun.GetTransform().SetRotation(EulerDegrees(90, 0, 0));  // straight down
  auto& light = sun.AddComponent<Light>();
  light.SetColor({1, 0.5f, 0.25f, 1});
  light.SetIntensity(2.0f);
  Drawn(&MakeCamera());
  const SceneLighting& lighting = list.Lighting();
  ASSERT_TRUE(lighting.hasLight);
  EXPECT_NEAR(glm::distance(lighting.direction, Vec3(0, -1, 0)), 0.0f, 1e-5f);
  // The intensity multiplies red, green and blue but not alpha: (1, 0.5, 0.25) times 2 is (2, 1,
  // 0.5), with alpha still 1.
  EXPECT_EQ(lighting.color, (Color{2, 1, 0.5f, 1}));
  EXPECT_TRUE(lighting.shadows);

  sun.SetActive(false);
  Drawn(&MakeCamera());
  EXPECT_FALSE(list.Lighting().hasLight);
}

// Two bones under a renderer at x = 5: a triangle at the hip follows bone 0, one at the knee
// (two corners on bone 1) follows bone 1.
TEST_F(SceneDrawListTest, SkinnedMeshesFollowTheirBonesRigidly) {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0.9f, 0}, {0.1f, 1, 0}, {0, 1.1f, 0}};
  mesh->indices = {0, 1, 2, 3, 4, 5};
  // Puts the full weight on one bone; the other three entries name bone 0 with weight 0 and must
  // not count.
  auto weigh = [](std::uint16_t bone) { return BoneWeight{{bone, 0, 0, 0}, {1, 0, 0, 0}}; };
  // The second triangle is mixed: its first corner belongs to bone 0 and the other two to bone 1,
  // so the majority gives the whole triangle to bone 1.
  mesh->boneWeights = {weigh(0), weigh(0), weigh(0), weigh(0), weigh(1), weigh(1)};
  // A bind pose takes a mesh point into its bone's own space. The knee sits at y = 1, so its
  // matrix moves points down by 1: (0.1, 1, 0) becomes (0.1, 0, 0).
  mesh->bindPoses = {Mat4(1.0f), glm::translate(Mat4(1.0f), Vec3(0, -1, 0))};

  GameObject& body = Create("body");
  body.GetTransform().SetPosition({5, 0, 0});
  GameObject& hip = Create("hip", &body.GetTransform());
  GameObject& knee = Create("knee", &hip.GetTransform());
  knee.GetTransform().SetLocalPosition({0, 1, 0});
  auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
  skinned.SetSharedMesh(mesh);
  // The order matters: position in this list is the index used by the weights and the bind poses.
  skinned.SetBones({Ref<Transform>(hip.GetTransform()), Ref<Transform>(knee.GetTransform())});
  skinned.SetSharedMaterial(std::make_shared<Material>("skin"));
  const Camera& camera = MakeCamera();

  // World position of corner `corner` of the piece that holds source vertex `vertex`'s position.
  auto placed = [&](Vec3 local) {
    // Pieces keep the positions of the source mesh, so a corner is found by its modelled place and
    // then moved by its piece's matrix. All six positions differ, so at most one corner matches.
    for (const DrawItem& item : list.Items())
      for (const Vec3& p : (*item.mesh)->positions)
        if (glm::distance(p, local) < 1e-6f) return Vec3(item.model * Vec4(p, 1));
    ADD_FAILURE() << "no piece holds " << local.x << ", " << local.y;
    return Vec3(0.0f);
  };
  auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };

  list.Build(app->Scenes(), &camera);
  // One item for each bone that has triangles.
  ASSERT_EQ(list.Items().size(), 2u);
  EXPECT_TRUE(near(placed({0.1f, 1, 0}), {5.1f, 1, 0}));  // the bind pose: as modelled

  knee.GetTransform().SetLocalRotation(EulerDegrees(0, 0, 90));  // the knee bends
  list.Build(app->Scenes(), &camera);
  // In knee space the corner is (0.1, 0, 0). Turned 90 degrees about z it is (0, 0.1, 0), and with
  // the knee at (5, 1, 0) it lands on (5, 1.1, 0).
  EXPECT_TRUE(near(placed({0.1f, 1, 0}), {5, 1.1f, 0}));
  EXPECT_TRUE(near(placed({0.1f, 0, 0}), {5.1f, 0, 0}));  // the hip's triangle stays

  // The renderer's bone list still refers to the knee. The corner must return to its modelled
  // place under the body, not keep the bent position from the last build.
  Destroy(knee);
  Tick();
  list.Build(app->Scenes(), &camera);
  EXPECT_TRUE(near(placed({0.1f, 1, 0}), {5.1f, 1, 0}));  // a destroyed bone: back to the bind pose
}

}  // namespace
}  // namespace ragduel::engine::render
