#pragma once
#include "engine/rig/CameraBrain.h"
#include "engine/rig/FramingCamera.h"
#include "engine/rig/VirtualCamera.h"
