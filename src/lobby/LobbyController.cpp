/*
 * Runs the lobby as a loop: Execute picks a flow or the menu, a button passes control to a flow
 * through HandOver, and that flow's OnTerminate event calls Execute again. Two fields carry state
 * between calls: _isExecuting is raised by Execute and dropped by Terminate, and _lobbyScreen
 * holds the menu while its buttons are listened to. Showing the screen is asynchronous, so Execute
 * checks both fields again after its await. Flows have to be set before OnEnable, which subscribes
 * to them and starts the first pass.
 */
#include "lobby/LobbyController.h"

#include "cameras/CamerasController.h"
#include "customization/CustomizationManager.h"
#include "economy/InventoryManager.h"
#include "equipment/EquipmentsManager.h"
#include "ui/UiManager.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::lobby {

LobbyController::~LobbyController() = default;

void LobbyController::Construct(std::shared_ptr<ui::UiManager> uiManager,
                                std::shared_ptr<economy::InventoryManager> inventoryManager,
                                std::shared_ptr<customization::CustomizationManager> customizationManager,
                                std::shared_ptr<equipment::EquipmentsManager> equipmentsManager) {
  _uiManager = std::move(uiManager);
  _inventoryManager = std::move(inventoryManager);
  _customizationManager = std::move(customizationManager);
  _equipmentsManager = std::move(equipmentsManager);
}

void LobbyController::SetCamerasController(cameras::CamerasController* camerasController) {
  _camerasController = camerasController;
}

// OnTerminate is subscribed to in OnEnable only, so a flow set later is not heard until the next
// enable.
void LobbyController::SetControllers(std::unique_ptr<ISubController> customization,
                                     std::unique_ptr<ISubController> equipments,
                                     std::unique_ptr<ISubController> levels) {
  _customizationController = std::move(customization);
  _equipmentsController = std::move(equipments);
  _levelsController = std::move(levels);
}

ui::LobbyScreen* LobbyController::LobbyScreen() const { return _lobbyScreen.get(); }

void LobbyController::OnEnable() {
  // Listening comes first: a flow started by Execute could end at once, and its OnTerminate would
  // be missed.
  ListenToControllers(true);
  Execute().Forget();
}

void LobbyController::OnDisable() {
  ListenToControllers(false);
  Terminate();
}

void LobbyController::ListenToControllers(bool on) {
  for (ISubController* controller :
       {_customizationController.get(), _equipmentsController.get(), _levelsController.get()}) {
    // Null when the flow was not set, and also when its scene component is already destroyed.
    engine::Event<>* onTerminate = controller ? controller->OnTerminate() : nullptr;
    if (!onTerminate) continue;
    if (on)
      onTerminate->Subscribe(this, &LobbyController::OnControllerTerminateHandler);
    else
      onTerminate->Unsubscribe(this, &LobbyController::OnControllerTerminateHandler);
  }
}

engine::Task<> LobbyController::Execute() {
  _isExecuting = true;
  if (cameras::CamerasController* cameras = _camerasController.Get()) cameras->Activate("");
  // The move empties the member, so the check after the await does not mistake the old menu for a
  // newly shown one.
  if (std::shared_ptr<ui::LobbyScreen> shown = std::move(_lobbyScreen)) {
    ListenToScreen(*shown, false);
    if (_uiManager) _uiManager->HideUiElement(shown.get());
  }
  if (_customizationManager && _customizationManager->IsNeedToDisplay() && _customizationController) {
    // Cleared before the flow runs, because its end calls Execute again and a flag still set would
    // start the same flow instead of the menu.
    _customizationManager->SetIsNeedToDisplay(false);
    _customizationController->SetIsNeedToDisplay(true);
    _customizationController->Execute();
    co_return;
  }
  // With both flags set, customization takes this pass and equipment the next one, when
  // customization ends.
  if (_equipmentsManager && _equipmentsManager->IsNeedToDisplay() && _equipmentsController) {
    _equipmentsManager->SetIsNeedToDisplay(false);
    _equipmentsController->Execute();
    co_return;
  }
  if (!_uiManager) co_return;
  std::shared_ptr<ui::LobbyScreen> screen = co_await _uiManager->ShowUiElement<ui::LobbyScreen>();
  if (!screen) co_return;
  // Handed over (or shown again) while the screen was coming: this one is not wanted.
  if (!_isExecuting || _lobbyScreen || IsDestroyed()) {
    _uiManager->HideUiElement(screen.get());
    co_return;
  }
  _lobbyScreen = std::move(screen);
  ListenToScreen(*_lobbyScreen, true);
}

// One table serves both directions, so a button added here is also unsubscribed when the screen
// goes.
void LobbyController::ListenToScreen(ui::LobbyScreen& screen, bool on) {
  const std::pair<ui::Button*, void (LobbyController::*)()> buttons[] = {
      {screen.CustomizationButton(), &LobbyController::OnCustomizationButtonClick},
      {screen.EquipmentsButton(), &LobbyController::OnEquipmentsButtonClick},
      {screen.FightButton(), &LobbyController::OnFightButtonClick},
      {screen.CheatCoinsButton(), &LobbyController::OnCheatCoinsButtonClick}};
  for (auto [button, handler] : buttons) {
    if (!button) continue;
    if (on)
      button->OnPointerClick().Subscribe(this, handler);
    else
      button->OnPointerClick().Unsubscribe(this, handler);
  }
}

void LobbyController::HandOver(ISubController* controller) {
  // A flow the lobby was not given is skipped: the menu stays.
  if (!_isExecuting || !controller) return;
  // Terminate has to come first: a flow that ends inside its own Execute brings the menu back, and
  // a later Terminate would take that menu down.
  Terminate();
  controller->Execute();
}

void LobbyController::OnCustomizationButtonClick() { HandOver(_customizationController.get()); }

void LobbyController::OnEquipmentsButtonClick() { HandOver(_equipmentsController.get()); }

void LobbyController::OnFightButtonClick() { HandOver(_levelsController.get()); }

void LobbyController::OnCheatCoinsButtonClick() {
  if (_inventoryManager) _inventoryManager->AddItem(std::string(CoinsItemId), CheatCoins);
}

// Can be called repeatedly: without a held screen it only drops _isExecuting, which makes an
// Execute still waiting for its screen hide it on arrival. The local pointer keeps the screen
// alive until it is hidden.
void LobbyController::Terminate() {
  _isExecuting = false;
  std::shared_ptr<ui::LobbyScreen> shown = std::move(_lobbyScreen);
  if (!shown) return;
  ListenToScreen(*shown, false);
  if (_uiManager) _uiManager->HideUiElement(shown.get());
}

void LobbyController::OnControllerTerminateHandler() { Execute().Forget(); }

}  // namespace ragduel::lobby
