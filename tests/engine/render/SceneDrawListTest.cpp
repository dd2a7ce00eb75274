#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Render.h"
#include "engine/render/SceneDrawList.h"
#include "support/Fixtures.h"

namespace ragduel::engine::render {
namespace {

class SceneDrawListTest : public testing::AppFixture {
 protected:
  Renderer& Shown(const char* name, std::shared_ptr<Material> material, const char* mesh = "proc:box") {
    GameObject& object = Create(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(ProceduralMeshes::Find(mesh).Value());
    auto& renderer = object.AddComponent<Renderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }
  Camera& MakeCamera() { return Create("camera").AddComponent<Camera>(); }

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
  EXPECT_NEAR(item.worldRadius, 1.5f, 1e-3f);
}

TEST_F(SceneDrawListTest, TheFirstActiveLightLightsTheScene) {
  GameObject& off = Create("off");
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
  EXPECT_EQ(lighting.color, (Color{2, 1, 0.5f, 1}));
  EXPECT_TRUE(lighting.shadows);

  sun.SetActive(false);
  Drawn(&MakeCamera());
  EXPECT_FALSE(list.Lighting().hasLight);
}

}  // namespace
}  // namespace ragduel::engine::render
