#pragma once
// GlRenderer: the forward renderer of the desktop run, a frame system whose Render() draws every
// loaded scene as Camera::Main() sees it, then the UI, then hands the frame to overlays.
//
// A frame: (1) gather the scene and UI draw lists on the CPU; (2) shadow pass: the casters' depth
// from the light into a square depth map fitted around everything drawn; (3) into a multisampled
// sRGB target: a sky gradient from the camera's background colour, the lit scene (hemisphere
// ambient, one directional light, soft PCF shadows, distance fog into the background), the
// particles as camera-facing soft dots blended additively (depth tested against the scene, never
// written, so they never hide each other), the UI in its draw order with alpha blending;
// (4) resolve and copy to the window; (5) OnOverlay, drawn straight onto the window (so
// screenshots never show the developer overlay).
// Sizes follow render::Screen (the window's drawable size in pixels).
//
// Needs the window's GL context current for its whole life; create it after the window and let it
// go before. Without a light the scene gets ambient light only; without a camera only the UI and
// the background are drawn.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuCache.h"
#include "engine/render/ParticleDrawList.h"
#include "engine/render/SceneDrawList.h"
#include "engine/uikit/Font.h"
#include "engine/uikit/UiDrawList.h"

namespace ragduel::engine::render {

struct GlRendererSettings {
  std::filesystem::path fontFile;  // the UI font; texts are left out when empty
  int msaaSamples = 4;             // clamped to what the driver allows; 1 turns it off
  int shadowMapSize = 2048;        // texels square
};

struct RenderStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int uiVertices = 0;
  int particles = 0;
};

class GlRenderer : public IFrameSystem {
 public:
  // Not owned: `application` must outlive the renderer. Fails when a shader does not build or the
  // font cannot be read.
  static Result<std::unique_ptr<GlRenderer>> Create(Application& application, const GlRendererSettings& settings);
  ~GlRenderer() override;

  void Render() override;

  // The last rendered frame (without overlays): RGBA rows from the top, width × height × 4 bytes.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height);

  const RenderStats& Stats() const { return _stats; }
  const std::shared_ptr<uikit::Font>& GetFont() const { return _font; }
  // Raised after the frame has been copied to the window, with the window's framebuffer bound.
  Event<> OnOverlay;

 private:
  GlRenderer(Application& application, const GlRendererSettings& settings);
  void EnsureTargets(int width, int height);
  void FreeTargets();
  Mat4 FitShadow() const;
  void ShadowPass(const Mat4& lightViewProjection);
  void ScenePass(const Mat4& lightViewProjection, bool shadows);
  void ParticlePass();
  void BackgroundPass(Vec2 size);
  void UiPass(Vec2 size, const std::vector<uikit::UiVertex>& vertices, const std::vector<std::uint32_t>& indices,
              const std::vector<uikit::UiDrawCommand>& commands);

  Application* _application;  // not owned
  GlRendererSettings _settings;
  GlShader _lit, _depth, _ui, _particle;
  std::unique_ptr<GpuCache> _cache;
  std::shared_ptr<uikit::Font> _font;
  SceneDrawList _scene;
  ParticleDrawList _particles;
  uikit::UiDrawList _uiList;
  RenderStats _stats;

  int _width = 0, _height = 0;  // pixels of the targets below
  int _samples = 1;
  unsigned _msaaFramebuffer = 0, _msaaColor = 0, _msaaDepth = 0;
  unsigned _resolveFramebuffer = 0, _resolveColor = 0;
  unsigned _shadowFramebuffer = 0, _shadowMap = 0;
  unsigned _uiArray = 0, _uiVertices = 0, _uiIndices = 0;
  unsigned _particleArray = 0, _particleVertices = 0, _particleIndices = 0;
  std::int64_t _frames = 0;
};

}  // namespace ragduel::engine::render
