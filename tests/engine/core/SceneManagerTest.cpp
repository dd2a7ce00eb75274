/*
 * Drives scene loads and unloads through an Application that the tests tick by hand. A request
 * returns an operation at once, and its outcome is read after the next Tick. Three registered
 * scenes, each with one object, let the tests follow what a single or additive load replaces,
 * which objects live on and what an operation still reports later.
 */
#include <gtest/gtest.h>

#include "support/Fixtures.h"

namespace ragduel::engine {
namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  LogCapture log;
  Application app;
  // Bound to app's manager, so it has to be declared after app.
  SceneManager& scenes = app.Scenes();
  void SetUp() override {
    // Capturing name copies only a pointer, which stays valid whenever the callback runs because
    // it points to a string literal.
    for (const char* name : {"A", "B", "C"})
      scenes.Register(name, [name](Scene& scene) { scene.CreateGameObject(std::string(name) + "-object"); });
  }
};

TEST_F(SceneManagerTest, LoadCompletesAtTheNextFrameUpdate) {
  auto operation = scenes.LoadSceneAsync("A");
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(operation->Progress(), 0.0f);
  Scene* seen = nullptr;
  // The operation and the output pointer are passed as parameters, which the coroutine frame
  // keeps. Captures would live in the temporary lambda, which is gone after this statement while
  // the coroutine still waits for the Tick below.
  [](std::shared_ptr<SceneOperation> op, Scene** out) -> Task<> { *out = co_await op->Completion(); }(operation, &seen)
                                                                                                    .Forget();
  app.Tick(1.0f / 60);
  EXPECT_TRUE(operation->Succeeded());
  EXPECT_EQ(operation->Progress(), 1.0f);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->Name(), "A");
  EXPECT_EQ(scenes.ActiveScene(), seen);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  scenes.LoadSceneAsync("A");
  app.Tick(1.0f / 60);
  scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
  app.Tick(1.0f / 60);
  ASSERT_EQ(scenes.LoadedScenes().size(), 2u);
  EXPECT_EQ(scenes.ActiveScene()->Name(), "A");  // additive keeps the active scene

  GameObject& keeper = scenes.GetSceneByName("A")->CreateGameObject("keeper");
  Ref<GameObject> keeperRef(keeper), dropped(scenes.GetSceneByName("B")->RootObjects().front());
  // Moves keeper out of A into the survivors' scene, which LoadedScenes does not count: after C
  // loads, the count is 1, not 2.
  scenes.DontDestroyOnLoad(keeper);
  scenes.LoadSceneAsync("C");
  app.Tick(1.0f / 60);
  ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
  EXPECT_EQ(scenes.ActiveScene()->Name(), "C");
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(&keeper.GetScene(), scenes.SurvivorsScene());
  EXPECT_FALSE(dropped);
}

// A load's operation may be kept after its scene is gone (a loading screen checks it a frame late);
// it must not hand out the destroyed scene.
TEST_F(SceneManagerTest, AFinishedLoadForgetsItsSceneOnceThatSceneIsUnloaded) {
  auto first = scenes.LoadSceneAsync("A");
  app.Tick(1.0f / 60);
  auto second = scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
  app.Tick(1.0f / 60);
  ASSERT_NE(first->GetScene(), nullptr);
  ASSERT_NE(second->GetScene(), nullptr);
  scenes.UnloadSceneAsync(*second->GetScene());
  app.Tick(1.0f / 60);
  EXPECT_EQ(second->GetScene(), nullptr);
  ASSERT_NE(first->GetScene(), nullptr);
  EXPECT_EQ(first->GetScene()->Name(), "A");
  scenes.LoadSceneAsync("C");  // single: replaces A
  app.Tick(1.0f / 60);
  EXPECT_EQ(first->GetScene(), nullptr);
  // Losing the scene does not rewrite the outcome: the load still counts as succeeded.
  EXPECT_TRUE(first->Succeeded());
}

TEST_F(SceneManagerTest, UnknownSceneFailsWithAnError) {
  auto operation = scenes.LoadSceneAsync("Missing");
  app.Tick(1.0f / 60);
  // Done does not mean loaded: a failed operation is finished too, with a null scene.
  EXPECT_TRUE(operation->IsDone());
  EXPECT_FALSE(operation->Succeeded());
  EXPECT_EQ(operation->GetScene(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Missing' is not registered"), 1);
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjects) {
  scenes.LoadSceneAsync("A");
  // Both requests are pending together here, and a single Tick completes the two of them.
  scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
  app.Tick(1.0f / 60);
  Scene* b = scenes.GetSceneByName("B");
  Ref<GameObject> object(b->RootObjects().front());
  auto operation = scenes.UnloadSceneAsync(*b);
  app.Tick(1.0f / 60);
  EXPECT_TRUE(operation->Succeeded());
  EXPECT_FALSE(object);
  EXPECT_EQ(scenes.GetSceneByName("B"), nullptr);
}

}  // namespace
}  // namespace ragduel::engine
