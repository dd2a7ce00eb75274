#pragma once
// The four contracts of the attribute model.
//   IData      anything that may be handed to an operation or a handler
//   ITag       the key under which an Attributable groups attributes
//   IAttribute a piece of typed state with change events; held by std::shared_ptr
//   IOperation something that reacts to data (a brain's reaction to damage, an image update)
//
// Instance operations, common to every attribute:
//   GetInstance()   the object to store when the attribute is added to a container: itself.
//   SetInstance(a)  take over the value of `a`; nothing when `a` is null or not of this value
//                   family. Whether events are raised is the family's change test.
//   CopyInstance()  a new, detached attribute with the same value; unless a class says otherwise
//                   it is of the value family's class (copying a HealthAttribute gives a
//                   FloatAttribute).
// Events are raised synchronously, OnChanged before OnValueChanged, and only on a real change.
#include <memory>

#include "attributes/ClassRegistry.h"
#include "attributes/ModelObject.h"
#include "engine/core/Assert.h"
#include "engine/core/Event.h"

namespace ragduel::attributes {

class IData : public ModelObject {};

class ITag : public ModelObject {};

class IAttribute : public IData, public std::enable_shared_from_this<IAttribute> {
 public:
  // Argument: the attribute itself.
  engine::Event<IAttribute&> OnChanged;

  // Itself; only an attribute held by std::shared_ptr can be stored.
  virtual std::shared_ptr<IAttribute> GetInstance() {
    auto self = weak_from_this().lock();
    RAGDUEL_ASSERT(self != nullptr, "GetInstance of an attribute not held by std::shared_ptr");
    return self;
  }
  virtual void SetInstance(const IAttribute* attribute) = 0;
  virtual std::shared_ptr<IAttribute> CopyInstance() const = 0;
};

class IOperation {
 public:
  virtual ~IOperation() = default;
  // `data` may be null.
  virtual void Execute(IData* data) = 0;
  virtual void Abort() = 0;
};

}  // namespace ragduel::attributes
