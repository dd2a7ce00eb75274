#pragma once
// FighterConfig: the fighter template as authored in content/fighter.json. The document's root is
// the skeleton (a HumanoidDef: "bones" plus optional muscle and pin tuning), followed by
//   "weaponMounts": one per hand: the hand bone, the grip's place in it and the blade's direction
//   "weapon":       the weapon the demo and the workshop put into a mount: mass, blade, visuals
//   "renderers":    one slot per renderer attribute, each with one or more parts on bones, and an
//                   optional "opponentColor" the opponent wears instead of "color"
//   "attributes":   the fighter's authored attributes by tag (see attributes/AuthoredAttributes.h)
//   "combat":       how it fights (see CombatConfig.h)
// Bones name their parent by bone name; the first bone has none. Shapes are "box", "sphere" or
// "capsule"; angles are degrees, lengths metres, masses kilograms. Every error names the file,
// the place inside it and what was expected.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/CombatConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/json/ContentLoader.h"
#include "engine/json/ContentReader.h"
#include "engine/puppet/HumanoidDef.h"
#include "engine/render/Color.h"

namespace ragduel::scenes {

using engine::Quat;
using engine::Vec3;

enum class Hand { Left, Right };

// One renderer attribute of the catalogue each: the body parts, then the garments.
enum class RendererSlot { Body, Face, Feet, Hands, Legs, Hair, FacialHair, Armor, Boots, Gloves, Helmet, Pants };
inline constexpr int RendererSlotCount = 12;
const char* RendererSlotName(RendererSlot slot);

// A mesh placed on a bone: the object's placement relative to the bone's joint.
struct MeshPart {
  std::string bone;
  std::optional<std::string> mesh;  // "proc:..."; renderer parts without one show the slot's first mesh
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};  // Euler degrees
};

struct RendererSlotConfig {
  RendererSlot slot = RendererSlot::Body;
  engine::render::Color color;
  std::optional<engine::render::Color> opponentColor;  // the opponent's, so the two tell apart
  bool skin = false;  // shows the fighter's skin: its material is "Skin", which the skin colour takes
  std::vector<MeshPart> parts;  // the first part's renderer is the slot's attribute value
};

struct WeaponMountConfig {
  Hand hand = Hand::Right;
  std::string bone;     // the hand bone the weapon's body joins
  Vec3 position{0.0f};  // the grip, from the hand's joint, metres
  Vec3 rotation{0.0f};  // Euler degrees; the blade runs along the mount's +Z
};

struct VisualPart {
  std::string mesh;
  engine::render::Color color;
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};
};

struct WeaponConfig {
  std::string name;
  float mass = 1.0f;            // kg, the weapon's own rigid body
  Vec3 bladeHalfExtents{0.0f};  // the blade's box collider, swept every substep
  Vec3 bladeCenter{0.0f};       // from the grip
  float tipDistance = 1.0f;     // metres from the grip to the blade's tip along +Z
  bool twoHanded = false;       // held by both hands: the right hand's mount carries it
  float secondGrip = 0.0f;      // two-handed: metres along +Z from the grip to where the left hand holds
  std::vector<VisualPart> visuals;
};

// content/weapons.json: the weapon every weapon item is built as, by item id ("sword_01"). Its
// "mass" is what the workshop shows; in a fight the equipment sets the body's mass from the item.
struct WeaponCatalogue {
  std::map<std::string, WeaponConfig> weapons;

  const WeaponConfig* Find(const std::string& itemId) const {
    auto found = weapons.find(itemId);
    return found == weapons.end() ? nullptr : &found->second;
  }
  static void ReadContent(engine::json::ContentReader& r, WeaponCatalogue& catalogue);
};

[[maybe_unused]] inline const bool WeaponCatalogueRegistered =
    engine::json::ContentTypes::Register<WeaponCatalogue>("WeaponCatalogue", &WeaponCatalogue::ReadContent);

struct FighterConfig {
  engine::puppet::HumanoidDef skeleton;  // layer is set per fighter
  std::vector<WeaponMountConfig> weaponMounts;
  WeaponConfig weapon;
  std::vector<RendererSlotConfig> renderers;
  engine::json::Json attributes;  // re-read for every fighter, so none shares an attribute object
  CombatConfig combat;
  std::string source;  // how errors name the file ("content/fighter.json"); set by LoadFighterConfig

  static void ReadContent(engine::json::ContentReader& r, FighterConfig& config);
};

[[maybe_unused]] inline const bool FighterConfigRegistered =
    engine::json::ContentTypes::Register<FighterConfig>("FighterConfig", &FighterConfig::ReadContent);

// Loads and checks `relativePath` ("fighter.json") under the loader's root: the skeleton, bone
// names used by mounts and renderer parts, one mount per hand, one renderer slot of each kind,
// mesh names and the attributes.
engine::Result<FighterConfig> LoadFighterConfig(const engine::json::ContentLoader& loader,
                                                std::string_view relativePath);

}  // namespace ragduel::scenes
