#pragma once
// The workshop's screen-space UI (a 1920×1080 reference canvas, "Workshop UI"):
//   Toolbar (bottom)            Weapons, Settings (toggle the two windows), Restart, one button per arena
//   Weapon Selection (left)     a button per weapon of each kind: Left, Right, Shield, Two-handed
//   Weapon Settings (right)     mass, min/max unpin, min/max power, max velocity for each hand (text
//                               fields), the warning line, the two decision-period sliders with their
//                               values, a button per listed policy
//   vitals panels (top corners) both fighters' health and stamina bars
// Built before the controller (it takes the windows), connected once it exists.
#include <array>
#include <string>
#include <vector>

#include "attributes/Body.h"
#include "engine/core/Core.h"
#include "engine/uikit/UiKit.h"
#include "scenes/FighterCombat.h"
#include "scenes/WorkshopConfig.h"
#include "workshop/WorkshopController.h"

namespace ragduel::scenes {

struct WorkshopWeaponNames {
  std::vector<std::string> left, right, shields, twohanded;
};

struct WorkshopUi {
  engine::GameObject* root = nullptr;  // inactive until the scene injects and activates it
  engine::GameObject* selectionWindow = nullptr;
  engine::GameObject* settingsWindow = nullptr;
  engine::uikit::Button* selectionToggle = nullptr;
  engine::uikit::Button* settingsToggle = nullptr;
  engine::uikit::Button* restart = nullptr;
  std::vector<engine::uikit::Button*> arenaButtons;
  // [kind][index], kinds in WeaponKind order.
  std::array<std::vector<engine::uikit::Button*>, 4> weaponButtons;
  // [hand][parameter], in WorkshopHand and WeaponParameter order.
  std::array<std::array<engine::uikit::InputField*, workshop::WeaponParameterCount>, 2> fields{};
  std::array<std::array<engine::uikit::Image*, workshop::WeaponParameterCount>, 2> fieldBackgrounds{};
  engine::uikit::Text* warning = nullptr;
  engine::uikit::Slider* aggression = nullptr;  // the fight agent's period
  engine::uikit::Slider* activity = nullptr;    // the locomotion agent's period
  engine::uikit::Text* aggressionValue = nullptr;
  engine::uikit::Text* activityValue = nullptr;
  std::vector<engine::uikit::Button*> policyButtons;
};

WorkshopUi BuildWorkshopUi(engine::Scene& scene, const WorkshopConfig& config, const WorkshopWeaponNames& names);
// Binds the buttons, fields and sliders to the controller and adds both fighters' bars.
void ConnectWorkshopUi(WorkshopUi& ui, workshop::WorkshopController& controller, const WorkshopConfig& config,
                       attributes::Body& player, attributes::Body& enemy);
// The sliders start at the opponent's decision periods as its agents have them.
void InitialiseWorkshopUi(WorkshopUi& ui, workshop::WorkshopController& controller, FighterCombat& enemyCombat);

}  // namespace ragduel::scenes
