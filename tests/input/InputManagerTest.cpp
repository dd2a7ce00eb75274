// Per-finger tracking and picking of the input manager, with scripted fingers.
#include "InputFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace ragduel::input {
namespace {

using engine::Vec2;

std::string NameOf(const Interactable* interactable) {
  return interactable ? interactable->GetGameObject().Name() : "none";
}

class InputManagerTest : public InputFixture {
 protected:
  // Names of the objects of the manager's down and up events, in order.
  void RecordManagerEvents() {
    input->OnPointerDown.Subscribe([this](const InputData& d) { downs += NameOf(d.GetInteractable()) + " "; });
    input->OnPointerUp.Subscribe([this](const InputData& d) { ups += NameOf(d.GetInteractable()) + " "; });
  }
  std::string downs, ups;
};

TEST_F(InputManagerTest, FingersAreTrackedApart) {
  auto& canvas = MakeCanvas();
  auto& a = MakeTouchable(canvas, {100, 100, 200, 100}, "a");
  auto& b = MakeTouchable(canvas, {600, 100, 200, 100}, "b");
  auto& c = MakeTouchable(canvas, {900, 700, 200, 200}, "c");
  EventLog logA, logB, logC;
  logA.Attach(a);
  logB.Attach(b);
  logC.Attach(c);
  RecordManagerEvents();
  int releases0 = 0;
  input->GetTouch(0)->Release.Subscribe([&](const Touch&) { ++releases0; });

  pointers.Down(0, {200, 150});
  pointers.Down(1, {700, 150});
  Frames();
  pointers.Move(0, {210, 150});
  pointers.Move(1, {700, 170});
  Frames();
  pointers.Up(0, {210, 150});  // finger 1 stays down
  Frames();
  // Down, move and up of a third finger within one frame.
  pointers.Down(2, {1000, 800});
  pointers.Move(2, {1003, 800});
  pointers.Up(2, {1003, 800});
  Frames();

  EXPECT_EQ(logA.Text(), "down drag up");  // 10 px of travel: no click
  EXPECT_EQ(logB.Text(), "down drag");
  EXPECT_EQ(logC.Text(), "down drag up click");
  EXPECT_EQ(downs, "a b c ");
  EXPECT_EQ(ups, "a c ");
  EXPECT_FALSE(input->IsPointerDown(0));
  EXPECT_TRUE(input->IsPointerDown(1));
  EXPECT_EQ(NameOf(input->GetSelectedInteractable(0)), "a");  // the selection outlives the up

  const Touch& lifted = *input->GetTouch(0);
  EXPECT_FALSE(lifted.Contact());
  EXPECT_EQ(lifted.InitPosition(), Vec2(200, 150));
  EXPECT_EQ(lifted.FinalPosition(), Vec2(210, 150));
  EXPECT_EQ(lifted.AbsoluteDelta(), Vec2(10, 0));
  const Touch& held = *input->GetTouch(1);
  EXPECT_TRUE(held.Contact());
  EXPECT_EQ(held.AbsoluteDelta(), Vec2(0, 20));
  EXPECT_EQ(held.FinalPosition(), Vec2(700, 150));  // where it came down, until lifted

  // Every sample without contact is a Release, also the mouse (finger 0) hovering with its button
  // up: the final position follows it. The manager sends no second up.
  pointers.Move(0, {50, 50});
  Frames();
  EXPECT_EQ(releases0, 2);
  EXPECT_EQ(lifted.FinalPosition(), Vec2(50, 50));
  EXPECT_EQ(lifted.AbsoluteDelta(), Vec2(-150, -100));
  EXPECT_EQ(ups, "a c ");

  pointers.Up(1, {700, 170});
  Frames();
  EXPECT_EQ(logB.Text(), "down drag up");
}

TEST_F(InputManagerTest, PicksTopmostUiBeforeTheWorld) {
  engine::physics::PhysicsWorld world(*app);
  // The main camera looks down +Z at a touchable box 5 m away, which covers the screen's centre
  // (960, 540) by about 90 px each way. The registered camera looks away, so world picks fall
  // back to the main camera.
  auto& mainCamera = Create("main camera").AddComponent<engine::render::Camera>();
  mainCamera.SetMain(true);
  auto& away = Create("registered camera");
  away.GetTransform().SetLocalRotation(engine::EulerDegrees(0, 180, 0));
  data->SetData<engine::render::Camera>(InputManager::CameraId, &away.AddComponent<engine::render::Camera>());
  ASSERT_NE(input->GetCamera(), nullptr);
  auto& box = Create("world");
  box.GetTransform().SetLocalPosition({0, 0, 5});
  box.AddComponent<engine::physics::Collider>();
  box.AddComponent<Interactable>();

  auto& canvas = MakeCanvas();
  MakeTouchable(canvas, {940, 480, 60, 40}, "button");  // over the box
  MakeImage(canvas, {900, 540, 40, 60}, "panel");       // over the box, not touchable: lets fingers through
  auto& parent = MakeTouchable(canvas, {100, 800, 200, 100}, "parent");
  MakeImage(parent, {20, 20, 60, 40}, "label");  // a graphic inside a touchable parent
  MakeTouchable(canvas, {1500, 100, 200, 200}, "lower");
  MakeTouchable(canvas, {1600, 200, 200, 200}, "upper");  // a later sibling: on top

  struct Row {
    Vec2 at;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {{950, 500}, "button"}, {{960, 570}, "world"},  {{920, 570}, "world"},  {{50, 50}, "none"},
      {{150, 840}, "parent"}, {{1650, 250}, "upper"}, {{1550, 150}, "lower"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.at.x) + ", " + std::to_string(row.at.y));
    pointers.Move(0, row.at);
    Frames();
    EXPECT_EQ(NameOf(input->GetCurrentInteractable(0)), row.expected);
  }
}

// The world is picked with a ray of no length limit from the registered camera; the main camera
// is tried only when that camera is missing or its ray hits nothing at all.
TEST_F(InputManagerTest, MainCameraIsTriedOnlyWhenTheRegisteredOneHitsNothing) {
  engine::physics::PhysicsWorld world(*app);
  // Both cameras look down +Z: the main one from the origin at a touchable box, the registered
  // one from x = 100 at a plain wall (a collider without an Interactable).
  auto& mainCamera = Create("main camera").AddComponent<engine::render::Camera>();
  mainCamera.SetMain(true);
  mainCamera.SetClipPlanes(0.1f, 10.0f);  // the box is beyond the far plane: picks ignore it
  auto& box = Create("box");
  box.GetTransform().SetLocalPosition({0, 0, 50});
  box.AddComponent<engine::physics::Collider>();
  box.AddComponent<Interactable>();
  auto& registered = Create("registered camera");
  registered.GetTransform().SetLocalPosition({100, 0, 0});
  auto& wall = Create("wall");
  wall.GetTransform().SetLocalPosition({100, 0, 5});
  wall.AddComponent<engine::physics::Collider>();
  const Vec2 centre{960, 540};
  auto pick = [&] {
    pointers.Move(0, centre);
    Frames();
    return NameOf(input->GetCurrentInteractable(0));
  };

  EXPECT_EQ(pick(), "box");  // no registered camera: the main camera's ray
  data->SetData<engine::render::Camera>(InputManager::CameraId, &registered.AddComponent<engine::render::Camera>());
  EXPECT_EQ(pick(), "none");  // the registered ray hits the wall: no retry
  registered.GetTransform().SetLocalRotation(engine::EulerDegrees(0, 180, 0));
  EXPECT_EQ(pick(), "box");  // it looks away and hits nothing: the main camera's ray
}

TEST_F(InputManagerTest, DestroyedObjectsAndBadIdsAreNone) {
  auto& canvas = MakeCanvas();
  auto& button = MakeTouchable(canvas, {100, 100, 200, 100}, "button");
  pointers.Down(0, {200, 150});
  Frames();
  ASSERT_EQ(input->GetSelectedInteractable(0), &button);
  engine::Destroy(button.GetGameObject());
  Frames();
  pointers.Up(0, {200, 150});
  Frames();
  EXPECT_EQ(input->GetSelectedInteractable(0), nullptr);
  EXPECT_FALSE(input->IsPointerDown(0));

  input->UpdateTouch(Pointer{.contact = true, .position = {1, 1}, .delta = {}, .pressure = std::nullopt}, 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Ignored a sample of finger 10: ids are 0 to 9"), 1);
  EXPECT_EQ(input->GetTouch(10), nullptr);
}

}  // namespace
}  // namespace ragduel::input
