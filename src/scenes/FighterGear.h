#pragma once
// FighterGear: what puts equipment and looks on a fighter. All sit on the fighter's "Gear" child, built
// inactive so a scene can inject the handlers (EquipmentsManager, ItemsManager) before they are
// enabled:
//   the five garment handlers and the two weapon handlers, each following its slot;
//   the shape, hair colour and skin colour handlers, each following its customization choice
// Announce adds an inactive "<id> Data" child whose AttributableDataProvider announces the
// fighter's Body under `id` when injected: under "Player", the equipment and customization
// managers put the saved choices on it. Inject it after the gear is enabled, so the handlers see
// the change.
// Protect hands the garment handlers the receivers of the bones each garment covers (once the
// fighter is armed for combat; see FighterCombat):
//   helmet: Head   armour: Spine, Pelvis, upper and lower arms   gloves: hands
//   pants: upper and lower legs   boots: feet
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "scenes/FighterCombat.h"
#include "scenes/FighterTemplate.h"

namespace ragduel::equipment {
class EquipmentsManager;
}

namespace ragduel::scenes {

// The identifier the equipment and customization managers follow (content/equipment.json and
// content/customization.json author it).
inline constexpr std::string_view PlayerAttributableKey = "Player";

struct FighterGear {
  static engine::GameObject& Add(Fighter& fighter, const FighterTemplate& fighterTemplate);
  static engine::GameObject& Announce(Fighter& fighter, const std::string& id);
  static void Protect(engine::GameObject& gear, const FighterCombat& combat);
  // Puts exactly these equipment ids on the fighter's slots, every other slot emptied: a garment
  // goes to its slot; a shield to the left hand; the first other weapon to the right hand, a
  // second one-handed one to the left; a two-handed weapon empties the left hand. An unknown id,
  // two pieces for one slot or a third weapon is an error naming the id.
  static engine::Status Wear(Fighter& fighter, const equipment::EquipmentsManager& equipments,
                             const std::vector<std::string>& ids);
};

}  // namespace ragduel::scenes
