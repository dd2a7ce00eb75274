#pragma once
// Loader: loads its scene, replacing the loaded ones, before its first frame (Start). A scene that
// is not registered fails the load with the scene manager's own error line.
#include <string>

#include "engine/core/Component.h"

namespace ragduel::workshop {

class Loader : public engine::Component {
 public:
  explicit Loader(std::string sceneName) : _sceneName(std::move(sceneName)) {}

 protected:
  void Start() override;

 private:
  std::string _sceneName;
};

}  // namespace ragduel::workshop
