/*
 * Resolves the left and right direction sources from the registry through their slots.
 */
#include "combat/TwoStickHandler.h"

namespace ragduel::combat {

void TwoStickHandler::Construct(persistence::DataManager& dataManager) {
  _leftwardDirectionProvider.Bind(dataManager);
  _rightwardDirectionProvider.Bind(dataManager);
}

}  // namespace ragduel::combat
