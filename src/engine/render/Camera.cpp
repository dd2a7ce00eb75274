/*
 * Derives view and projection matrices from the object's Transform and the lens settings, and
 * converts between pixels and world space in both directions. Nothing is cached, so a moved
 * Transform or resized Screen shows in the next call. Both conversions read PixelSize(), the same
 * size behind the projection's aspect, which keeps a picked ray and a projected point in
 * agreement.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace ragduel::engine::render {

namespace {
constexpr float MinNearPlane = 1e-4f;    // metres
constexpr float MinFieldOfView = 1e-3f;  // degrees
}  // namespace

// NaN and infinities leave the old angle. The margins keep the half-angle tangent finite and above
// zero: 200 becomes 179.999.
void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  _fieldOfView = std::clamp(degrees, MinFieldOfView, 180.0f - MinFieldOfView);
}

// One non-finite argument rejects both. Near is settled first because far is measured against it:
// near 0.5 with far 0.2 stores far as 0.5005.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!std::isfinite(nearPlane) || !std::isfinite(farPlane)) return;
  _nearClipPlane = std::max(nearPlane, MinNearPlane);
  _farClipPlane = std::max(farPlane, _nearClipPlane * (1.0f + 1e-3f));
}

Vec2 Camera::PixelSize() const { return _pixelSize ? *_pixelSize : Screen::Size(); }

void Camera::SetPixelSize(std::optional<Vec2> size) {
  // At least one pixel per axis, so Aspect() cannot divide by a zero set here.
  if (size) size = glm::max(*size, Vec2(1.0f));
  _pixelSize = size;
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = GetTransform();
  const Mat4 placement = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  return glm::inverse(placement);
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClipPlane, _farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
  const Vec2 size = PixelSize();
  const float ndcX = 2.0f * screenPoint.x / size.x - 1.0f;
  // Pixel y grows downwards and NDC y upwards, hence the flip: pixel (0, 0) maps to (-1, 1).
  const float ndcY = 1.0f - 2.0f * screenPoint.y / size.y;
  const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
  // Camera-space point on the plane z = 1; scaled by the near distance it lies on the near plane.
  const Vec3 onUnitPlane{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
  const Transform& transform = GetTransform();
  const Quat rotation = transform.Rotation();
  return Ray{transform.Position() + rotation * (onUnitPlane * _nearClipPlane), glm::normalize(rotation * onUnitPlane)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
  const Vec4 clip = ProjectionMatrix() * WorldToCameraMatrix() * Vec4(worldPoint, 1.0f);
  // For this projection clip.w is the camera-space depth.
  if (std::abs(clip.w) < 1e-12f) return Vec3(0.0f);
  const Vec2 ndc = Vec2(clip) / clip.w;
  const Vec2 size = PixelSize();
  return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, clip.w};
}

// A camera marked main returns at once; the first usable one is only returned after the whole scan
// finds none marked. Survivors are searched last.
Camera* Camera::Main() {
  Application* application = Application::TryCurrent();
  if (!application) return nullptr;
  std::vector<Scene*> scenes = application->Scenes().LoadedScenes();
  if (Scene* survivors = application->Scenes().SurvivorsScene()) scenes.push_back(survivors);
  Camera* first = nullptr;
  for (Scene* scene : scenes)
    for (Camera* camera : scene->FindObjectsOfType<Camera>()) {
      if (!camera->IsActiveAndEnabled()) continue;
      if (camera->IsMain()) return camera;
      if (!first) first = camera;
    }
  return first;
}

}  // namespace ragduel::engine::render
