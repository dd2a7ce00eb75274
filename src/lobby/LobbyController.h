#pragma once
// LobbyController: the lobby's menu, and the hand-over to its three flows (customization,
// equipment, the level list); each flow's end brings the menu back.
//   enabled      listen to the three flows' OnTerminate, then Execute()
//   Execute()    the general camera view (Activate("")); then, in this order:
//                  first start (customization manager's IsNeedToDisplay): clear it, set the
//                  customization flow's IsNeedToDisplay, execute it;
//                  back from a fight's equipment button (equipment manager's IsNeedToDisplay):
//                  clear it, execute the equipment flow;
//                  otherwise show the lobby screen and listen to its four buttons
//   a button     customization, equipment, fight: only while executing: Terminate(), then
//                execute that flow. The developer's coins button adds 1000 "Coins" at any time.
//   Terminate()  stop listening to the screen and hide it
//   disabled     stop listening to the flows, Terminate()
// A flow that is not there is skipped: the menu is shown instead. A lobby screen that arrives
// after the lobby handed over is hidden again at once.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/di/Injectable.h"
#include "lobby/SubController.h"

namespace ragduel::cameras {
class CamerasController;
}
namespace ragduel::customization {
class CustomizationManager;
}
namespace ragduel::economy {
class InventoryManager;
}
namespace ragduel::equipment {
class EquipmentsManager;
}
namespace ragduel::ui {
class LobbyScreen;
class UiManager;
}  // namespace ragduel::ui

namespace ragduel::lobby {

class LobbyController final : public engine::Component, public engine::di::Injectable<LobbyController> {
 public:
  static constexpr std::int32_t CheatCoins = 1000;
  static constexpr std::string_view CoinsItemId = "Coins";

  ~LobbyController() override;

  void Construct(std::shared_ptr<ui::UiManager> uiManager, std::shared_ptr<economy::InventoryManager> inventoryManager,
                 std::shared_ptr<customization::CustomizationManager> customizationManager,
                 std::shared_ptr<equipment::EquipmentsManager> equipmentsManager);
  // Authored; set before the lobby is enabled. Any may be none.
  void SetCamerasController(cameras::CamerasController* camerasController);
  void SetControllers(std::unique_ptr<ISubController> customization, std::unique_ptr<ISubController> equipments,
                      std::unique_ptr<ISubController> levels);

  engine::Task<> Execute();
  void Terminate();

  void OnCustomizationButtonClick();
  void OnEquipmentsButtonClick();
  void OnFightButtonClick();
  void OnCheatCoinsButtonClick();
  void OnControllerTerminateHandler();

  bool IsExecuting() const { return _isExecuting; }
  ui::LobbyScreen* LobbyScreen() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ListenToControllers(bool on);
  void ListenToScreen(ui::LobbyScreen& screen, bool on);
  void HandOver(ISubController* controller);

  engine::Ref<cameras::CamerasController> _camerasController;
  std::unique_ptr<ISubController> _customizationController;
  std::unique_ptr<ISubController> _equipmentsController;
  std::unique_ptr<ISubController> _levelsController;
  std::shared_ptr<ui::UiManager> _uiManager;
  std::shared_ptr<economy::InventoryManager> _inventoryManager;
  std::shared_ptr<customization::CustomizationManager> _customizationManager;
  std::shared_ptr<equipment::EquipmentsManager> _equipmentsManager;
  std::shared_ptr<ui::LobbyScreen> _lobbyScreen;  // while shown
  bool _isExecuting = false;
};

}  // namespace ragduel::lobby
