/*
 * Pins down when component hooks run as objects are created, activated, disabled and destroyed.
 * Probe components write each hook into the fixture's journal and can run an action inside a hook,
 * so a test can change the scene at an awkward moment. The tests then compare the journal with the
 * exact expected order. Frame lengths matter: a frame of 0.02 s holds one fixed step, while
 * shorter ones carry their time over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace ragduel::engine {
namespace {

using testing::AppFixture;

// Records every hook as "<name>.<Hook>" into a shared journal; optional actions run inside hooks.
class Probe : public Component {
 public:
  // The probe keeps a reference to the journal, so the journal must outlive it.
  Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _label(std::move(name)) {}
  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override { Note("FixedUpdate", nullptr); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", nullptr); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* hook, std::function<void()> action) {  // a copy: the action may clear itself
    // The hook is noted before its action runs, so entries caused by the action come after it.
    _journal.push_back(_label + "." + hook);
    if (action) action();
  }
  std::vector<std::string>& _journal;
  std::string _label;
};

using Journal = std::vector<std::string>;

class LifecycleTest : public AppFixture {
 protected:
  Journal journal;
  Probe& Add(GameObject& object, const std::string& label) { return object.AddComponent<Probe>(journal, label); }
  // Drop fixed-step and frame hooks to compare only the lifecycle.
  Journal Lifecycle() const {
    // Matching "Update" also drops FixedUpdate and LateUpdate, whose names contain it.
    Journal filtered;
    for (auto& entry : journal)
      if (entry.find("Update") == std::string::npos) filtered.push_back(entry);
    return filtered;
  }
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
  auto& object = Create();
  Add(object, "a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  Tick(1, 0.02f);  // exactly one fixed step
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  auto& object = Create();
  object.SetActive(false);
  auto& probe = Add(object, "a");
  probe.SetEnabled(false);
  Tick();
  EXPECT_TRUE(journal.empty());
  object.SetActive(true);  // awake runs although the component is disabled
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  // The object is already awake, so only OnEnable follows at once; Start waits for the next frame.
  probe.SetEnabled(true);
  Tick();
  EXPECT_EQ(Lifecycle(), (Journal{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirHooks) {
  auto& parent = Create("parent");
  auto& child = Create("child", &parent.GetTransform());
  Add(parent, "p");
  Add(child, "c");
  Tick();
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  // The child keeps its own active flag and is inactive only through its parent.
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  journal.clear();
  Tick(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DeactivationInsideOnEnableLeavesConsistentPairs) {
  auto& object = Create();
  object.SetActive(false);
  auto& first = Add(object, "a");
  Add(object, "b");
  first.onEnable = [&] { object.SetActive(false); };
  object.SetActive(true);
  // "a" was enabled and at once disabled by its own hook; "b" was never reached while active.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  EXPECT_FALSE(first.IsActiveAndEnabled());
  journal.clear();
  // Without this the second activation would switch the object off again before "b" was reached.
  first.onEnable = nullptr;
  object.SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto& object = Create();
  auto& a = Add(object, "a");
  Tick(1, 0.02f);
  journal.clear();
  a.onUpdate = [&] {
    // Cleared first so that "b" is added only once. Clearing is allowed here because Note runs a
    // copy of the action.
    a.onUpdate = nullptr;
    Add(object, "b");
  };
  // The 0.02 s tick before used up a whole step, so the first 0.01 s is carried and the second
  // completes 0.02 s. "b" wakes inside the update that adds it, but gets Start and its other frame
  // hooks only in the next frame.
  Tick(2, 0.01f);  // no fixed step in the first frame, one in the second
  EXPECT_EQ(journal, (Journal{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "b.Start", "a.FixedUpdate",
                              "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& parent = Create("parent");
  auto& child = Create("child", &parent.GetTransform());
  auto& p = Add(parent, "p");
  Add(child, "c");
  // These references turn empty when their targets die, so they can be tested after the teardown,
  // when the plain C++ references no longer may be used.
  Ref<Probe> ref(p);
  Ref<GameObject> childRef(child);
  Tick(1, 0.02f);
  journal.clear();
  p.onUpdate = [&] { Destroy(parent); };
  Tick(1, 0.01f);
  // Hooks of the frame still ran after the request; the teardown came last: disables, then destroys.
  EXPECT_EQ(journal, (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                              "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(scene->Objects().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto& object = Create();
  auto& a = Add(object, "a");
  Add(object, "b");
  Tick(1, 0.02f);
  journal.clear();
  Destroy(a);
  // Destroy only records the request; the component still gets its Update and LateUpdate in the
  // coming frame.
  EXPECT_TRUE(journal.empty());
  Tick(1, 0.01f);
  EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(object.GetComponents<Probe>().size(), 1u);
}

// GetComponent remembers its answers; each change to the object's components must show at once.
TEST_F(LifecycleTest, GetComponentFollowsAddedAndDestroyedComponents) {
  struct Other : Component {};
  auto& object = Create();
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);  // "none" is remembered too
  auto& a = Add(object, "a");
  EXPECT_EQ(object.GetComponent<Probe>(), &a);
  // The transform is a component too and comes before the added ones, so asking for the base class
  // finds it.
  EXPECT_EQ(object.GetComponent<Component>(), &object.GetTransform());  // the first of its kind
  auto& b = Add(object, "b");
  EXPECT_EQ(object.GetComponent<Probe>(), &a);
  Destroy(a);
  EXPECT_EQ(object.GetComponent<Probe>(), &a);  // destruction waits for the frame's end
  Tick(1, 0.01f);
  // The remembered answer "a" must be dropped with the component, or this would return a dangling
  // pointer.
  EXPECT_EQ(object.GetComponent<Probe>(), &b);
  EXPECT_EQ(object.GetComponent<Other>(), nullptr);
  auto& other = object.AddComponent<Other>();
  EXPECT_EQ(object.GetComponent<Other>(), &other);
  const auto ref = Ref<GameObject>(object);
  // The check runs inside the teardown started by the tick below, and the reference tested last
  // shows that the object really went.
  b.onDestroy = [&] { EXPECT_EQ(object.GetComponent<Probe>(), &b); };  // still there in its own teardown
  Destroy(object);
  Tick(1, 0.01f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  // Deactivated before the probe is added, so Awake never runs and there is nothing for OnDisable
  // or OnDestroy to pair with.
  auto& object = Create();
  object.SetActive(false);
  Add(object, "a");
  Destroy(object);
  Tick();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsCarriedOutTheSameFrame) {
  auto& first = Create("first");
  auto& second = Create("second");
  auto& a = Add(first, "a");
  Add(second, "b");
  Ref<GameObject> secondRef(second);
  // This request arrives while the frame's destructions are already being carried out. A single
  // tick must still remove the second object, so requests made during the teardown have to be
  // picked up as well.
  a.onDestroy = [&] { Destroy(second); };
  Destroy(first);
  Tick();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(journal.back(), "b.OnDestroy");
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsWhenEnabledAgain) {
  auto& object = Create();
  auto& a = Add(object, "a");
  a.SetEnabled(false);
  Tick(2);
  // Two frames pass without Start because the component is disabled before its first frame.
  // Enabling it again adds a second OnEnable, and Start then follows once.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  a.SetEnabled(true);
  Tick(1, 0.01f);
  EXPECT_EQ(Lifecycle(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"}));
}

}  // namespace
}  // namespace ragduel::engine
