#include "UiFixture.h"

namespace ragduel::engine::uikit {
namespace {

class PointerRoutingTest : public UiFixture {
 protected:
  PointerRoutingTest() : canvas(MakeCanvas()) {}

  // A button whose image is its target graphic, with a label on top of it.
  Button& MakeButton(render::Rect rect, int* clicks) {
    Image& image = MakeImage(canvas, rect, "button");
    auto& button = image.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    MakeRect(image, {0, 0, rect.width, rect.height}, "label").GetGameObject().AddComponent<Text>();
    button.OnClick.Subscribe([clicks] { ++*clicks; });
    return button;
  }

  Canvas& canvas;
};

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhenDownAndUpOverIt) {
  int clicks = 0;
  Button& button = MakeButton({100, 100, 200, 80}, &clicks);
  struct Case {
    const char* label;
    Vec2 down, up;
    int clicks;
  };
  const Case cases[] = {
      {"down and up on the label", {150, 120}, {250, 170}, 1},
      {"up outside", {150, 120}, {500, 500}, 0},
      {"down outside, up on it", {500, 500}, {150, 120}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    clicks = 0;
    events.PointerDown(c.down);
    events.PointerUp(c.up);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button.IsPressed());
  }
}

TEST_F(PointerRoutingTest, ButtonStateTintsItsGraphicAndGatesTheClick) {
  int clicks = 0;
  Button& button = MakeButton({100, 100, 200, 80}, &clicks);
  Graphic& image = *button.TargetGraphic();
  image.SetColor({1, 0, 0, 1});
  events.PointerDown({150, 120});
  EXPECT_EQ(image.Tint(), button.Colors().pressed);
  EXPECT_EQ(image.DrawnColor(), (render::Color{1, 0, 0, 1} * button.Colors().pressed));
  events.PointerUp({150, 120});
  EXPECT_EQ(image.Tint(), button.Colors().normal);
  EXPECT_EQ(image.GetColor(), (render::Color{1, 0, 0, 1}));  // the tint never overwrites the colour
  EXPECT_EQ(clicks, 1);
  clicks = 0;

  button.SetInteractable(false);
  EXPECT_EQ(image.Tint(), button.Colors().disabled);
  events.Click({150, 120});
  button.SetInteractable(true);
  button.SetEnabled(false);
  events.Click({150, 120});
  EXPECT_EQ(clicks, 0);
  button.SetEnabled(true);
  events.Click({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, TopmostGraphicDecidesAndPointersAreIndependent) {
  int lower = 0, upper = 0;
  MakeButton({100, 100, 200, 80}, &lower);
  Button& top = MakeButton({200, 100, 200, 80}, &upper);  // later sibling: on top where they overlap
  events.Click({250, 120});
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);

  // A plain image above blocks the click; with raycast target off it lets it through.
  Image& cover = MakeImage(canvas, {0, 0, 1000, 1000}, "cover");
  events.Click({150, 120});
  EXPECT_EQ(lower, 0);
  cover.SetRaycastTarget(false);
  events.Click({150, 120});
  EXPECT_EQ(lower, 1);

  // Finger 1 holds the top button while finger 0 clicks the other one.
  events.PointerDown({350, 120}, 1);
  EXPECT_EQ(events.Pressed(1), &top);
  events.Click({150, 120}, 0);
  EXPECT_EQ(lower, 2);
  EXPECT_TRUE(top.IsPressed());
  events.PointerUp({350, 120}, 1);
  EXPECT_EQ(upper, 2);

  // A destroyed button between down and up is simply gone.
  events.PointerDown({350, 120});
  Destroy(top.GetGameObject());
  Tick();
  events.PointerUp({350, 120});
  EXPECT_EQ(upper, 2);
}

TEST_F(PointerRoutingTest, TogglesInAGroupSwitchOffOthersFirst) {
  auto& group = Create("group").AddComponent<ToggleGroup>();
  std::vector<std::string> changes;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    Image& image = MakeImage(canvas, {i * 100.0f, 0, 100, 100}, "toggle" + std::to_string(i));
    auto& toggle = image.GetGameObject().AddComponent<Toggle>();
    Image& check = MakeImage(image, {10, 10, 20, 20}, "check");
    toggle.SetGraphic(&check);
    toggle.SetGroup(&group);
    toggle.OnValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&toggle);
  }
  EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
  events.Click({50, 50});
  events.Click({250, 50});
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_EQ(group.FirstActiveToggle(), toggles[2]);
  EXPECT_TRUE(toggles[2]->GetGraphic()->Enabled());
  EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());

  changes.clear();
  events.Click({250, 50});  // the group allows no switch-off: stays on, no event
  EXPECT_TRUE(toggles[2]->IsOn());
  group.SetAllowSwitchOff(true);
  events.Click({250, 50});
  EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));

  // Without a group a toggle flips freely; without notify it stays quiet.
  toggles[1]->SetGroup(nullptr);
  toggles[0]->SetIsOn(true);
  changes.clear();
  events.Click({150, 50});
  events.Click({150, 50});
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-"}));
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{toggles[0], toggles[2]}));
}

TEST_F(PointerRoutingTest, InputFieldEditsWhileFocusedAndReportsTheEnd) {
  Image& box = MakeImage(canvas, {0, 0, 400, 60}, "field");
  auto& field = box.GetGameObject().AddComponent<InputField>();
  auto& shown = MakeRect(box, {0, 0, 400, 60}, "text").GetGameObject().AddComponent<Text>();
  field.SetTextComponent(&shown);
  field.SetCharacterLimit(5);
  std::vector<std::string> values, ends;
  field.OnValueChanged.Subscribe([&](const std::string& text) { values.push_back(text); });
  field.OnEndEdit.Subscribe([&](const std::string& text) { ends.push_back(text); });

  events.TextInput("ignored");  // nothing is focused yet
  events.Click({10, 10});
  ASSERT_EQ(events.FocusedField(), &field);
  // Two-byte and four-byte letters count as one each; a bad byte and a tab are dropped.
  events.TextInput("Jé\xff\t\xF0\x9F\x98\x80ssss");
  EXPECT_EQ(field.GetText(), "Jé\xF0\x9F\x98\x80ss");
  EXPECT_EQ(shown.GetText(), field.GetText());
  events.Backspace();
  events.Backspace();
  events.Backspace();
  EXPECT_EQ(field.GetText(), "Jé");  // the emoji went whole
  events.TextInput("!\nafter");      // Enter ends the edit; what follows it is not typed
  EXPECT_EQ(values, (std::vector<std::string>{"Jé😀ss", "Jé😀s", "Jé😀", "Jé", "Jé!"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Jé!"}));
  EXPECT_EQ(events.FocusedField(), nullptr);

  // Pointing elsewhere ends the edit once; lowering the limit cuts at a whole character.
  events.Click({10, 10});
  events.Click({900, 900});
  events.Click({900, 900});
  EXPECT_EQ(ends.size(), 2u);
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.GetText(), "Jé");
  field.SetCharacterLimit(1);
  EXPECT_EQ(field.GetText(), "J");

  // Focusing from code moves the focus and routes typing there.
  field.SetCharacterLimit(0);
  events.Focus(&field);
  events.TextInput("x");
  EXPECT_EQ(field.GetText(), "Jx");
  events.Focus(nullptr);
  EXPECT_EQ(ends.size(), 3u);
  EXPECT_FALSE(field.IsFocused());

  // Disabling a focused field ends its edit.
  events.Click({10, 10});
  box.GetGameObject().SetActive(false);
  EXPECT_EQ(ends.size(), 4u);
}

}  // namespace
}  // namespace ragduel::engine::uikit
