#pragma once
// A headless UI with the game's input wired as in the game scope: the DataManager and the
// InputManager installed into a container that also holds a scripted pointer source, which the
// manager connects to at Initialize(). Frames are ticked at 1/8 s, so real-time thresholds fall
// on exact frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/uikit/UiFixture.h"
#include "input/InputManager.h"
#include "input/InputManagerInstaller.h"
#include "input/Interactable.h"
#include "persistence/DataManager.h"
#include "persistence/DataManagerInstaller.h"

namespace ragduel::input {

inline constexpr float Frame = 0.125f;  // seconds per test frame

// Names of an Interactable's events as they fire; a run of drags shows once (a held finger drags
// every frame).
class EventLog {
 public:
  void Attach(Interactable& interactable) {
    interactable.OnPointerEnter().Subscribe([this] { Add("enter"); });
    interactable.OnPointerMove().Subscribe([this] { Add("move"); });
    interactable.OnPointerExit().Subscribe([this] { Add("exit"); });
    interactable.OnPointerDown().Subscribe([this] { Add("down"); });
    interactable.OnPointerDrag().Subscribe([this] { Add("drag"); });
    interactable.OnPointerHold().Subscribe([this] { Add("hold"); });
    interactable.OnPointerUp().Subscribe([this] { Add("up"); });
    interactable.OnPointerClick().Subscribe([this] { Add("click"); });
  }
  void Add(const std::string& name) {
    if (name != "drag" || _names.empty() || _names.back() != name) _names.push_back(name);
  }
  std::string Text() const {
    std::string text;
    for (const auto& name : _names) text += (text.empty() ? "" : " ") + name;
    return text;
  }

 private:
  std::vector<std::string> _names;
};

class InputFixture : public engine::uikit::UiFixture {
 protected:
  InputFixture() {
    app->AddSystem(pointers);
    engine::di::ContainerBuilder builder;
    persistence::DataManagerInstaller().Install(builder);
    // Not owned by the container: the fixture's member.
    builder.RegisterInstance(std::shared_ptr<engine::platform::IPointerSource>(&pointers, [](auto*) {}));
    InputManagerInstaller().Install(builder);
    auto built = builder.Build();
    EXPECT_TRUE(built.Ok()) << (built.Ok() ? "" : built.ErrorMessage());
    container = std::move(built).Value();
    input = container->Resolve<InputManager>();
    data = container->Resolve<persistence::DataManager>();
  }

  void TearDown() override {
    engine::uikit::UiFixture::TearDown();
    input.reset();
    data.reset();
    container.reset();
  }

  // A UI rect of `rect` (canvas units = pixels at 1920×1080) under `parent`, hit by the UI test.
  template <class T = Interactable, class... A>
  T& MakeTouchable(engine::Component& parent, engine::render::Rect rect, std::string name, A&&... args) {
    engine::uikit::Image& image = MakeImage(parent, rect, std::move(name));
    return image.GetGameObject().AddComponent<T>(std::forward<A>(args)...);
  }

  void Frames(int count = 1) { Tick(count, Frame); }

  engine::platform::ScriptedPointerSource pointers;
  std::unique_ptr<engine::di::Container> container;
  std::shared_ptr<InputManager> input;
  std::shared_ptr<persistence::DataManager> data;
};

}  // namespace ragduel::input
