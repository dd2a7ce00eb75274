/*
 * Starts an asynchronous load of the configured scene without awaiting it.
 */
#include "workshop/Loader.h"

#include "engine/core/Application.h"

namespace ragduel::workshop {

void Loader::Start() { engine::Application::Current().Scenes().LoadSceneAsync(_sceneName); }

}  // namespace ragduel::workshop
