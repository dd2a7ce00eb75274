#pragma once
// Contracts name an asset and how to obtain it; they are authored inside configurations and
// shared: every user of one authored contract passes the same object (held by std::shared_ptr), so
// the counts and the loaded asset kept in it are shared by all of them.
//   IAssetsContract       marker of every contract
//   IAssetsContractT<T>   marker of a contract that yields a T (C++ cannot give a class and a
//                         template one name, so the generic forms carry a "T" suffix)
// Both are virtual bases: a generic contract reaches IAssetsContract through its family's base
// and through IAssetsContractT<T>, and must see one.
#include <functional>

namespace ragduel::services::assets {

class IAssetsContract {
 public:
  virtual ~IAssetsContract() = default;
};

template <class T>
class IAssetsContractT : public virtual IAssetsContract {
 public:
  using AssetType = T;
};

// Download progress of a request, a fraction from 0 to 1; may be empty.
using ProgressCallback = std::function<void(float)>;

}  // namespace ragduel::services::assets
