// The loading manager: progress through a group, the hold, queued and failed loads, groups that
// keep their scenes, and the basic scenes at start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "loading/LoadingManager.h"
#include "ui/UiFixture.h"

namespace ragduel::loading {
namespace {

using levels::LoadingData;
using levels::LoadingParameters;

// Loads that take `frames` frame updates, reporting their share done; references in `failing` fail
// halfway. Records what was asked, in order.
class FramesSceneLoader final : public ISceneLoader {
 public:
  // Nothing has to drive an operation forward: all its answers follow from how many frames the
  // engine's clock has counted since it was created. It keeps a reference to its loader, which
  // must therefore outlive it.
  class Operation final : public ISceneLoadOperation {
   public:
    Operation(FramesSceneLoader& loader, std::string reference, int frames, bool fails)
        : _loader(loader),
          _reference(std::move(reference)),
          _frames(frames),
          _fails(fails),
          _start(engine::Time::FrameCount()) {}
    float Progress() const override {
      // The lower bound of 1 avoids dividing by zero when `frames` is 0, and the cap holds the
      // value at 1 afterwards. A load of three frames reports 0, 1/3, 2/3, then 1.
      return std::min(1.0f, static_cast<float>(Elapsed()) / static_cast<float>(std::max(_frames, 1)));
    }
    // A failing load is done after half its frames, rounded down: with 6 frames it ends at 3,
    // reporting 0.5, and Succeeded() stays false.
    bool IsDone() const override { return Elapsed() >= (_fails ? _frames / 2 : _frames); }
    bool Succeeded() const override { return IsDone() && !_fails; }
    std::string ErrorText() const override { return _fails ? "the scene's file is damaged" : ""; }
    bool ActivateScene() override {
      // Activations go into the same list as loads and unloads, so tests can check the order
      // between them.
      _loader.calls.push_back("activate " + _reference);
      return true;
    }

   private:
    std::int64_t Elapsed() const { return engine::Time::FrameCount() - _start; }
    FramesSceneLoader& _loader;
    std::string _reference;
    int _frames;
    bool _fails;
    std::int64_t _start;
  };

  // `frames` and `failing` are read when a load is asked for, so changing them affects later loads
  // but not one already running. The scene mode is ignored.
  std::shared_ptr<ISceneLoadOperation> LoadScene(const std::string& reference, engine::LoadSceneMode) override {
    calls.push_back("load " + reference);
    return std::make_shared<Operation>(*this, reference, frames, failing.contains(reference));
  }
  std::shared_ptr<ISceneLoadOperation> UnloadScene(const std::string& reference) override {
    // An unload takes one frame and never fails, even for a reference listed in `failing`.
    calls.push_back("unload " + reference);
    return std::make_shared<Operation>(*this, reference, 1, false);
  }

  int frames = 3;
  std::set<std::string> failing;
  std::vector<std::string> calls;
};

// Only the first scene is Single and active, so a group normally records one "activate" call,
// right after its first load. Passing true for `unloadable` marks scenes that stay loaded when the
// next group comes.
std::shared_ptr<const LoadingData> Group(std::vector<std::string> references, bool unloadable = false) {
  std::vector<LoadingParameters> parameters;
  for (std::size_t i = 0; i < references.size(); ++i)
    parameters.emplace_back(references[i], i == 0 ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive,
                            /*isActive=*/i == 0, unloadable);
  return std::make_shared<const LoadingData>(std::move(parameters));
}

class LoadingManagerTest : public testing::UiFixture {
 protected:
  // With both groups null nothing is loaded at start, and a test sees only the loads it asks for.
  // The loading screen is added before BuildUi().
  void BuildLoading(std::shared_ptr<const LoadingData> basics = nullptr,
                    std::shared_ptr<const LoadingData> initial = nullptr) {
    AddElement<LoadingScreen>("LoadingScreen", "LoadingScreen");
    BuildUi([&](engine::di::ContainerBuilder& builder) {
      builder.RegisterInstance(std::make_shared<LoadingConfig>(basics, initial));
      builder.RegisterInstance(loader).As<ISceneLoader>();
      builder.RegisterEntryPoint<LoadingManager>();
    });
    loadingManager = container->Resolve<LoadingManager>();
  }

  // Progress values as the player sees them (one per change), while the loading screen is shown.
  struct Watched {
    std::vector<float> progress;
    int framesShown = 0;
    int framesFull = 0;  // frames shown with the bar full
  };
  // Ticks until the load is done or `maxFrames` have passed. It returns quietly in both cases, so
  // a test that relies on completion checks IsDone() itself.
  Watched Watch(const engine::Task<>& load, int maxFrames = 600) {
    Watched watched;
    for (int frame = 0; frame < maxFrames && !load.IsDone(); ++frame) {
      Tick();
      LoadingScreen* screen = loadingManager->CurrentLoadingScreen();
      // Frames without a visible screen are left out, so the counts cover only what the player
      // sees.
      if (!screen || !screen->GetGameObject().ActiveInHierarchy()) continue;
      ++watched.framesShown;
      const float value = screen->Progress();
      if (value >= 1.0f) ++watched.framesFull;
      // Equal neighbours are stored once, so the whole hold adds a single 1.0 to `progress`. Its
      // length is kept in `framesFull` instead.
      if (watched.progress.empty() || watched.progress.back() != value) watched.progress.push_back(value);
    }
    return watched;
  }

  void TearDown() override {
    // Lets go of the manager before the base fixture takes down the rest, so this pointer does not
    // keep it alive beyond that.
    loadingManager.reset();
    UiFixture::TearDown();
  }

  std::shared_ptr<FramesSceneLoader> loader = std::make_shared<FramesSceneLoader>();
  std::shared_ptr<LoadingManager> loadingManager;
};

TEST_F(LoadingManagerTest, AFourSceneGroupMovesThroughItsQuartersInOrderThenHoldsTheFullBar) {
  BuildLoading();
  ui::UiContainer& loadingLayer = MakeContainer(10, "Loading");
  MakeContainer(1, "Screens");
  auto group = Group({"a", "b", "c", "d"});
  auto load = loadingManager->Load(group);
  const Watched watched = Watch(load);
  ASSERT_TRUE(load.IsDone());

  // Guards the indexes used below, up to progress[4], and must be an ASSERT for that reason.
  ASSERT_GE(watched.progress.size(), 5u);
  EXPECT_FLOAT_EQ(watched.progress.back(), 1.0f);
  std::set<int> quarters;
  // Leaves out the last value, which is the full bar: 1.0 * 4 would count as a fifth quarter.
  for (std::size_t i = 0; i + 1 < watched.progress.size(); ++i) {
    const float value = watched.progress[i];
    EXPECT_LT(value, 1.0f);
    if (i > 0) {
      EXPECT_GT(value, watched.progress[i - 1]) << "progress never goes back";
    }
    // Truncation gives the scene's index: 5/12 * 4 is about 1.67, so it belongs to quarter 1, the
    // second scene.
    quarters.insert(static_cast<int>(value * 4.0f));
  }
  EXPECT_EQ(quarters, (std::set<int>{0, 1, 2, 3})) << "each scene shows values within its own quarter";
  // Scene i's values: i/4 + (0, 1/3, 2/3)/4 for loads of three frames.
  EXPECT_NEAR(watched.progress[1], 1.0f / 12.0f, 1e-5f);
  // The values run in twelfths from 0, so index 4 is the second scene at one third: 1/4 + (1/3)/4
  // = 4/12. The end of one scene and the start of the next are the same value and appear once.
  EXPECT_NEAR(watched.progress[4], 4.0f / 12.0f, 1e-5f);
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"load a", "activate a", "load b", "load c", "load d"}));
  // The full bar stays up for the hold, half a second of game time.
  EXPECT_NEAR(watched.framesFull / 60.0f, LoadingManager::HoldSeconds, 2.0f / 60.0f);
  EXPECT_TRUE(loadingLayer.Elements().empty()) << "hidden once the load completes";
  EXPECT_EQ(loadingManager->CurrentLoadingData(), group);
  EXPECT_FALSE(loadingManager->IsLoading());
}

TEST_F(LoadingManagerTest, LoadingNoneShowsNothingAndKeepsTheCurrentGroup) {
  BuildLoading();
  ui::UiContainer& loadingLayer = MakeContainer(10, "Loading");
  auto group = Group({"a"});
  Watch(loadingManager->Load(group));
  // Dropping the calls of the first load means that anything found below was caused by loading
  // null.
  loader->calls.clear();
  auto none = loadingManager->Load(nullptr);
  EXPECT_TRUE(none.IsDone()) << "done at once";
  // Gives a load wrongly started by the null request some frames in which to show itself.
  Tick(5);
  EXPECT_TRUE(loader->calls.empty());
  EXPECT_TRUE(loadingLayer.Elements().empty());
  EXPECT_EQ(loadingManager->CurrentLoadingData(), group);
}

TEST_F(LoadingManagerTest, ALoadAskedForWhileAnotherRunsWaitsForIt) {
  BuildLoading();
  MakeContainer(10);
  auto first = Group({"a", "b"});
  auto second = Group({"c"});
  // Both loads are asked for before any frame passes, so the second has to be queued and not
  // started beside the first.
  auto loadFirst = loadingManager->Load(first);
  auto loadSecond = loadingManager->Load(second);
  EXPECT_TRUE(loadingManager->IsLoading());
  Watch(loadFirst);
  EXPECT_TRUE(loadFirst.IsDone());
  // The first load's completion must not complete the second, which has yet to unload "a" and "b"
  // and load "c".
  EXPECT_FALSE(loadSecond.IsDone());
  Watch(loadSecond);
  ASSERT_TRUE(loadSecond.IsDone());
  // The second group replaces the first only once the first is wholly in.
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"load a", "activate a", "load b", "unload a", "unload b", "load c",
                                                     "activate c"}));
  EXPECT_EQ(loadingManager->CurrentLoadingData(), second);
  EXPECT_FALSE(loadingManager->IsLoading());
}

TEST_F(LoadingManagerTest, AFailedSceneEndsTheGroupHidesTheScreenAndNamesTheScene) {
  BuildLoading();
  ui::UiContainer& loadingLayer = MakeContainer(10);
  loader->failing = {"b"};
  // Six frames let "b" show some progress before it fails after three. The bar then stands near
  // 1/3 + (1/2)/3 = 1/2, well short of full.
  loader->frames = 6;
  auto load = loadingManager->Load(Group({"a", "b", "c"}));
  const Watched watched = Watch(load, 120);
  ASSERT_TRUE(load.IsDone()) << "a failure ends the wait";
  // "c" is never asked for, because the failure of "b" ends the group.
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"load a", "activate a", "load b"}));
  EXPECT_EQ(watched.framesFull, 0) << "no hold after a failure";
  EXPECT_TRUE(loadingLayer.Elements().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "The scene \"b\" did not load: the scene's file is damaged"), 1);
  // The manager is free for the next load.
  loader->failing.clear();
  // Shows that a failed load does not block the queue: this one must still run to its end.
  auto next = loadingManager->Load(Group({"d"}));
  Watch(next);
  EXPECT_TRUE(next.IsDone());
}

TEST_F(LoadingManagerTest, ScenesMarkedUnloadableStayWhenTheNextGroupComes) {
  BuildLoading();
  MakeContainer(10);
  Watch(loadingManager->Load(Group({"kept 1", "kept 2"}, /*unloadable=*/true)));
  // Only the calls of the second group are of interest. An unload of either kept scene would then
  // appear in front of "load next".
  loader->calls.clear();
  Watch(loadingManager->Load(Group({"next"})));
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"load next", "activate next"}));
}

TEST_F(LoadingManagerTest, BasicScenesLoadOnceInOrderBeforeTheInitialGroupAndAreNeverUnloaded) {
  // The basics hold the UI containers in the game; here they come before the initial group.
  BuildLoading(Group({"basic 1", "basic 2"}, /*unloadable=*/false), Group({"first"}));
  MakeContainer(10);
  // Stops at the fourth call, "load first", since the start-up loads give the test no task to wait
  // on. The 60 ticks that follow leave room for the three-frame load and the hold.
  for (int frame = 0; frame < 120 && loader->calls.size() < 4; ++frame) Tick();
  Tick(60);
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"load basic 1", "activate basic 1", "load basic 2", "load first",
                                                     "activate first"}));
  EXPECT_EQ(loadingManager->CurrentLoadingData()->LoadingParameters().front().AssetReference(), "first");
  loader->calls.clear();
  Watch(loadingManager->Load(Group({"second"})));
  // The basics are marked false, just like "first", yet only "first" is unloaded. What keeps them
  // is being the basic group and not their own flag.
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"unload first", "load second", "activate second"}));
}

}  // namespace
}  // namespace ragduel::loading
