#include "engine/render/SceneDrawList.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace ragduel::engine::render {

void MeshBounds(const Mesh& mesh, Vec3& centre, float& radius) {
  if (mesh.positions.empty()) {
    centre = Vec3(0.0f);
    radius = 0.0f;
    return;
  }
  Vec3 low = mesh.positions.front();
  Vec3 high = low;
  for (const Vec3& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  centre = (low + high) * 0.5f;
  float farthest = 0.0f;
  for (const Vec3& p : mesh.positions) farthest = std::max(farthest, glm::dot(p - centre, p - centre));
  radius = std::sqrt(farthest);
}

namespace {

// A mesh the renderer can draw as it is: whole triangles, indices in range, matching arrays.
// Checked cheaply every frame (sizes, not every index) — the upload validates fully once.
bool Drawable(const Mesh& mesh) {
  return !mesh.indices.empty() && mesh.indices.size() % 3 == 0 &&
         (mesh.normals.empty() || mesh.normals.size() == mesh.positions.size()) &&
         (mesh.uvs.empty() || mesh.uvs.size() == mesh.positions.size());
}

const std::shared_ptr<Mesh>* MeshOf(const Renderer& renderer) {
  if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return &skinned->SharedMesh();
  const auto* filter = renderer.GetGameObject().GetComponent<MeshFilter>();
  return filter ? &filter->SharedMesh() : nullptr;
}

}  // namespace

void SceneDrawList::Build(const SceneManager& scenes, const Camera* camera) {
  _items.clear();
  _hasCamera = camera != nullptr;
  _lighting = SceneLighting{};
  if (!camera) return;
  _view = camera->WorldToCameraMatrix();
  _projection = camera->ProjectionMatrix();
  _cameraPosition = camera->GetTransform().Position();
  _background = camera->BackgroundColor();

  std::vector<Scene*> ordered = scenes.LoadedScenes();
  if (Scene* survivors = scenes.SurvivorsScene()) ordered.push_back(survivors);
  bool lightFound = false;
  for (Scene* scene : ordered) {
    if (!lightFound)
      for (Light* light : scene->FindObjectsOfType<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        lightFound = true;
        const float intensity = light->Intensity();
        _lighting = SceneLighting{
            .hasLight = true,
            .direction = glm::normalize(light->GetTransform().Forward()),
            .color = Color{light->GetColor().r * intensity, light->GetColor().g * intensity,
                           light->GetColor().b * intensity, 1.0f},
            .shadows = light->Shadows(),
            .shadowStrength = light->ShadowStrength(),
            .ambientSky = light->AmbientSky(),
            .ambientGround = light->AmbientGround(),
        };
        break;
      }
    for (Renderer* renderer : scene->FindObjectsOfType<Renderer>()) {
      if (!renderer->IsActiveAndEnabled()) continue;
      const std::shared_ptr<Mesh>* mesh = MeshOf(*renderer);
      const auto& materials = renderer->SharedMaterials();
      if (!mesh || !*mesh || materials.empty() || !materials.front() || !Drawable(**mesh)) continue;
      const Transform& transform = renderer->GetTransform();
      DrawItem item{mesh, materials.front().get(), transform.LocalToWorldMatrix(), Vec3(0.0f), 0.0f};
      Vec3 centre;
      float radius;
      MeshBounds(**mesh, centre, radius);
      const Vec3 scale = glm::abs(transform.LossyScale());
      item.worldCentre = Vec3(item.model * Vec4(centre, 1.0f));
      item.worldRadius = radius * std::max({scale.x, scale.y, scale.z});
      _items.push_back(item);
    }
  }
  std::stable_sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    return a.mesh->get() < b.mesh->get();
  });
}

}  // namespace ragduel::engine::render
