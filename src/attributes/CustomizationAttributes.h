#pragma once
// The fighter's chosen look.
// CustomizationAttribute (abstract): an identifier "_id" (read as Id and Value) naming the chosen
// variant. SetInstance takes it from another customization attribute unless the current one is
// present, non-empty and equal; from a StringAttribute unless the current one equals its text
// (a missing identifier equals nothing). Any CustomizationAttribute equals any other; each
// concrete choice narrows that to its own class and copies as its own class.
// SexAttribute: the sex is the class of the stored attribute (MaleAttribute or FemaleAttribute);
// no value. NameAttribute: the display name.
#include <memory>
#include <optional>
#include <string>

#include "attributes/MarkerAttribute.h"
#include "attributes/StringAttribute.h"

namespace ragduel::attributes {

class CustomizationAttribute : public IAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(CustomizationAttribute)

  // Argument: the new identifier (empty when missing).
  engine::Event<const std::string&> OnValueChanged;

  // Empty when missing.
  const std::string& Id() const;
  const std::string& Value() const { return Id(); }
  const std::optional<std::string>& NullableId() const { return _id; }

  void SetInstance(const IAttribute* attribute) override;

  static void DescribeMembers(SavedMembers& members);

 protected:
  CustomizationAttribute() = default;
  explicit CustomizationAttribute(std::optional<std::string> id) : _id(std::move(id)) {}

 private:
  void Take(const std::optional<std::string>& id);

  std::optional<std::string> _id;
};

// A concrete choice: copies as Self.
template <class Self>
class CustomizationChoice : public CustomizationAttribute {
 public:
  std::shared_ptr<IAttribute> CopyInstance() const override {
    auto copy = std::make_shared<Self>();
    copy->SetInstance(this);
    return copy;
  }

 protected:
  CustomizationChoice() = default;
  explicit CustomizationChoice(std::optional<std::string> id) : CustomizationAttribute(std::move(id)) {}
};

#define RAGDUEL_CUSTOMIZATION_CHOICE(Class)                                               \
  class Class : public CustomizationChoice<Class> {                                       \
   public:                                                                                \
    RAGDUEL_EQUAL_BY_CLASS(Class)                                                         \
    Class() = default;                                                                    \
    /* Authored identifier, set without events. */                                        \
    explicit Class(std::optional<std::string> id) : CustomizationChoice(std::move(id)) {} \
  }

RAGDUEL_CUSTOMIZATION_CHOICE(BodyAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(FaceAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(FacialHairAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(FacialHairColorAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(FeetAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(HairAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(HairColorAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(HandsAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(LegsAttribute);
RAGDUEL_CUSTOMIZATION_CHOICE(SkinAttribute);
#undef RAGDUEL_CUSTOMIZATION_CHOICE

// A plain SexAttribute equals a MaleAttribute; a MaleAttribute does not equal a FemaleAttribute.
class SexAttribute : public MarkerAttribute<SexAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(SexAttribute)
};
class MaleAttribute : public SexAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(MaleAttribute)
  std::shared_ptr<IAttribute> CopyInstance() const override { return std::make_shared<MaleAttribute>(); }
};
class FemaleAttribute : public SexAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(FemaleAttribute)
  std::shared_ptr<IAttribute> CopyInstance() const override { return std::make_shared<FemaleAttribute>(); }
};

class NameAttribute : public StringAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(NameAttribute)
  void SetValue(std::optional<std::string> text) { UpdateValue(std::move(text)); }
  std::shared_ptr<IAttribute> CopyInstance() const override;
};

}  // namespace ragduel::attributes
