#pragma once
// GameManager: an entry point without state; announces that the game scope is up.
namespace ragduel::app {

class GameManager {
 public:
  void Initialize();
};

}  // namespace ragduel::app
