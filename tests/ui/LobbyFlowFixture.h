/*
 * Builds a running lobby UI in which a test taps controls and then reads what reached the save
 * store. StartLobby comes first: it registers the templates, fills the container through the
 * managers' installers, builds the canvas and resolves the managers that the tests and the other
 * helpers use. AnnounceFighter then gives those managers a fighter to work on, Tap feeds the
 * pointer source they share with the input manager, and Saved reads the database back. The configs
 * held as members are the same objects the installers receive.
 */
#pragma once
// The lobby's screen flows without the lobby scene: the game's screen templates on a screens
// layer, a finger read by the input manager, the authored economy, equipment and customization
// content on a save directory of the test's own, and a stand-in lobby fighter (an attributable
// scene object announced as "Player", so both managers connect to it as to the real one).
#include <memory>
#include <string>
#include <vector>

#include "attributes/Attributable.h"
#include "customization/CustomizationConfig.h"
#include "customization/CustomizationManager.h"
#include "customization/CustomizationManagerInstaller.h"
#include "economy/InventoryConfig.h"
#include "economy/InventoryManager.h"
#include "economy/InventoryManagerInstaller.h"
#include "economy/ItemsConfig.h"
#include "economy/ItemsManagerInstaller.h"
#include "engine/json/ContentLoader.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "equipment/EquipmentsConfig.h"
#include "equipment/EquipmentsManager.h"
#include "equipment/EquipmentsManagerInstaller.h"
#include "input/InputManager.h"
#include "input/InputManagerInstaller.h"
#include "levels/LevelsManagerInstaller.h"
#include "levels/ProgressionManagerInstaller.h"
#include "persistence/DataManager.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManager.h"
#include "persistence/DatabaseManagerInstaller.h"
#include "ui/UiElementTypes.h"
#include "ui/UiFixture.h"

namespace ragduel::testing {

// Both bases are needed: as a Component it can be added to a scene object, and as an attributes
// container it carries the gear and look and can be published as an IAttributable.
class LobbyFighter : public engine::Component, public attributes::AttributableContainer {};

template <class Config>
std::shared_ptr<Config> AuthoredContent(const char* file) {
  engine::json::ContentLoader loader(std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content");
  auto config = loader.Load<Config>(file);
  // The function returns a value, and ASSERT macros only work in functions returning void, so a
  // load failure is recorded with EXPECT and its message.
  EXPECT_TRUE(config) << config.ErrorMessage();
  return std::make_shared<Config>(std::move(config).Value());
}

class LobbyFlowFixture : public UiFixture {
 protected:
  // `coins` replaces the authored starting items (with the starting sword and shield).
  void StartLobby(int coins) {
    // One name does three jobs: it is the template's name, the tail of its catalog path and the
    // key of the element type. Find's result is dereferenced, so each name listed here must be a
    // registered type.
    for (const char* name : {"EquipmentsScreen", "EquipmentScreen", "CustomizationScreen"}) {
      AddTemplate(catalog, std::string("ui/") + name, name);
      config->SetContract(*ui::UiElementTypes::Find(name),
                          std::make_shared<ui::UiElementContract>(
                              services::assets::ComponentReference<ui::UiElement>(std::string("ui/") + name)));
    }
    app->AddSystem(pointers);
    auto inventoryConfig = AuthoredContent<economy::InventoryConfig>("inventory.json");
    // Only the item list is replaced; the authored database key is kept, so the inventory is saved
    // under the same key as with the authored config.
    inventoryConfig = std::make_shared<economy::InventoryConfig>(
        inventoryConfig->InventoryDatabaseKey(),
        std::vector<economy::ItemParameters>{{"Coins", coins}, {"sword_01", 1}, {"shield_01", 1}});
    BuildUi([&](engine::di::ContainerBuilder& builder) {
      builder.RegisterInstance(std::make_shared<engine::DataDirectory>(engine::DataDirectory{saves.Path()}));
      persistence::DatabaseManagerInstaller().Install(builder);
      persistence::DataManagerInstaller().Install(builder);
      levels::LevelsManagerInstaller(AuthoredContent<levels::LevelsConfig>("levels.json")).Install(builder);
      levels::ProgressionManagerInstaller().Install(builder);
      economy::ItemsManagerInstaller(AuthoredContent<economy::ItemsConfig>("items.json")).Install(builder);
      economy::InventoryManagerInstaller(inventoryConfig).Install(builder);
      equipment::EquipmentsManagerInstaller(equipmentsConfig).Install(builder);
      customization::CustomizationManagerInstaller(customizationConfig).Install(builder);
      // The pointer source is a member of the fixture, so the shared pointer gets a deleter that
      // does nothing; the default one would delete an object that was never allocated on its own.
      builder.RegisterInstance(std::shared_ptr<engine::platform::IPointerSource>(&pointers, [](auto*) {}));
      input::InputManagerInstaller().Install(builder);
    });
    // The canvas stays inactive until InjectAndActivate, so the components below it are all in
    // place and have their dependencies before they are activated.
    engine::GameObject& canvas = engine::di::CreateInactive(*scene, "UI");
    canvas.AddComponent<engine::uikit::RectTransform>();
    canvas.AddComponent<engine::uikit::Canvas>();
    engine::GameObject& layer = scene->CreateGameObject("Screens", &canvas.GetTransform());
    auto& rect = layer.AddComponent<engine::uikit::RectTransform>();
    // Anchors from corner to corner with no extra size make the layer cover the whole canvas.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    layer.AddComponent<ui::UiContainer>(ui::UiManager::ScreensLayerOrder);
    engine::di::InjectAndActivate({&canvas}, engine::di::InjectorOf(container.get()));
    input = container->Resolve<input::InputManager>();
    inventory = container->Resolve<economy::InventoryManager>();
    equipments = container->Resolve<equipment::EquipmentsManager>();
    customizations = container->Resolve<customization::CustomizationManager>();
    database = container->Resolve<persistence::DatabaseManager>();
  }

  // The fighter with every slot and choice the lobby fighter has, announced to the managers.
  LobbyFighter& AnnounceFighter() {
    auto& fighter = Create("Fighter").AddComponent<LobbyFighter>();
    std::vector<std::shared_ptr<attributes::IAttribute>> gear;
    // Each attribute is copied, so what a test changes on the fighter does not alter the config
    // that the managers also hold.
    for (const auto& slot : equipmentsConfig->EquipmentsDefaultAttributes()) gear.push_back(slot->CopyInstance());
    fighter.AddAttributes<attributes::EquipmentsTag, attributes::IAttribute>(&gear);
    std::vector<std::shared_ptr<attributes::IAttribute>> look;
    // Takes the choices of the first entry, so the authored config must have at least one.
    for (const auto& choice : customizationConfig->CustomizationDefaultAttributes().front().second)
      look.push_back(choice->CopyInstance());
    fighter.AddAttributes<attributes::CustomizationTag, attributes::IAttribute>(&look);
    // Publishing comes last, so a manager that connects now finds the gear and the look already on
    // the fighter.
    container->Resolve<persistence::DataManager>()->SetData<attributes::IAttributable>("Player", &fighter);
    return fighter;
  }

  void TearDown() override {
    // The fixture lets go of its own references before the base tears down, so it keeps none of
    // these managers alive past that. Resetting is harmless when StartLobby never ran.
    input.reset();
    inventory.reset();
    equipments.reset();
    customizations.reset();
    database.reset();
    UiFixture::TearDown();
  }

  // Taps the centre of `part`'s rectangle with finger 0.
  void Tap(engine::Component& part) {
    const auto rect = part.GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
    // A rectangle at (100, 200) of size 300 by 80 is tapped at (250, 240). Press and release use
    // the same point.
    const engine::Vec2 at = rect.Min() + rect.Size() * 0.5f;
    pointers.Down(0, at);
    Tick(2);
    pointers.Up(0, at);
    Tick(2);
  }

  // The saved text under `key`, once every pending write is done.
  std::string Saved(const std::string& key) {
    database->Flush();
    // The marker lets a test tell a key that was never written from one saved with empty text.
    return database->Contain(key) ? database->Provide(key) : "(nothing)";
  }

  std::shared_ptr<equipment::EquipmentsConfig> equipmentsConfig =
      AuthoredContent<equipment::EquipmentsConfig>("equipment.json");
  std::shared_ptr<customization::CustomizationConfig> customizationConfig =
      AuthoredContent<customization::CustomizationConfig>("customization.json");
  engine::TemporaryDirectory saves{"ragduel-lobby-flow"};
  engine::render::Screen screen{{1920.0f, 1080.0f}};
  engine::platform::ScriptedPointerSource pointers;
  std::shared_ptr<input::InputManager> input;
  std::shared_ptr<economy::InventoryManager> inventory;
  std::shared_ptr<equipment::EquipmentsManager> equipments;
  std::shared_ptr<customization::CustomizationManager> customizations;
  std::shared_ptr<persistence::DatabaseManager> database;
};

}  // namespace ragduel::testing
