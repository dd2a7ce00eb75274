#include "engine/assets/AsyncOperation.h"

#include "engine/json/ContentTypes.h"

namespace ragduel::engine::assets {

std::shared_ptr<void> AsyncOperation::Cast(std::type_index type) const {
  if (!_asset || _released) return nullptr;
  if (_type == type) return _asset;
  // Content records may be asked for as one of their registered bases; the upcast moves the
  // address where multiple inheritance needs it.
  if (const json::ContentTypeInfo* info = json::ContentTypes::Find(_type))
    for (const auto& [base, upcast] : info->upcasts)
      if (base == type) return upcast(_asset);
  return nullptr;
}

Task<> WaitFor(AsyncOperationHandle handle) {
  auto done = [handle] { return handle->IsDone(); };
  co_await WaitUntil(done);
}

}  // namespace ragduel::engine::assets
