#include "economy/Item.h"

#include <limits>
#include <typeinfo>
#include <vector>

#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"

namespace ragduel::economy {

Item::Item(const std::shared_ptr<ItemData>& data, std::int32_t amount)
    : AttributableContainer(data ? data->Attributes() : attributes::TagDictionary{}),
      _amount(std::make_shared<attributes::AmountAttribute>(amount, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max())) {
  // The item's lists are its own copies: an amount or unique id authored on the template is
  // dropped here, not changed on the template that other users share.
  if (auto* dynamics = Attributes().Find(attributes::DynamicsTag{}))
    std::erase_if(*dynamics, [](const std::shared_ptr<attributes::IAttribute>& attribute) {
      return typeid(*attribute) == typeid(attributes::AmountAttribute) ||
             typeid(*attribute) == typeid(attributes::UniqueIdAttribute);
    });
  AddAttribute<attributes::DynamicsTag, attributes::AmountAttribute>(nullptr, _amount);
  AddAttribute<attributes::DynamicsTag, attributes::UniqueIdAttribute>(
      nullptr, std::make_shared<attributes::UniqueIdAttribute>());
}

}  // namespace ragduel::economy
