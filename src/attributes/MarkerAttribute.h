#pragma once
// MarkerAttribute<Self>: an attribute without a value, whose presence under a tag is what it says
// (a status, an effect, a hidden body part). SetInstance does nothing, CopyInstance gives a new
// Self, and OnChanged is never raised.
#include <memory>

#include "attributes/Contracts.h"

namespace ragduel::attributes {

template <class Self>
class MarkerAttribute : public IAttribute {
 public:
  void SetInstance(const IAttribute*) override {}
  std::shared_ptr<IAttribute> CopyInstance() const override { return std::make_shared<Self>(); }
};

}  // namespace ragduel::attributes
