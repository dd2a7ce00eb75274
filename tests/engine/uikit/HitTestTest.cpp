/*
 * Checks which graphics lie under a screen point and in what order they are reported. Each test
 * builds canvases and images through the fixture, asks UiHitTest for a point and compares the
 * names of the hit objects, topmost first. Rectangles are given as x, y, width and height. Many
 * checks change the scene between two queries at the same point, so a result remembered from the
 * earlier query would show up as a failure.
 */
#include "UiFixture.h"

namespace ragduel::engine::uikit {
namespace {

using HitTestTest = UiFixture;

std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
  std::vector<std::string> names;
  for (Graphic* graphic : graphics) names.push_back(graphic->GetGameObject().Name());
  return names;
}

using Names_ = std::vector<std::string>;

// Higher sort orders come first; within a canvas, children come before their parent and later
// siblings before earlier ones with all their children.
TEST_F(HitTestTest, TopmostFirstBySortOrderThenHierarchy) {
  // Created first but sorted above: the popup canvas wins over the one made later.
  Canvas& popup = MakeCanvas(5);
  Canvas& base = MakeCanvas(0);
  Image& background = MakeImage(base, {0, 0, 1920, 1080}, "background");
  MakeImage(background, {100, 100, 400, 400}, "panel");
  MakeImage(base, {150, 150, 100, 100}, "later sibling");
  MakeImage(popup, {0, 0, 300, 300}, "popup");
  Canvas& sameOrder = MakeCanvas(0);  // equal order: found later, drawn later
  MakeImage(sameOrder, {120, 120, 10, 10}, "second base");

  // At (125, 125) the later sibling is missing because it starts at 150, while the 10-unit image
  // at 120 is hit.
  EXPECT_EQ(Names(UiHitTest({125, 125})), (Names_{"popup", "second base", "panel", "background"}));
  EXPECT_EQ(Names(UiHitTest({200, 200})), (Names_{"popup", "later sibling", "panel", "background"}));
  EXPECT_EQ(Names(UiHitTest({450, 450})), (Names_{"panel", "background"}));
  EXPECT_EQ(Names(UiHitTest({1919, 1079})), (Names_{"background"}));
  EXPECT_TRUE(UiHitTest({1920, 500}).empty());  // the right edge belongs to nothing

  // No tick follows, so the new order must count at the very next query. At -1 the popup falls
  // below both canvases of order 0.
  popup.SetSortOrder(-1);
  EXPECT_EQ(Names(UiHitTest({125, 125})), (Names_{"second base", "panel", "background", "popup"}));
}

TEST_F(HitTestTest, SkipsWhatIsNotShownOrNotATarget) {
  struct Case {
    const char* label;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the parent
    // or the components through the arguments.
    void (*hide)(Image& top, Canvas& canvas);
    Names_ expected;
  };
  const Case cases[] = {
      {"all shown", [](Image&, Canvas&) {}, {"top", "bottom"}},
      {"raycast target off", [](Image& top, Canvas&) { top.SetRaycastTarget(false); }, {"bottom"}},
      {"graphic disabled", [](Image& top, Canvas&) { top.SetEnabled(false); }, {"bottom"}},
      {"object inactive", [](Image& top, Canvas&) { top.GetGameObject().SetActive(false); }, {"bottom"}},
      {"parent inactive",
       [](Image& top, Canvas&) { top.GetTransform().Parent()->GetGameObject().SetActive(false); },
       {"bottom"}},
      {"canvas disabled", [](Image&, Canvas& canvas) { canvas.SetEnabled(false); }, {}},
      {"canvas object inactive", [](Image&, Canvas& canvas) { canvas.GetGameObject().SetActive(false); }, {}},
      {"no rect transform",
       [](Image& top, Canvas&) { Destroy(*top.GetGameObject().GetComponent<RectTransform>()); },
       {"bottom"}},
      {"moved away",
       [](Image& top, Canvas&) {
         top.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
       },
       {"bottom"}},
      {"destroyed", [](Image& top, Canvas&) { Destroy(top.GetGameObject()); }, {"bottom"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas, {0, 0, 100, 100}, "bottom");
    // The holder sits between the canvas and the top image so that the "parent inactive" case can
    // hide the top one while the bottom one, a child of the canvas itself, stays hit.
    RectTransform& holder = MakeRect(canvas, {0, 0, 100, 100}, "holder");
    Image& top = MakeImage(holder, {0, 0, 100, 100}, "top");
    // Asked before the change too: what the hit test keeps between samples must not outlive it.
    ASSERT_EQ(Names(UiHitTest({50, 50})), (Names_{"top", "bottom"}));
    c.hide(top, canvas);
    Tick();  // carries out a requested destruction
    EXPECT_EQ(Names(UiHitTest({50, 50})), c.expected);
    // Null when nothing is hit, which the comparison turns into an empty list to match the cases
    // that hide the whole canvas.
    Graphic* topmost = UiTopmostHit({50, 50});
    EXPECT_EQ(topmost ? Names_{topmost->GetGameObject().Name()} : Names_{},
              c.expected.empty() ? Names_{} : Names_{c.expected.front()})
        << "the topmost hit alone is the list's first";
    // The canvas goes with its children, and the tick carries that out before the next case.
    // Otherwise the old images would still be under the point and names would appear twice.
    Destroy(canvas.GetGameObject());
    Tick();
  }
}

TEST_F(HitTestTest, FollowsTheScaledLayoutAndCoversEveryLoadedScene) {
  // Twice the 1920 x 1080 layout, so a rectangle at 100 with size 50 covers 200 to 300 on screen.
  // The point (120, 120) lies inside the unscaled rectangle and must miss.
  screen.Resize({3840, 2160});
  MakeImage(MakeCanvas(), {100, 100, 50, 50}, "scaled");
  EXPECT_EQ(Names(UiHitTest({250, 250})), (Names_{"scaled"}));  // screen (200..300)
  EXPECT_TRUE(UiHitTest({120, 120}).empty());

  Scene& other = app->Scenes().CreateScene("Other");
  GameObject& overlay = other.CreateGameObject("overlay canvas");
  overlay.AddComponent<RectTransform>();
  MakeImage(overlay.AddComponent<Canvas>(), {0, 0, 200, 200}, "other scene");
  EXPECT_EQ(Names(UiHitTest({250, 250})), (Names_{"other scene", "scaled"}));
  // A graphic added later, and a scene unloaded, show at the next sample.
  MakeImage(*overlay.GetComponent<Canvas>(), {120, 120, 10, 10}, "late");  // screen (240..260)
  // Asked without a tick after the image was added, so the hit test has to notice new graphics by
  // itself.
  EXPECT_EQ(Names(UiHitTest({250, 250})), (Names_{"late", "other scene", "scaled"}));
  // The unload is asynchronous, so frames run before the next query. The references to the scene
  // and its overlay must not be used from here on.
  app->Scenes().UnloadSceneAsync(other);
  Tick();
  Tick();
  EXPECT_EQ(Names(UiHitTest({250, 250})), (Names_{"scaled"}));
}

}  // namespace
}  // namespace ragduel::engine::uikit
