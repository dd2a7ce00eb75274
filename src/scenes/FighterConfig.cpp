/*
 * Reads the fighter template and the weapon catalogue from JSON into typed structs and rejects
 * content that does not fit together. Static initialisers register readers for the element types,
 * such as bones, parts, slots and mounts. FighterConfig::ReadContent reads the fields, then turns
 * parent names into indices, then checks bone names, hands, slots and meshes against the finished
 * skeleton; each stage relies on the one before. Errors go into the shared ContentReader, whose
 * failed state stops the later loops and stages. LoadFighterConfig adds the skeleton validation
 * and the source name.
 */
#include "scenes/FighterConfig.h"

#include <set>

#include "attributes/TagDictionary.h"
#include "engine/render/ProceduralMeshes.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::scenes {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;
using engine::json::Json;
using engine::physics::ShapeType;
using engine::puppet::BoneDef;

// A bone as authored: its parent by name (none for the first bone).
struct BoneConfig {
  // The parent index in here is not final until ResolveParents has set it from the name below.
  BoneDef def;
  std::optional<std::string> parent;
};

// Only red, green and blue are authored; alpha is fixed at 1.
engine::render::Color ReadColor(ContentReader& r, std::string_view name) {
  Vec3 rgb{1.0f};
  r.Field(name, rgb);
  return {rgb.x, rgb.y, rgb.z, 1.0f};
}

// A placement relative to a parent: "position" (metres) and "rotation" (Euler degrees), both optional.
void ReadPlacement(ContentReader& r, Vec3& position, Vec3& rotation) {
  r.OptionalField("position", position);
  r.OptionalField("rotation", rotation);
}

void ReadShape(ContentReader& r, ShapeType& shape) {
  r.ReadChoice(shape, {{"box", ShapeType::Box}, {"sphere", ShapeType::Sphere}, {"capsule", ShapeType::Capsule}});
}

// The constant exists so that its initialiser runs Register at program start; its value is not
// used.
[[maybe_unused]] const bool BoneRegistered =
    ContentTypes::Register<BoneConfig>("FighterBone", [](ContentReader& r, BoneConfig& bone) {
      BoneDef& b = bone.def;
      r.Field("name", b.name);
      // Kept as a name because a single bone's reader cannot see the rest of the list.
      r.OptionalField("parent", bone.parent);
      r.Field("offset", b.offset);
      if (r.Has("shape")) r.Within("shape", r.Node()["shape"], [&] { ReadShape(r, b.shape); });
      r.OptionalField("halfExtents", b.halfExtents);
      r.OptionalField("radius", b.radius);
      r.OptionalField("height", b.height);
      r.OptionalField("center", b.center);
      r.Field("mass", b.mass);
      r.OptionalField("lowerLimit", b.lowerLimit);
      r.OptionalField("upperLimit", b.upperLimit);
      r.OptionalField("strength", b.strength);
      r.OptionalField("pinWeight", b.pinWeight);
      r.OptionalField("continuousCollision", b.continuousCollision);
    });

[[maybe_unused]] const bool MeshPartRegistered =
    ContentTypes::Register<MeshPart>("MeshPart", [](ContentReader& r, MeshPart& part) {
      r.Field("bone", part.bone);
      // Optional for a single part; CheckMountsAndSlots later insists on a mesh for the first part
      // of each slot.
      r.OptionalField("mesh", part.mesh);
      ReadPlacement(r, part.position, part.rotation);
    });

[[maybe_unused]] const bool SlotRegistered =
    ContentTypes::Register<RendererSlotConfig>("RendererSlot", [](ContentReader& r, RendererSlotConfig& slot) {
      // A missing "slot" is passed on as an empty Json, so ReadChoice still runs under that path
      // instead of the default Body being kept unnoticed.
      r.Within("slot", r.Has("slot") ? r.Node()["slot"] : Json(), [&] {
        r.ReadChoice(slot.slot, {{"Body", RendererSlot::Body},
                                 {"Face", RendererSlot::Face},
                                 {"Feet", RendererSlot::Feet},
                                 {"Hands", RendererSlot::Hands},
                                 {"Legs", RendererSlot::Legs},
                                 {"Hair", RendererSlot::Hair},
                                 {"FacialHair", RendererSlot::FacialHair},
                                 {"Armor", RendererSlot::Armor},
                                 {"Boots", RendererSlot::Boots},
                                 {"Gloves", RendererSlot::Gloves},
                                 {"Helmet", RendererSlot::Helmet},
                                 {"Pants", RendererSlot::Pants}});
      });
      slot.color = ReadColor(r, "color");
      // Left unset when not authored, which keeps "no separate colour" distinct from any real
      // colour.
      if (r.Has("opponentColor")) slot.opponentColor = ReadColor(r, "opponentColor");
      r.OptionalField("skin", slot.skin);
      r.Field("parts", slot.parts);
    });

[[maybe_unused]] const bool MountRegistered =
    ContentTypes::Register<WeaponMountConfig>("WeaponMount", [](ContentReader& r, WeaponMountConfig& mount) {
      r.Within("hand", r.Has("hand") ? r.Node()["hand"] : Json(), [&] {
        r.ReadChoice(mount.hand, {{"Left", Hand::Left}, {"Right", Hand::Right}});
      });
      r.Field("bone", mount.bone);
      ReadPlacement(r, mount.position, mount.rotation);
    });

[[maybe_unused]] const bool VisualRegistered =
    ContentTypes::Register<VisualPart>("WeaponVisual", [](ContentReader& r, VisualPart& part) {
      r.Field("mesh", part.mesh);
      part.color = ReadColor(r, "color");
      ReadPlacement(r, part.position, part.rotation);
    });

// Declared ahead because the weapon reader below calls it, while its definition needs ExpectAt.
void CheckMesh(ContentReader& r, const std::string& name, std::string_view list, std::size_t index,
               std::string_view member);

[[maybe_unused]] const bool WeaponRegistered =
    ContentTypes::Register<WeaponConfig>("WeaponConfig", [](ContentReader& r, WeaponConfig& weapon) {
      r.Field("name", weapon.name);
      r.Field("mass", weapon.mass);
      r.Field("bladeHalfExtents", weapon.bladeHalfExtents);
      r.Field("bladeCenter", weapon.bladeCenter);
      r.Field("tipDistance", weapon.tipDistance);
      r.OptionalField("twoHanded", weapon.twoHanded);
      r.OptionalField("secondGrip", weapon.secondGrip);
      r.Field("visuals", weapon.visuals);
      // The path is relative to the weapon's own node, so a bad second visual is reported at
      // visuals[1].mesh.
      for (std::size_t i = 0; i < weapon.visuals.size() && !r.Failed(); ++i)
        CheckMesh(r, weapon.visuals[i].mesh, "visuals", i, "mesh");
    });

// Records "expected <what>, got <the node>" at list[index].member.
void ExpectAt(ContentReader& r, std::string_view list, std::size_t index, std::string_view member,
              std::string_view what) {
  // Looked up before Within is entered, because r.Node() then stands for the nested node. The list
  // must exist in the current node and hold this index.
  const Json& element = r.Node()[std::string(list)][index];
  r.Within(list, r.Node()[std::string(list)], [&] {
    r.Within(index, element, [&] {
      // An empty member puts the error on the element itself, as needed for lists of plain strings
      // such as the combat bone names.
      if (member.empty()) return r.Expected(what);
      r.Within(member, element.contains(member) ? element[std::string(member)] : Json(), [&] { r.Expected(what); });
    });
  });
}

// Appends the bones in authored order with parents as indices, so `out` must start empty for the
// indices to be right. Only earlier bones are searched, which puts each parent before its children
// and rules out cycles. For example, a root, a second bone naming the root and a third naming the
// second get parents -1, 0 and 1.
void ResolveParents(ContentReader& r, const std::vector<BoneConfig>& bones, std::vector<BoneDef>& out) {
  for (std::size_t i = 0; i < bones.size() && !r.Failed(); ++i) {
    BoneDef def = bones[i].def;
    const auto& parent = bones[i].parent;
    def.parent = -1;
    if (i == 0) {
      if (parent) ExpectAt(r, "bones", i, "parent", "no parent for the first bone");
    } else {
      // There is no early exit, so if two earlier bones share the name the later of them wins.
      // Without a parent name the loop does not run and the index stays -1.
      for (std::size_t j = 0; j < i && parent; ++j)
        if (bones[j].def.name == *parent) def.parent = static_cast<int>(j);
      // Catches a missing name, an unknown one, the bone's own name and the name of a later bone
      // alike.
      if (def.parent < 0) ExpectAt(r, "bones", i, "parent", "the name of an earlier bone");
    }
    out.push_back(std::move(def));
  }
}

bool HasBone(const engine::puppet::HumanoidDef& skeleton, const std::string& name) {
  for (const BoneDef& bone : skeleton.bones)
    if (bone.name == name) return true;
  return false;
}

void CheckMesh(ContentReader& r, const std::string& name, std::string_view list, std::size_t index,
               std::string_view member) {
  // Only whether the name resolves matters here; the lookup's own message is added to the expected
  // text.
  if (auto found = engine::render::ProceduralMeshes::Find(name); !found)
    ExpectAt(r, list, index, member, "a procedural mesh name (" + found.ErrorMessage() + ")");
}

// Needs config.skeleton.bones already filled by ResolveParents, otherwise valid bone names would
// be refused.
void CheckMountsAndSlots(ContentReader& r, const FighterConfig& config) {
  std::set<Hand> hands;
  for (std::size_t i = 0; i < config.weaponMounts.size() && !r.Failed(); ++i) {
    const WeaponMountConfig& mount = config.weaponMounts[i];
    if (!HasBone(config.skeleton, mount.bone)) ExpectAt(r, "weaponMounts", i, "bone", "the name of a bone");
    // insert reports false when the hand is already in the set, so a second mount for it fails at
    // its own entry.
    if (!hands.insert(mount.hand).second) ExpectAt(r, "weaponMounts", i, "hand", "one mount per hand");
  }
  // Duplicates have failed by now, so any other size means a hand is missing: a lone right mount
  // gives 1.
  if (!r.Failed() && hands.size() != 2)
    r.ExpectedOfMember("weaponMounts", "a mount for each hand");
  std::set<RendererSlot> slots;
  for (std::size_t i = 0; i < config.renderers.size() && !r.Failed(); ++i) {
    const RendererSlotConfig& slot = config.renderers[i];
    if (!slots.insert(slot.slot).second) ExpectAt(r, "renderers", i, "slot", "each slot once");
    if (slot.parts.empty()) ExpectAt(r, "renderers", i, "parts", "at least one part");
    for (std::size_t p = 0; p < slot.parts.size() && !r.Failed(); ++p) {
      const MeshPart& part = slot.parts[p];
      // Taken while r still stands at the document root; inside Within the same lookup would start
      // from the nested node.
      const Json& node = r.Node()["renderers"][i];
      // Parts are checked one level down: "renderers[3].parts[1].bone".
      r.Within("renderers", r.Node()["renderers"], [&] {
        r.Within(i, node, [&] {
          if (!HasBone(config.skeleton, part.bone)) ExpectAt(r, "parts", p, "bone", "the name of a bone");
          // Later parts without a mesh show the slot's first mesh, so the first part has none to
          // fall back on.
          if (!r.Failed() && p == 0 && !part.mesh) ExpectAt(r, "parts", p, "mesh", "a mesh on the first part");
          if (!r.Failed() && part.mesh) CheckMesh(r, *part.mesh, "parts", p, "mesh");
        });
      });
    }
  }
  // The slots in the set are distinct, so reaching RendererSlotCount proves that each one is
  // present. A new slot needs the enum, the count, the reader's choices, the name table and this
  // message changed together.
  if (!r.Failed() && slots.size() != RendererSlotCount)
    r.ExpectedOfMember("renderers", "one entry for each of the 12 renderer slots");
  // Fetched at the root and used in the nested scopes below, giving paths such as
  // combat.bodyParts[2].bones[0].
  const Json& combat = r.Node()["combat"];
  for (std::size_t i = 0; i < config.combat.bodyParts.size() && !r.Failed(); ++i)
    for (std::size_t b = 0; b < config.combat.bodyParts[i].bones.size() && !r.Failed(); ++b)
      if (!HasBone(config.skeleton, config.combat.bodyParts[i].bones[b]))
        r.Within("combat", combat, [&] {
          r.Within("bodyParts", combat["bodyParts"], [&] {
            r.Within(i, combat["bodyParts"][i], [&] { ExpectAt(r, "bones", b, "", "the name of a bone"); });
          });
        });
  for (std::size_t b = 0; b < config.combat.stamina.bones.size() && !r.Failed(); ++b)
    if (!HasBone(config.skeleton, config.combat.stamina.bones[b]))
      r.Within("combat", combat, [&] {
        r.Within("stamina", combat["stamina"], [&] { ExpectAt(r, "bones", b, "", "the name of a bone"); });
      });
}

}  // namespace

// The enum value indexes the table directly, so the names must stay in the order of RendererSlot
// and `slot` must be one of its enumerators.
const char* RendererSlotName(RendererSlot slot) {
  static constexpr const char* Names[RendererSlotCount] = {"Body",       "Face",  "Feet",  "Hands",  "Legs",   "Hair",
                                                           "FacialHair", "Armor", "Boots", "Gloves", "Helmet", "Pants"};
  return Names[static_cast<int>(slot)];
}

void FighterConfig::ReadContent(ContentReader& r, FighterConfig& config) {
  engine::puppet::HumanoidDef& s = config.skeleton;
  std::vector<BoneConfig> bones;
  r.Field("bones", bones);
  r.OptionalField("pinGain", s.pinGain);
  r.OptionalField("pinDamping", s.pinDamping);
  r.OptionalField("maxPinAcceleration", s.maxPinAcceleration);
  r.OptionalField("rootTurnGain", s.rootTurnGain);
  r.OptionalField("rootTurnDamping", s.rootTurnDamping);
  r.OptionalField("maxMuscleSpeed", s.maxMuscleSpeed);
  r.OptionalField("deadFriction", s.deadFriction);
  r.OptionalField("recoveryPerSecond", s.recoveryPerSecond);
  r.OptionalField("neighbourUnpin", s.neighbourUnpin);
  r.OptionalField("resurrectSeconds", s.resurrectSeconds);
  r.OptionalField("linearDamping", s.linearDamping);
  r.OptionalField("angularDamping", s.angularDamping);
  r.Field("weaponMounts", config.weaponMounts);
  r.Field("weapon", config.weapon);
  r.Field("renderers", config.renderers);
  attributes::TagDictionary checked;  // read once here so a bad attribute fails the load
  r.Field("attributes", checked);
  r.Field("combat", config.combat);
  // The lookups below index the document directly, so they run only once the required members have
  // been read.
  if (r.Failed()) return;
  // Keeps the raw JSON rather than the objects parsed into `checked`, which are dropped when this
  // function returns.
  config.attributes = r.Node()["attributes"];
  ResolveParents(r, bones, s.bones);
  // A failed parent leaves the skeleton cut short, and checking against it would report bones that
  // do exist.
  if (!r.Failed()) CheckMountsAndSlots(r, config);
}

void WeaponCatalogue::ReadContent(ContentReader& r, WeaponCatalogue& catalogue) { r.Field("weapons", catalogue.weapons); }

engine::Result<FighterConfig> LoadFighterConfig(const engine::json::ContentLoader& loader,
                                                std::string_view relativePath) {
  auto config = loader.Load<FighterConfig>(relativePath);
  if (!config) return config.GetError();
  // Runs on the resolved skeleton, after reading has succeeded, and gets the display name so that
  // its errors can name the file.
  if (engine::Status valid = engine::puppet::Validate(config.Value().skeleton, loader.DisplayName(relativePath));
      !valid)
    return valid.GetError();
  config.Value().source = loader.DisplayName(relativePath);
  return config;
}

}  // namespace ragduel::scenes
