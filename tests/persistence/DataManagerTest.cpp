/*
 * Tests a registry that stores an object under a class and an identifier and tells interested
 * callers when another is announced. SetData stores the object and runs the callbacks; GetData
 * returns the current object and, when given a subscription, also registers a callback for later
 * ones. The registration lives as long as the subscription handle, so much of the testing is about
 * resetting, reusing, moving and outliving it. The last test announces through provider components
 * that a container injects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "persistence/CameraDataProvider.h"
#include "persistence/DataManager.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/TransformDataProvider.h"
#include "support/Fixtures.h"

namespace ragduel::persistence {
namespace {

// An interface the registry is asked by, implemented by a component.
class IDirection {
 public:
  virtual ~IDirection() = default;
};
// IDirection does not derive from engine::Object; this class joins the two, so a single component
// can be registered under the interface.
class Stick : public engine::Component, public IDirection {};

class DataManagerTest : public ragduel::testing::AppFixture {
 protected:
  DataManager data;
  std::vector<engine::Object*> received;
  // The callbacks made here all append to the same vector, so its order is the order of the
  // announcements, whichever registration they came through.
  DataManager::Callback Record() {
    return [this](engine::Object* object) { received.push_back(object); };
  }
};

TEST_F(DataManagerTest, ACallbackSeesEveryLaterAnnouncementButNotTheCurrentObject) {
  DataSubscription subscription;
  // Nothing has been announced, so the result is null, yet the callback is registered all the
  // same.
  EXPECT_EQ(data.GetData<engine::Transform>("WorldVfxParent", subscription, Record()), nullptr);
  auto& first = Create("First");
  auto& second = Create("Second");
  data.SetData<engine::Transform>("WorldVfxParent", &first.GetTransform());
  data.SetData<engine::Transform>("WorldVfxParent", &second.GetTransform());  // a scene loaded anew
  EXPECT_EQ(received, (std::vector<engine::Object*>{&first.GetTransform(), &second.GetTransform()}));

  // A late consumer gets the current object at once and only later ones through its callback.
  received.clear();
  DataSubscription late;
  EXPECT_EQ(data.GetData<engine::Transform>("WorldVfxParent", late, Record()), &second.GetTransform());
  EXPECT_TRUE(received.empty());
  // Both handles are still in scope, the early one and the late one, hence 2.
  EXPECT_EQ(data.CallbackCount<engine::Transform>("WorldVfxParent"), 2u);
}

TEST_F(DataManagerTest, EntriesAreKeyedByTheAskedClassAndIdentifier) {
  auto& object = Create();
  auto& stick = object.AddComponent<Stick>();
  data.SetData<engine::Transform>("Player", &object.GetTransform());
  data.SetData<IDirection>("Player", &stick);
  EXPECT_EQ(data.GetData<engine::Transform>("Player"), &object.GetTransform());
  EXPECT_EQ(data.GetData<IDirection>("Player"), &stick);
  // Stick is the real type of the object stored as IDirection, but nothing was stored under Stick
  // itself.
  EXPECT_EQ(data.GetData<Stick>("Player"), nullptr);  // the class of the call, not of the object
  EXPECT_EQ(data.GetData<IDirection>("Enemy"), nullptr);
  // Reading without a callback registers nothing.
  EXPECT_EQ(data.CallbackCount<engine::Transform>("Player"), 0u);
}

TEST_F(DataManagerTest, ADestroyedObjectReadsAsNone) {
  auto& object = Create();
  data.SetData<engine::Transform>("MainCamera", &object.GetTransform());
  engine::Destroy(object);
  Tick();
  // Nobody replaced the entry, which was last set to this object, so the registry itself must
  // notice that the object is gone and not hand out a dangling pointer.
  EXPECT_EQ(data.GetData<engine::Transform>("MainCamera"), nullptr);
}

TEST_F(DataManagerTest, AWithdrawnCallbackIsNeverCalledAgain) {
  auto& object = Create();
  struct Consumer {
    DataSubscription subscription;  // goes with the consumer
    int calls = 0;
  };
  auto consumer = std::make_unique<Consumer>();
  // The lambda holds a plain pointer and does not keep the consumer alive. That works because the
  // subscription is a member and withdraws the callback when the consumer is destroyed.
  data.GetData<engine::Transform>("Id", consumer->subscription, [c = consumer.get()](engine::Object*) { ++c->calls; });
  data.SetData<engine::Transform>("Id", &object.GetTransform());
  EXPECT_EQ(consumer->calls, 1);
  consumer.reset();  // a freed consumer would be written to if its callback survived (ASan)
  data.SetData<engine::Transform>("Id", &object.GetTransform());
  EXPECT_EQ(data.CallbackCount<engine::Transform>("Id"), 0u);

  // Withdrawn by an earlier callback during the same announcement: not called.
  DataSubscription first, second;
  int secondCalls = 0;
  // Registered before the other callback, so it runs first and withdraws the second while the
  // announcement is under way. The loop over callbacks must therefore notice removals made during
  // the loop.
  data.GetData<engine::Transform>("Id", first, [&](engine::Object*) { second.Reset(); });
  data.GetData<engine::Transform>("Id", second, [&](engine::Object*) { ++secondCalls; });
  EXPECT_TRUE(second.Active());
  data.SetData<engine::Transform>("Id", &object.GetTransform());
  EXPECT_EQ(secondCalls, 0);
  EXPECT_FALSE(second.Active());

  // Reusing a handle replaces its callback; moving it moves the registration.
  data.GetData<engine::Transform>("Id", first, Record());
  // The handle still carried the resetting callback from above, which the new registration
  // replaces. After the move there is one callback left, so one announcement adds one entry to
  // received and the count is 1; a kept old callback would make it 2.
  DataSubscription moved = std::move(first);
  data.SetData<engine::Transform>("Id", &object.GetTransform());
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(data.CallbackCount<engine::Transform>("Id"), 1u);
}

TEST(DataSubscriptionTest, MayOutliveItsDataManager) {
  DataSubscription subscription;
  {
    DataManager data;
    data.GetData<engine::Transform>("Id", subscription, [](engine::Object*) {});
    EXPECT_TRUE(subscription.Active());
  }
  EXPECT_FALSE(subscription.Active());
  // Reset, and afterwards the destructor, run with no manager left, so neither may reach into it.
  subscription.Reset();
}

TEST_F(DataManagerTest, ProvidersAnnounceWhenInjectedByTheGameScope) {
  engine::di::ContainerBuilder builder;
  // The installer is a temporary that is gone after this statement, so what it registers cannot
  // depend on it.
  DataManagerInstaller().Install(builder);
  auto container = builder.Build();
  ASSERT_TRUE(container.Ok()) << container.ErrorMessage();
  auto registry = container.Value()->Resolve<DataManager>();
  EXPECT_EQ(registry, container.Value()->Resolve<DataManager>());  // one shared instance

  auto& camera = Create("Camera");
  auto& cameraComponent = camera.AddComponent<engine::render::Camera>();
  camera.AddComponent<CameraDataProvider>().SetId("MainCamera");  // no object set: its own camera
  auto& parent = Create("World");
  // The provider sits on a different object from the one it publishes, so the final check can tell
  // the configured transform from the provider's own.
  auto& provider = Create("Provider").AddComponent<TransformDataProvider>();
  provider.SetId("WorldVfxParent");
  provider.SetObject(&parent.GetTransform());

  DataSubscription subscription;
  // Null here shows that adding the component and setting its identifier announce nothing; the
  // announcement comes with Inject. The callback has to be registered before that to see it.
  EXPECT_EQ(registry->GetData<engine::render::Camera>("MainCamera", subscription, Record()), nullptr);
  container.Value()->Inject(camera);
  container.Value()->Inject(provider.GetGameObject());
  // The callback was registered for the camera alone, so the transform does not appear here and is
  // read directly instead.
  EXPECT_EQ(received, (std::vector<engine::Object*>{&cameraComponent}));
  EXPECT_EQ(registry->GetData<engine::Transform>("WorldVfxParent"), &parent.GetTransform());
}

}  // namespace
}  // namespace ragduel::persistence
