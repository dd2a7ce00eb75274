#pragma once
// Shared headless fixtures: an application you can tick with a scene to build in, a captured log
// and a temporary data directory.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"

namespace ragduel::testing {

// A fresh Application on this thread with one empty scene. Tick(n) runs n frames of 1/60 s.
class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;
  // Tears the application down before the derived fixture's members go: hooks may still use them.
  void TearDown() override;

  void Tick(int frames = 1, float delta = 1.0f / 60.0f);
  engine::GameObject& Create(std::string name = "Object", engine::Transform* parent = nullptr);

  engine::LogCapture log;  // declared first: outlives the application
  std::unique_ptr<engine::Application> app;
  engine::Scene* scene = nullptr;
};

}  // namespace ragduel::testing
