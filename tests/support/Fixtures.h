#pragma once
// Shared headless fixtures: an application you can tick with a scene to build in, a captured log
// and a temporary data directory.
#include <gtest/gtest.h>

#include <functional>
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

// Runs `body` in a forked child that the file modes hold to: as root (which reads any file) the
// child first drops to the user "nobody". Returns the child's exit code (body's result), 126 when
// it could not drop root, -1 when it did not exit normally. Directories the child writes must be
// writable by "nobody".
int RunUnprivileged(const std::function<int()>& body);

}  // namespace ragduel::testing
