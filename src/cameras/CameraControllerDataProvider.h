/*
 * Instantiates the shared data provider template for CamerasController, adding no members of its
 * own.
 */
#pragma once
#include "cameras/CamerasController.h"
#include "persistence/DataProvider.h"
namespace ragduel::cameras {
class CameraControllerDataProvider final
    : public persistence::DataProvider<CamerasController, CameraControllerDataProvider> {};
}  // namespace ragduel::cameras
