#pragma once
// A headless application with the game's physics world and layer table, and the fighter template
// loaded from the source tree's content/ (once per test program).
#include <memory>

#include "scenes/FighterBuilder.h"
#include "scenes/FighterTemplate.h"
#include "scenes/GameLayers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "input/InputManager.h"
#include "support/Fixtures.h"

namespace ragduel::testing {

inline const std::filesystem::path ContentRoot = std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content";

class ContentFixture : public AppFixture {
 protected:
  static void SetUpTestSuite() {
    if (fighterTemplate) return;
    auto loaded = scenes::FighterTemplate::Load(ContentRoot);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    fighterTemplate = loaded.Value();
  }
  void SetUp() override {
    ASSERT_TRUE(fighterTemplate);
    world = std::make_unique<engine::physics::PhysicsWorld>(*app, engine::physics::PhysicsWorldDef{.substeps = 2});
    scenes::ConfigureLayerCollisions(*world);
  }
  void TearDown() override {
    AppFixture::TearDown();
    world.reset();
  }
  void Step(int steps = 1) { Tick(steps, 0.02f); }

  // A static floor on the floor layer with its top face at y = 0.
  void Floor() {
    engine::GameObject& floor = Create("Floor");
    floor.SetLayer(scenes::GameLayers::Floor);
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::physics::Collider>(
        engine::physics::ColliderDef{.type = engine::physics::ShapeType::Box, .halfExtents = {20.0f, 0.5f, 20.0f}});
  }
  scenes::Fighter& Fighter(scenes::FighterSpawn spawn = {}) {
    auto built = scenes::FighterBuilder::Build(*scene, *fighterTemplate, spawn);
    EXPECT_TRUE(built.Ok()) << (built.Ok() ? "" : built.ErrorMessage());
    return *built.Value();
  }

  static inline std::shared_ptr<const scenes::FighterTemplate> fighterTemplate;
  std::unique_ptr<engine::physics::PhysicsWorld> world;
};

// The same with scripted fingers read by an input manager, as a player's touches reach the game.
class TouchFixture : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    app->AddSystem(fingers);
    input.Connect(fingers);
  }
  void TearDown() override {
    input.Disconnect();
    app->RemoveSystem(fingers);
    ContentFixture::TearDown();
  }

  engine::platform::ScriptedPointerSource fingers;
  input::InputManager input;
};

}  // namespace ragduel::testing
