/*
 * Makes attribute and tag classes readable from authored content, and reads their saved fields.
 * Registration ties each content name to a class. When content later names an attribute class, its
 * callback passes the new object to ReadSavedFields, which walks the members the class registry
 * lists, sets those the content states, and has CheckBounds compare the result. Errors are
 * reported through the ContentReader, whose failed state also stops further setting. The class
 * registry has to be filled before the first read, but not before registration.
 */
#include "attributes/AuthoredAttributes.h"

#include <cstdio>
#include <optional>
#include <string>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/EnemyData.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/FloatAttribute.h"
#include "attributes/IntAttribute.h"
#include "attributes/ItemAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "engine/json/ContentTypes.h"

namespace ragduel::attributes {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;
using namespace attributes;

// T must be a ClassRegistry class, because the callback looks up its members by typeid(T). The
// lookup runs when an object is read, so registering here does not depend on the registry being
// filled yet.
template <class T, class Base>
void Authored(const char* name) {
  ContentTypes::Register<T, Base>(name, [](ContentReader& r, T& object) { ReadSavedFields(r, object, typeid(T)); });
}

// Registers without a read callback, unlike Authored: ReadSavedFields is not run for a tag, which
// serves as a dictionary key.
template <class T>
void Tag(const char* name) {
  ContentTypes::Register<T, ITag>(name);
}

// A value outside its own bounds can only be an authoring mistake (a health of -1 is dead before the
// fight, one of 1000 with a maximum of 100 never shows on its bar). Checked when the content states
// a bound: attributes that carry no bounds (a weapon's attack) keep 0..0 and are not bounded.
void CheckBounds(ContentReader& r, const ClassInfo& info, const ModelObject& object, bool boundsAuthored) {
  // Each pointer stays null when the class has no numeric member of that name; all three are
  // needed for a check.
  const SavedMember *value = nullptr, *min = nullptr, *max = nullptr;
  for (const SavedMember& member : info.members) {
    // Skips a text, boolean or colour "_value", so the std::get calls below meet only an integer
    // or a float.
    if (member.kind != SavedKind::Integer && member.kind != SavedKind::Float) continue;
    if (member.name == "_value") value = &member;
    if (member.name == "_minValue") min = &member;
    if (member.name == "_maxValue") max = &member;
  }
  // After a failed read some members may still hold constructor values, so comparing them could
  // add a misleading second error.
  if (!boundsAuthored || !value || !min || !max || r.Failed()) return;
  // A double holds every int32 and every float exactly, so members of either kind compare without
  // rounding.
  const auto number = [&object](const SavedMember& member) {
    // Reads from the object, not from the content, so a member the content leaves out takes part
    // with its constructor value.
    const SavedValue saved = member.get(object);
    return member.kind == SavedKind::Integer ? static_cast<double>(std::get<std::int32_t>(saved))
                                             : static_cast<double>(std::get<float>(saved));
  };
  // Formats a number for the error message: %g writes 120.0f as "120", with at most six
  // significant digits, which fits well within the buffer.
  const auto text = [&object](const SavedMember& member) {
    const SavedValue saved = member.get(object);
    if (member.kind == SavedKind::Integer) return std::to_string(std::get<std::int32_t>(saved));
    char written[32];
    std::snprintf(written, sizeof written, "%g", static_cast<double>(std::get<float>(saved)));
    return std::string(written);
  };
  // Reports inside the named member when the content states it, and otherwise on the attribute
  // itself. For example, if only "_minValue" is authored and the constructor's _value lies below
  // it, there is no "_value" node to point at.
  const auto failAt = [&r](const std::string& name, const std::string& message) {
    if (const auto it = r.Node().find(name); it != r.Node().end())
      r.Within(name, *it, [&] { r.Fail(message); });
    else
      r.Fail(message);
  };
  // The range is tested before the value, since no value can fit an inverted one. With a minimum
  // of 10 and a maximum of 5, only the _maxValue error is reported, whatever the value is.
  if (number(*min) > number(*max)) {
    failAt("_maxValue", "expected a maximum of at least the _minValue " + text(*min) + ", got " + text(*max));
  } else if (number(*value) < number(*min) || number(*value) > number(*max)) {
    // Both ends are allowed: in a range of 0 to 100, a value of 100 passes and 120 fails.
    failAt("_value", "expected a value from " + text(*min) + " to " + text(*max) +
                         " (the attribute's _minValue and _maxValue), got " + text(*value));
  }
}

}  // namespace

// Goes through the members the class lists rather than the keys of the content, so a key that
// matches no member is not looked at here. Members are set one by one, and a later failure does
// not undo the earlier ones.
void ReadSavedFields(ContentReader& r, ModelObject& object, const std::type_info& type) {
  // Looked up at read time: the class registry fills itself before main, in no fixed order.
  const ClassInfo& info = ClassRegistry::Get(type);
  // Turns true when either bound is stated; the other bound then comes from the constructor.
  bool boundsAuthored = false;
  for (const SavedMember& member : info.members) {
    // A member without a setter is read-only. Skipping an absent one, rather than setting a zero,
    // is what keeps the constructor's default.
    if (!member.set || !r.Has(member.name)) continue;
    // Comes after the skip above, so a bound counts only when the content really states it.
    boundsAuthored |= member.name == "_minValue" || member.name == "_maxValue";
    // Each case reads into a local of its kind's own type, because CheckBounds later takes the
    // saved value out by that exact type.
    switch (member.kind) {
      case SavedKind::Integer: {
        // The zero is only a starting value for the read; it is not passed on if the read fails.
        std::int32_t value = 0;
        r.Field(member.name, value);
        if (!r.Failed()) member.set(object, value);
        break;
      }
      case SavedKind::Float: {
        float value = 0.0f;
        r.Field(member.name, value);
        if (!r.Failed()) member.set(object, value);
        break;
      }
      case SavedKind::Text: {
        // An optional keeps a text without a value distinct from an empty string.
        std::optional<std::string> value;
        r.Field(member.name, value);
        if (!r.Failed()) member.set(object, value);
        break;
      }
      case SavedKind::Boolean: {
        bool value = false;
        r.Field(member.name, value);
        if (!r.Failed()) member.set(object, value);
        break;
      }
      case SavedKind::Color: {
        // Content is read as a four-part vector, and the colour is then built from x, y, z and w
        // in that order.
        engine::Vec4 value{1.0f};
        r.Field(member.name, value);
        if (!r.Failed()) member.set(object, engine::render::Color{value.x, value.y, value.z, value.w});
        break;
      }
    }
  }
  // Runs after the loop because the bounds may be listed after the value; checking earlier could
  // compare a new value with an old maximum.
  CheckBounds(r, info, object, boundsAuthored);
}

// The strings are the names content uses, as dictionary keys for tags and as "$type" for
// attributes, so renaming one breaks content that uses the old name.
bool RegisterAuthoredAttributes() {
  // ITag is the base because the TagDictionary reader looks up its keys as ITag types.
  Tag<CustomizationTag>("CustomizationTag");
  Tag<EquipmentsTag>("EquipmentsTag");
  Tag<DynamicsTag>("DynamicsTag");
  Tag<StaticsTag>("StaticsTag");
  Tag<CharacteristicsTag>("CharacteristicsTag");
  Tag<EffectsTag>("EffectsTag");

  // IAttribute is the base because the TagDictionary reader fills lists of IAttribute pointers; a
  // class registered under another base would not fit there.
  Authored<StringAttribute, IAttribute>("StringAttribute");
  Authored<IdAttribute, IAttribute>("IdAttribute");
  Authored<ItemAttribute, IAttribute>("ItemAttribute");
  Authored<IntAttribute, IAttribute>("IntAttribute");
  Authored<FloatAttribute, IAttribute>("FloatAttribute");
  Authored<ColorAttribute, IAttribute>("ColorAttribute");

  Authored<AttackAttribute, IAttribute>("AttackAttribute");
  Authored<DefenseAttribute, IAttribute>("DefenseAttribute");
  Authored<WeightAttribute, IAttribute>("WeightAttribute");
  Authored<HealthAttribute, IAttribute>("HealthAttribute");
  Authored<StaminaAttribute, IAttribute>("StaminaAttribute");
  Authored<AiActivityAttribute, IAttribute>("AiActivityAttribute");
  Authored<AiAggressionAttribute, IAttribute>("AiAggressionAttribute");
  Authored<AmountAttribute, IAttribute>("AmountAttribute");
  Authored<LevelAttribute, IAttribute>("LevelAttribute");

  Authored<ArmorAttribute, IAttribute>("ArmorAttribute");
  Authored<BootsAttribute, IAttribute>("BootsAttribute");
  Authored<GlovesAttribute, IAttribute>("GlovesAttribute");
  Authored<HelmetAttribute, IAttribute>("HelmetAttribute");
  Authored<PantsAttribute, IAttribute>("PantsAttribute");
  Authored<LeftWeaponAttribute, IAttribute>("LeftWeaponAttribute");
  Authored<RightWeaponAttribute, IAttribute>("RightWeaponAttribute");

  Authored<AvailableStatusAttribute, IAttribute>("AvailableStatusAttribute");
  Authored<NoveltyStatusAttribute, IAttribute>("NoveltyStatusAttribute");
  Authored<SelectedStatusAttribute, IAttribute>("SelectedStatusAttribute");
  Authored<UnlockedStatusAttribute, IAttribute>("UnlockedStatusAttribute");
  Authored<ArmorSelectedStatusAttribute, IAttribute>("ArmorSelectedStatusAttribute");
  Authored<BootsSelectedStatusAttribute, IAttribute>("BootsSelectedStatusAttribute");
  Authored<GlovesSelectedStatusAttribute, IAttribute>("GlovesSelectedStatusAttribute");
  Authored<HelmetSelectedStatusAttribute, IAttribute>("HelmetSelectedStatusAttribute");
  Authored<PantsSelectedStatusAttribute, IAttribute>("PantsSelectedStatusAttribute");
  Authored<LeftWeaponSelectedStatusAttribute, IAttribute>("LeftWeaponSelectedStatusAttribute");
  Authored<RightWeaponSelectedStatusAttribute, IAttribute>("RightWeaponSelectedStatusAttribute");

  // Every saved field is optional, so an entry with nothing but its "$type" is valid: the loop
  // sets nothing and the bounds check returns at once.
  Authored<BodyHideAttribute, IAttribute>("BodyHideAttribute");
  Authored<FacialHairHideAttribute, IAttribute>("FacialHairHideAttribute");
  Authored<FeetHideAttribute, IAttribute>("FeetHideAttribute");
  Authored<HairHideAttribute, IAttribute>("HairHideAttribute");
  Authored<HandsHideAttribute, IAttribute>("HandsHideAttribute");
  Authored<LegsHideAttribute, IAttribute>("LegsHideAttribute");
  Authored<DeathEffectAttribute, IAttribute>("DeathEffectAttribute");
  Authored<InvincibilityEffectAttribute, IAttribute>("InvincibilityEffectAttribute");
  Authored<WeaknessEffectAttribute, IAttribute>("WeaknessEffectAttribute");

  Authored<BodyAttribute, IAttribute>("BodyAttribute");
  Authored<FaceAttribute, IAttribute>("FaceAttribute");
  Authored<FacialHairAttribute, IAttribute>("FacialHairAttribute");
  Authored<FacialHairColorAttribute, IAttribute>("FacialHairColorAttribute");
  Authored<FeetAttribute, IAttribute>("FeetAttribute");
  Authored<HairAttribute, IAttribute>("HairAttribute");
  Authored<HairColorAttribute, IAttribute>("HairColorAttribute");
  Authored<HandsAttribute, IAttribute>("HandsAttribute");
  Authored<LegsAttribute, IAttribute>("LegsAttribute");
  Authored<SkinAttribute, IAttribute>("SkinAttribute");
  Authored<MaleAttribute, IAttribute>("MaleAttribute");
  Authored<FemaleAttribute, IAttribute>("FemaleAttribute");
  Authored<NameAttribute, IAttribute>("NameAttribute");

  // Registered without a base and with its own callback, since its content is a dictionary rather
  // than saved fields. Attributes() returns a reference, so the read fills the record in place;
  // the dictionary reader assigns it only after the whole dictionary has been read.
  ContentTypes::Register<EnemyData>(
      "EnemyData", [](ContentReader& r, EnemyData& data) { r.OptionalField("_attributes", data.Attributes()); });
  // The result carries no information; it lets the header run this function as the initializer of
  // a constant.
  return true;
}

}  // namespace ragduel::attributes
