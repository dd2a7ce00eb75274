#include "support/Fixtures.h"

namespace ragduel::testing {

AppFixture::AppFixture() : app(std::make_unique<engine::Application>()) { scene = &app->Scenes().CreateScene("Test"); }

AppFixture::~AppFixture() { app.reset(); }

void AppFixture::TearDown() { app.reset(); }

void AppFixture::Tick(int frames, float delta) {
  for (int i = 0; i < frames; ++i) app->Tick(delta);
}

engine::GameObject& AppFixture::Create(std::string name, engine::Transform* parent) {
  return scene->CreateGameObject(std::move(name), parent);
}

}  // namespace ragduel::testing
