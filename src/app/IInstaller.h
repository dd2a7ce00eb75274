#pragma once
// The installer contract of the game scope (the container's own interface) and its lists.
#include <memory>
#include <vector>

#include "engine/di/IInstaller.h"

namespace ragduel::app {

using IInstaller = engine::di::IInstaller;
using Installers = std::vector<std::shared_ptr<IInstaller>>;

}  // namespace ragduel::app
