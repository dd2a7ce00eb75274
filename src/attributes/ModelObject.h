#pragma once
// ModelObject: the root of every attribute, tag, data record and saved record. It carries the
// model's equality rule: identity, unless a class declares equality by class with
// RAGDUEL_EQUAL_BY_CLASS(Class) inside its body. Such a class equals any instance of itself or of a
// class derived from it, and every such instance hashes as the declaring class's own name; a
// subclass that declares nothing inherits the rule of the nearest class that did.
// Note the rule is one-sided: an IntAttribute equals an AmountAttribute, not the other way round.
#include <cstddef>
#include <functional>

namespace ragduel::attributes {

class SavedMembers;

class ModelObject {
 public:
  virtual ~ModelObject() = default;

  virtual bool Equals(const ModelObject* other) const { return other == this; }
  virtual std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }

  // The saved members of a saveable class (see ClassRegistry.h). A class that saves fields of its
  // own defines this, lists its fields, then calls its base's; one that defines nothing inherits it.
  static void DescribeMembers(SavedMembers&) {}
};

}  // namespace ragduel::attributes

// Inside a class body: equality by this class (see above).
#define RAGDUEL_EQUAL_BY_CLASS(Class)                                           \
  bool Equals(const ::ragduel::attributes::ModelObject* other) const override { \
    return dynamic_cast<const Class*>(other) != nullptr;                        \
  }                                                                             \
  std::size_t GetHashCode() const override { return ::ragduel::attributes::ClassRegistry::HashOf<Class>(); }
