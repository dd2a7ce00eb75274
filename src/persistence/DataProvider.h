#pragma once
// DataProvider<T, Self>: a component that announces an engine object to the DataManager under
// class T and its identifier when the container injects it (Inject(gameObject) reaches it through
// Injectable<Self>). A concrete provider is one line:
//   class TransformDataProvider final : public DataProvider<engine::Transform, TransformDataProvider> {};
// When no object is set, the provider announces the first component of class T on its own game
// object (the usual case: a provider next to the camera it announces). The announced object is
// held weakly by the registry: it reads as none once destroyed.
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injectable.h"
#include "persistence/DataManager.h"

namespace ragduel::persistence {

template <class T, class Self>
class DataProvider : public engine::Component, public engine::di::Injectable<Self> {
 public:
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }
  // Null means "the T on this game object".
  engine::Object* Announced() const { return _object.Get(); }
  void SetObject(engine::Ref<engine::Object> object) { _object = std::move(object); }

  void Construct(DataManager& dataManager) {
    engine::Ref<engine::Object> announced = _object;
    if (!announced) announced = engine::Ref<engine::Object>(OwnT());
    dataManager.SetData<T>(_id, announced);
  }

 private:
  engine::Object* OwnT() const {
    T* own = GetGameObject().template GetComponent<T>();
    if constexpr (std::is_base_of_v<engine::Object, T>)
      return own;
    else
      return dynamic_cast<engine::Object*>(own);
  }

  std::string _id;                      // authored
  engine::Ref<engine::Object> _object;  // authored; usually a component on the same object
};

}  // namespace ragduel::persistence
