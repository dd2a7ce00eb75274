/*
 * Flattens the loaded scenes into a sorted list of draw items, with the camera and one light
 * beside it. Each Build starts the list afresh, while the per-bone pieces of skinned meshes are
 * cached between calls. Skinning is rigid: a mesh is cut into one piece per bone, and each piece
 * is drawn with its bone's matrix. Items hold pointers to the shared pointers inside components or
 * the piece cache, not copies, so they stay usable only while those remain in place.
 */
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

// The centre is the middle of the bounding box, and the radius reaches the farthest vertex from
// it. Distances are compared squared, so only one square root is taken.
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

// The bone most of a triangle's corners weigh most on (the first corner's on a three-way tie).
std::uint16_t TriangleBone(const Mesh& mesh, const std::uint32_t* corners) {
  std::uint16_t dominant[3];
  for (int i = 0; i < 3; ++i) {
    const BoneWeight& weight = mesh.boneWeights[corners[i]];
    const auto heaviest = std::max_element(weight.weights.begin(), weight.weights.end()) - weight.weights.begin();
    dominant[i] = weight.bones[static_cast<std::size_t>(heaviest)];
  }
  // Corners 5, 7, 7 give 7; corners 5, 7, 5 and 5, 7, 9 both give 5, because the first corner
  // either belongs to the majority or settles the tie.
  return dominant[1] == dominant[2] ? dominant[1] : dominant[0];
}

// The result is indexed by bone, with a null entry where no triangle chose that bone. Vertices
// stay in the source mesh's space, so the bind pose still has to be applied when drawing. A vertex
// used by triangles of two bones is copied into both pieces.
std::vector<std::shared_ptr<Mesh>> SplitByBone(const Mesh& mesh) {
  std::vector<std::shared_ptr<Mesh>> pieces(mesh.bindPoses.size());
  std::vector<std::vector<std::int64_t>> remap(pieces.size());  // source vertex → piece vertex, −1: none yet
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint16_t bone = TriangleBone(mesh, &mesh.indices[t]);
    if (bone >= pieces.size()) continue;  // names a bone without a bind pose: nowhere to put it
    if (!pieces[bone]) {
      pieces[bone] = std::make_shared<Mesh>();
      pieces[bone]->name = mesh.name + " (bone " + std::to_string(bone) + ")";
      remap[bone].assign(mesh.positions.size(), -1);
    }
    Mesh& piece = *pieces[bone];
    for (int corner = 0; corner < 3; ++corner) {
      const std::uint32_t source = mesh.indices[t + static_cast<std::size_t>(corner)];
      std::int64_t& mapped = remap[bone][source];
      if (mapped < 0) {
        // The new index is the count before the push. Triangles (10, 11, 12) and (12, 11, 13) on
        // one bone become (0, 1, 2) and (2, 1, 3), with four vertices stored.
        mapped = static_cast<std::int64_t>(piece.positions.size());
        piece.positions.push_back(mesh.positions[source]);
        if (!mesh.normals.empty()) piece.normals.push_back(mesh.normals[source]);
        if (!mesh.uvs.empty()) piece.uvs.push_back(mesh.uvs[source]);
      }
      piece.indices.push_back(static_cast<std::uint32_t>(mapped));
    }
  }
  return pieces;
}

// Gives the address of the component's own shared pointer, which the draw item keeps. Null means
// there is no mesh filter; a filter without a mesh gives a pointer to an empty one.
const std::shared_ptr<Mesh>* MeshOf(const Renderer& renderer) {
  if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return &skinned->SharedMesh();
  const auto* filter = renderer.GetGameObject().GetComponent<MeshFilter>();
  return filter ? &filter->SharedMesh() : nullptr;
}

}  // namespace

void SceneDrawList::Build(const SceneManager& scenes, const Camera* camera) {
  // The items go first because they may point into the pieces erased next.
  _items.clear();
  std::erase_if(_pieces, [](const auto& entry) { return entry.second.source.expired(); });
  _hasCamera = camera != nullptr;
  _lighting = SceneLighting{};
  // Without a camera the list stays empty and the view fields keep their earlier values, so they
  // mean something only when _hasCamera is true.
  if (!camera) return;
  _view = camera->WorldToCameraMatrix();
  _projection = camera->ProjectionMatrix();
  _cameraPosition = camera->GetTransform().Position();
  _background = camera->BackgroundColor();
  _sky = camera->SkyColor();

  std::vector<Scene*> ordered = scenes.LoadedScenes();
  if (Scene* survivors = scenes.SurvivorsScene()) ordered.push_back(survivors);
  bool lightFound = false;
  for (Scene* scene : ordered) {
    // The first active light in scene order lights everything and later ones are ignored.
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
      // Only the first material slot is used for drawing. The null checks must come before
      // Drawable, which dereferences the mesh.
      if (!mesh || !*mesh || materials.empty() || !materials.front() || !Drawable(**mesh)) continue;
      const Material* material = materials.front().get();
      const Mat4 placement = renderer->GetTransform().LocalToWorldMatrix();
      const Color glow = renderer->Emission();
      const Vec3 emission{glow.r, glow.g, glow.b};
      const bool casts = renderer->CastsShadows();
      const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
      const Mesh& source = **mesh;
      // Splitting needs bind poses and one weight entry per vertex; otherwise the skinned mesh is
      // drawn whole at the renderer's placement.
      if (!skinned || source.bindPoses.empty() || source.boneWeights.size() != source.positions.size()) {
        Add(mesh, material, placement, emission, casts);
        continue;
      }
      const auto& pieces = PiecesOf(*mesh);
      const auto& bones = skinned->Bones();
      for (std::size_t bone = 0; bone < pieces.size(); ++bone) {
        if (!pieces[bone]) continue;
        const Transform* driver = bone < bones.size() ? bones[bone].Get() : nullptr;
        // The bind pose takes a vertex from mesh space into bone space, and the bone's matrix
        // takes it to the world. With a bone bound at height 1 and now at 3, unrotated, a vertex
        // at 1.5 goes to 0.5 and then 3.5. A piece whose bone is missing falls back to the
        // renderer's placement.
        Add(&pieces[bone], material, driver ? driver->LocalToWorldMatrix() * source.bindPoses[bone] : placement,
            emission, casts);
      }
    }
  }
  // Puts items with equal material and mesh next to each other. The order of groups follows
  // addresses and can differ between runs; within a group scene order is kept.
  std::stable_sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    return a.mesh->get() < b.mesh->get();
  });
}

void SceneDrawList::Add(const std::shared_ptr<Mesh>* mesh, const Material* material, const Mat4& model, Vec3 emission,
                        bool castsShadows) {
  DrawItem item{mesh, material, model, Vec3(0.0f), 0.0f, emission, castsShadows};
  Vec3 centre;
  float radius;
  MeshBounds(**mesh, centre, radius);
  // The matrix columns' lengths are the scales along the model's axes. Taking the largest means a
  // scale of (1, 3, 1) turns a radius of 0.5 into 1.5.
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  item.worldCentre = Vec3(model * Vec4(centre, 1.0f));
  item.worldRadius = radius * scale;
  _items.push_back(item);
}

const std::vector<std::shared_ptr<Mesh>>& SceneDrawList::PiecesOf(const std::shared_ptr<Mesh>& mesh) {
  // A mesh seen for the first time gets an empty entry, whose source cannot match, so it is split
  // below.
  BonePieces& pieces = _pieces[mesh.get()];
  const auto held = pieces.source.lock();
  // The address alone is not enough, since a new mesh can reuse a dead one's; the weak pointer
  // tells them apart. An edit that keeps both counts is noticed only through the revision.
  if (held != mesh || pieces.revision != mesh->revision || pieces.vertices != mesh->positions.size() ||
      pieces.indices != mesh->indices.size()) {
    pieces = BonePieces{mesh, mesh->revision, mesh->positions.size(), mesh->indices.size(), SplitByBone(*mesh)};
  }
  return pieces.byBone;
}

}  // namespace ragduel::engine::render
