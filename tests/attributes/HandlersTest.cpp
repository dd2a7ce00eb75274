// Handlers reflecting attributes into UI texts, renderers and mesh filters, and the image
// operations.
#include <gtest/gtest.h>

#include <memory>

#include "attributes/Body.h"
#include "attributes/BodyPartAttributes.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/Tags.h"
#include "attributes/handlers/ImageOperations.h"
#include "attributes/handlers/IntAttributeHandler.h"
#include "attributes/handlers/MaterialAttributeHandler.h"
#include "attributes/handlers/MeshAttributeHandler.h"
#include "attributes/handlers/NameAttributeHandler.h"
#include "persistence/DataManager.h"
#include "support/Fixtures.h"

namespace ragduel::attributes::handlers {
namespace {

using engine::render::Material;
using engine::render::Mesh;

// Each test starts from one Body on the object "Fighter", which serves as the source of
// attributes. Tests add attributes under StaticsTag before or after enabling a handler, because
// enabling is the moment a handler looks its attribute up and subscribes.
class HandlersTest : public ragduel::testing::AppFixture {
 protected:
  HandlersTest() : body(Create("Fighter").AddComponent<Body>(std::make_unique<Brain>())) {}

  // A handler of type H on its own object, disabled, reading `body` under StaticsTag.
  template <class H>
  H& Handler() {
    // A component starts out enabled, so it is switched off before anything else. The attributable
    // and the tag are then in place when the test enables it and the lookup runs.
    auto& handler = Create("Handler").AddComponent<H>();
    handler.SetEnabled(false);
    handler.SetAttributable(&body);
    handler.SetTag(std::make_shared<StaticsTag>());
    return handler;
  }

  Body& body;
};

// The handler is enabled before the attribute exists, then switched off and on after it was added,
// so both outcomes of the lookup are covered.
TEST_F(HandlersTest, StringHandlerBindsWhenTheAttributeExistsAndKeepsOneSubscription) {
  auto& text = Create("Label").AddComponent<engine::uikit::Text>();
  text.SetText("placeholder");
  auto& handler = Handler<StringAttributeHandler>();
  handler.SetText(&text);
  handler.SetEnabled(true);
  // With nothing found under the tag, the handler stays unbound and leaves the placeholder instead
  // of clearing it.
  EXPECT_EQ(handler.GetStringAttribute(), nullptr);
  EXPECT_EQ(text.GetText(), "placeholder");

  auto name = std::make_shared<NameAttribute>();
  name->SetValue("Lena");
  body.AddAttribute<StaticsTag, NameAttribute>(nullptr, name);
  // Switching off and on repeats the lookup, which now finds the name.
  handler.SetEnabled(false);
  handler.SetEnabled(true);
  EXPECT_EQ(text.GetText(), "Lena");  // pushed when bound
  handler.SetEnabled(false);
  // The subscriptions are counted because a second one would not show in the label: both would
  // write the same text. Disabling has to bring the count to 0 and enabling to exactly 1.
  EXPECT_EQ(name->OnValueChanged.Count(), 0u);
  handler.SetEnabled(true);
  EXPECT_EQ(name->OnValueChanged.Count(), 1u);
  name->SetValue("Mira");
  EXPECT_EQ(text.GetText(), "Mira");
}

// Keeps each forwarded value in order, so a test can check how many calls came and not only the
// last one.
struct CountingIntHandler : IntAttributeHandler {
  void OnValueChangedHandler(std::int32_t value) override { values.push_back(value); }
  std::vector<std::int32_t> values;
};

// The attribute holds 2 when the handler binds, becomes 4 while it is enabled and 5 after it is
// disabled. The list {4} therefore rules out both a push at binding and a call after disabling.
TEST_F(HandlersTest, IntHandlerForwardsChangesButNotTheCurrentValue) {
  auto activity = std::make_shared<AmountAttribute>(2, 0, 5);
  body.AddAttribute<StaticsTag, AmountAttribute>(nullptr, activity);
  auto& handler = Handler<CountingIntHandler>();
  handler.SetEnabled(true);
  activity->SetValue(4);
  handler.SetEnabled(false);
  activity->SetValue(5);
  EXPECT_EQ(handler.values, (std::vector<std::int32_t>{4}));
}

// The slots and the colour attribute have default initializers, so they exist before the
// constructor body hands them to the renderer and the body. Three distinct materials make a write
// to a wrong slot visible.
class MaterialHandlerTest : public HandlersTest {
 protected:
  MaterialHandlerTest() : renderer(Create("Mesh").AddComponent<engine::render::Renderer>()) {
    renderer.SetSharedMaterials({slots[0], slots[1], slots[2]});
    // The handler is given only the body: it finds its target through the RendererAttribute and
    // its source through the MaterialAttribute, so both must sit under the same tag.
    body.AddAttribute<StaticsTag, RendererAttribute>(
        nullptr, std::make_shared<RendererAttribute>(engine::Ref<engine::render::Renderer>(&renderer)));
    body.AddAttribute<StaticsTag, MaterialAttribute>(nullptr, colour);
  }

  // The source attribute lives only for this call. The material outlives it because the pointer is
  // shared.
  void Choose(std::shared_ptr<Material> material) {
    MaterialAttribute source(std::move(material));
    colour->SetInstance(&source);
  }

  engine::render::Renderer& renderer;
  std::shared_ptr<Material> slots[3] = {std::make_shared<Material>("a"), std::make_shared<Material>("b"),
                                        std::make_shared<Material>("c")};
  std::shared_ptr<MaterialAttribute> colour = std::make_shared<MaterialAttribute>(std::make_shared<Material>("start"));
};

// The whole list is compared at the end, so the neighbours of slot 1 are checked along with the
// replaced material.
TEST_F(MaterialHandlerTest, ReplacesOnlyItsSlotOnChange) {
  auto& handler = Handler<MaterialAttributeHandler>();
  handler.SetMaterialIndex(1);
  handler.SetEnabled(true);
  EXPECT_EQ(renderer.SharedMaterials()[1], slots[1]);  // not pushed when binding

  auto skin = std::make_shared<Material>("skin");
  Choose(skin);
  EXPECT_EQ(renderer.SharedMaterials(), (engine::render::MaterialList{slots[0], skin, slots[2]}));
}

// Valid indexes here are 0 to 2, so 3 is the first one past the end. The change must neither
// extend the list nor touch another slot.
TEST_F(MaterialHandlerTest, IndexOutsideTheListChangesNothing) {
  auto& handler = Handler<MaterialAttributeHandler>();
  handler.SetMaterialIndex(3);
  handler.SetEnabled(true);
  Choose(std::make_shared<Material>("skin"));
  EXPECT_EQ(renderer.SharedMaterials(), (engine::render::MaterialList{slots[0], slots[1], slots[2]}));
}

TEST_F(HandlersTest, MeshHandlersShareTheNewMesh) {
  auto& filter = Create("Mesh").AddComponent<engine::render::MeshFilter>();
  auto& skinned = Create("Skin").AddComponent<engine::render::SkinnedMeshRenderer>();
  auto mesh = std::make_shared<MeshAttribute>();
  body.AddAttribute<StaticsTag, MeshAttribute>(nullptr, mesh);
  body.AddAttribute<StaticsTag, MeshFilterAttribute>(
      nullptr, std::make_shared<MeshFilterAttribute>(engine::Ref<engine::render::MeshFilter>(&filter)));
  body.AddAttribute<StaticsTag, HairRendererAttribute>(
      nullptr, std::make_shared<HairRendererAttribute>(engine::Ref<engine::render::SkinnedMeshRenderer>(&skinned)));
  // Both handlers listen to the same MeshAttribute, but each finds its own target: one the
  // MeshFilterAttribute, the other the HairRendererAttribute.
  Handler<MeshAttributeHandler>().SetEnabled(true);
  Handler<SkinnedMeshAttributeHandler>().SetEnabled(true);

  // The mesh is chosen after both handlers are enabled, so it reaches the targets through the
  // change event. Both must hold this very object, not a copy.
  auto hair = std::make_shared<Mesh>();
  MeshAttribute chosen(hair);
  mesh->SetInstance(&chosen);
  EXPECT_EQ(filter.SharedMesh(), hair);
  EXPECT_EQ(skinned.SharedMesh(), hair);
}

TEST_F(HandlersTest, ImageOperationsTakeOnlyTheirRecordsAndAttributes) {
  auto& image = Create("Icon").AddComponent<engine::uikit::Image>();
  SetImageColorOperation setColour(&image);
  SetImageSpriteOperation setSprite(&image);
  const engine::render::Color red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};

  // Data of another kind and a null pointer are ignored, which leaves the image at its initial
  // white.
  FloatData number(3.0f);
  setColour.Execute(&number);
  setColour.Execute(nullptr);
  EXPECT_EQ(image.GetColor(), engine::render::Color::White());
  ColorData record(red);
  setColour.Execute(&record);
  EXPECT_EQ(image.GetColor(), red);
  ColorAttribute attribute(blue);
  setColour.Execute(&attribute);
  EXPECT_EQ(image.GetColor(), blue);

  auto sprite = std::make_shared<engine::render::Sprite>();
  // The colour record that the other operation accepted is the wrong kind here, so the sprite
  // stays null.
  setSprite.Execute(&record);
  EXPECT_EQ(image.GetSprite(), nullptr);
  SpriteData spriteRecord(sprite);
  setSprite.Execute(&spriteRecord);
  EXPECT_EQ(image.GetSprite(), sprite);
}

TEST_F(HandlersTest, NameHandlerWaitsForConstructionAndFollowsAnnouncements) {
  persistence::DataManager registry;
  auto& text = Create("Label").AddComponent<engine::uikit::Text>();
  auto& handler = Create("Name").AddComponent<NameAttributeHandler>();  // enabled before injection
  handler.SetTag(std::make_shared<CustomizationTag>());
  handler.SetText(&text);
  handler.SetAttributableId("Player");
  auto name = std::make_shared<NameAttribute>();
  name->SetValue("Lena");
  body.AddAttribute<CustomizationTag, NameAttribute>(nullptr, name);
  // The registry entry is found by interface type and id, so this key must equal the one given to
  // SetAttributableId.
  registry.SetData<IAttributable>("Player", engine::Ref<engine::Object>(&body));
  // Tag, text, id, attribute and registry entry are all in place by now. Only Construct is
  // missing, and three ticks without any text show that the handler waits for it.
  Tick(3);
  EXPECT_EQ(text.GetText(), "");

  handler.Construct(registry);
  EXPECT_TRUE(handler.IsConstructed());
  Tick();
  EXPECT_EQ(text.GetText(), "Lena");

  // A later announcement of another fighter is followed; the first binding is kept (bound once).
  auto& other = Create("Other").AddComponent<Body>(std::make_unique<Brain>());
  auto otherName = std::make_shared<NameAttribute>();
  otherName->SetValue("Mira");
  other.AddAttribute<CustomizationTag, NameAttribute>(nullptr, otherName);
  registry.SetData<IAttributable>("Player", engine::Ref<engine::Object>(&other));
  EXPECT_EQ(handler.Attributable(), &other);
  name->SetValue("Ada");
  EXPECT_EQ(text.GetText(), "Ada");
}

}  // namespace
}  // namespace ragduel::attributes::handlers
