#pragma once
// A headless application with a physics world; Step(n) runs n fixed steps of 0.02 s.
#include <memory>

#include "engine/physics/Physics.h"
#include "support/Fixtures.h"

namespace ragduel::testing {

class PhysicsFixture : public AppFixture {
 protected:
  void SetUp() override { world = std::make_unique<engine::physics::PhysicsWorld>(*app, Def()); }
  void TearDown() override {
    AppFixture::TearDown();  // objects go first, while the world still takes their leave
    world.reset();
  }
  virtual engine::physics::PhysicsWorldDef Def() const { return {}; }

  void Step(int steps = 1) { Tick(steps, 0.02f); }

  // An object with one collider and, for a positive mass, a dynamic body.
  engine::GameObject& Body(std::string name, engine::Vec3 position, engine::physics::ColliderDef shape, float mass) {
    engine::GameObject& object = Create(std::move(name));
    object.GetTransform().SetPosition(position);
    if (mass > 0.0f) object.AddComponent<engine::physics::Rigidbody>(engine::physics::RigidbodyDef{.mass = mass});
    object.AddComponent<engine::physics::Collider>(shape);
    return object;
  }
  engine::GameObject& Box(std::string name, engine::Vec3 position, engine::Vec3 halfExtents, float mass) {
    return Body(std::move(name), position, {.type = engine::physics::ShapeType::Box, .halfExtents = halfExtents}, mass);
  }
  engine::GameObject& Ball(std::string name, engine::Vec3 position, float radius, float mass) {
    return Body(std::move(name), position, {.type = engine::physics::ShapeType::Sphere, .radius = radius}, mass);
  }
  // A static floor whose top face lies at y = 0.
  engine::GameObject& Floor(int layer = engine::DefaultLayer) {
    engine::GameObject& floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f}, 0.0f);
    floor.SetLayer(layer);
    return floor;
  }

  std::unique_ptr<engine::physics::PhysicsWorld> world;
};

// Records every contact hook its object receives.
class ContactRecorder : public engine::Component, public engine::physics::ICollisionListener {
 public:
  void OnCollisionEnter(const engine::physics::Collision& collision) override { collisions.push_back(collision); }
  void OnTriggerEnter(engine::physics::Collider& other) override { triggers.push_back(&other); }
  std::vector<engine::physics::Collision> collisions;  // pointers inside are valid only in the hook
  std::vector<engine::physics::Collider*> triggers;
};

}  // namespace ragduel::testing
