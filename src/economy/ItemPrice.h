#pragma once
// The price kinds and their statuses.
//   ItemPrice        pay _amount of the inventory item _itemDataId (content type "ItemPrice")
//   InApPrice        a real-money price by store product id (content type "InApPrice"); no handler
//                    of the game serves it, so it can neither be paid nor given a status
//   ItemPriceStatus  what ItemPriceHandler tells about any price: nothing
//   InAppPriceStatus availability and price text of a store product; nothing fills it
#include <cstdint>
#include <string>

#include "engine/json/ContentReader.h"
#include "services/purchases/Purchases.h"

namespace ragduel::economy {

class ItemPrice : public services::purchases::IPrice {
 public:
  ItemPrice() = default;
  ItemPrice(std::string itemDataId, std::int32_t amount) : _itemDataId(std::move(itemDataId)), _amount(amount) {}

  const std::string& ItemDataId() const { return _itemDataId; }
  std::int32_t Amount() const { return _amount; }

  static void ReadContent(engine::json::ContentReader& r, ItemPrice& price) {
    r.Field("_itemDataId", price._itemDataId);
    r.Field("_amount", price._amount);
  }

 private:
  std::string _itemDataId;
  std::int32_t _amount = 0;
};

class InApPrice : public services::purchases::IPrice {
 public:
  InApPrice() = default;
  explicit InApPrice(std::string inAppId) : _inAppId(std::move(inAppId)) {}

  const std::string& InAppId() const { return _inAppId; }

  static void ReadContent(engine::json::ContentReader& r, InApPrice& price) { r.Field("_inAppId", price._inAppId); }

 private:
  std::string _inAppId;
};

class ItemPriceStatus : public services::purchases::IPriceStatus {};

struct InAppPriceStatus : services::purchases::IPriceStatus {
  bool IsAvailableToPurchase = false;
  std::string PriceText;
};

[[maybe_unused]] inline const bool ItemPriceRegistered =
    engine::json::ContentTypes::Register<ItemPrice, services::purchases::IPrice>("ItemPrice", &ItemPrice::ReadContent);
[[maybe_unused]] inline const bool InApPriceRegistered =
    engine::json::ContentTypes::Register<InApPrice, services::purchases::IPrice>("InApPrice", &InApPrice::ReadContent);

}  // namespace ragduel::economy
