/*
 * Announces a camera to the DataManager under its identifier when injected.
 */
#pragma once
#include "engine/render/Camera.h"
#include "persistence/DataProvider.h"
namespace ragduel::persistence {
class CameraDataProvider final : public DataProvider<engine::render::Camera, CameraDataProvider> {};
}  // namespace ragduel::persistence
