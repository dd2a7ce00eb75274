#pragma once
// SceneDrawList: what one frame of the 3D scene draws, gathered on the CPU without any GL: the
// camera's matrices, the light, and one item per visible renderer (mesh, material, placement).
// The GL renderer submits it; benchmarks and tests build it headless.
//
// Gathered: every active and enabled Renderer in the loaded scenes (survivors last) whose mesh is
// set and valid for drawing (a MeshFilter on the same object, or a SkinnedMeshRenderer's own mesh)
// and whose slot 0 holds a material. Skinned meshes are drawn rigidly per bone: each triangle
// goes with the bone most of its corners weigh most on, placed by bone × bind pose; a destroyed
// bone's triangles stay where the bind pose puts them (the renderer's placement). A skinned mesh
// without bind poses is drawn whole with its object's placement. Items are sorted by material,
// then mesh, so the submission changes state as rarely as it can.
//
// Lifetime: items point into the renderers' shared meshes and materials; they stay valid while
// the scene is not changed, i.e. for the Render() call that built them.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::engine::render {

class Camera;

struct DrawItem {
  const std::shared_ptr<Mesh>* mesh;  // never empty
  const Material* material;
  Mat4 model;
  Vec3 worldCentre;   // of the mesh's bounding sphere, metres
  float worldRadius;  // metres
  Vec3 emission{0.0f};  // the renderer's own glow, linear RGB added after lighting
  bool castsShadows = true;
};

struct SceneLighting {
  bool hasLight = false;              // without a light: ambient only
  Vec3 direction{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
  Color color = Color::White();       // times intensity
  bool shadows = false;
  float shadowStrength = 0.0f;
  Color ambientSky{0.5f, 0.5f, 0.55f, 1.0f};
  Color ambientGround{0.25f, 0.25f, 0.25f, 1.0f};
};

class SceneDrawList {
 public:
  // Gathers the scene as `camera` sees it; no camera: nothing to draw (HasCamera() is false).
  void Build(const SceneManager& scenes, const Camera* camera);

  bool HasCamera() const { return _hasCamera; }
  const Mat4& View() const { return _view; }
  const Mat4& Projection() const { return _projection; }
  Vec3 CameraPosition() const { return _cameraPosition; }
  Color Background() const { return _background; }
  // The top of the background gradient; none: a lighter shade of Background().
  std::optional<Color> Sky() const { return _sky; }
  const SceneLighting& Lighting() const { return _lighting; }
  const std::vector<DrawItem>& Items() const { return _items; }

 private:
  // A skinned mesh cut into one mesh per bone (empty where no triangle follows that bone), kept
  // while the source lives and its revision and sizes stay the same.
  struct BonePieces {
    std::weak_ptr<Mesh> source;
    std::uint32_t revision = 0;
    std::size_t vertices = 0, indices = 0;
    std::vector<std::shared_ptr<Mesh>> byBone;
  };
  const std::vector<std::shared_ptr<Mesh>>& PiecesOf(const std::shared_ptr<Mesh>& mesh);
  void Add(const std::shared_ptr<Mesh>* mesh, const Material* material, const Mat4& model, Vec3 emission,
           bool castsShadows);

  bool _hasCamera = false;
  Mat4 _view{1.0f};
  Mat4 _projection{1.0f};
  Vec3 _cameraPosition{0.0f};
  Color _background = Color::Black();
  std::optional<Color> _sky;
  SceneLighting _lighting;
  std::vector<DrawItem> _items;                         // reused from frame to frame
  std::unordered_map<const Mesh*, BonePieces> _pieces;  // nodes are stable: items point into them
};

// The bounding sphere of a mesh in its own space (centre of the bounding box, farthest vertex).
void MeshBounds(const Mesh& mesh, Vec3& centre, float& radius);

}  // namespace ragduel::engine::render
