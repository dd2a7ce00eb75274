/*
 * Draws a frame in passes that share the draw lists, the GPU cache and the global GL state.
 * Render() fills the lists first, since the shadow fit and the later passes only read them, then
 * runs shadow, background, scene, particles and UI in that order. The passes rely on each other's
 * cleanup: culling, blending, polygon offset and the depth mask are put back by the pass that
 * changed them, and a pass added here must do the same. The result is resolved into a
 * single-sample texture, which feeds both the window and ReadPixels(). Render targets follow the
 * Screen size; the shadow map and stream buffers live as long as the renderer.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Screen.h"

namespace ragduel::engine::render {

namespace {

constexpr int ShadowUnit = 1;  // texture unit of the shadow map; unit 0 holds the surface texture

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

struct FloatAttribute {
  int components;
  std::size_t offset;  // bytes into the vertex
};

// A vertex array over a new vertex and index buffer pair refilled every frame; attribute i is
// read at location i.
void CreateStreamArray(unsigned& array, unsigned& vertices, unsigned& indices, std::size_t stride,
                       std::initializer_list<FloatAttribute> attributes) {
  // The vertex array records the index buffer binding and, through glVertexAttribPointer, the
  // vertex buffer of each attribute. That is why it is bound before both buffers, and why drawing
  // later needs only the array.
  glGenVertexArrays(1, &array);
  glGenBuffers(1, &vertices);
  glGenBuffers(1, &indices);
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  GLuint location = 0;
  for (const FloatAttribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, attribute.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(attribute.offset));
  }
  // Unbound so that a later index buffer binding elsewhere does not replace the one recorded here.
  glBindVertexArray(0);
}

// Refills a stream array's buffers; the array must be bound.
template <class V>
void Stream(unsigned vertices, const std::vector<V>& vertexData, unsigned indices,
            const std::vector<std::uint32_t>& indexData) {
  // glBufferData replaces the whole store, so sizes may change from frame to frame and the driver
  // need not wait for draws still using the old data. The index buffer binding lands in the bound
  // vertex array, hence the precondition.
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData.size() * sizeof(V)), vertexData.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData.size() * sizeof(std::uint32_t)),
               indexData.data(), GL_STREAM_DRAW);
}

}  // namespace

// Builds everything that can fail after the constructor has made the plain GL objects. An early
// return destroys the half-built renderer, whose destructor frees those objects again; the shaders
// are moved in only once all four have built.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(Application& application, const GlRendererSettings& settings) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(application, settings));
  auto lit = GlShader::Create("lit", shaders::LitVertex, shaders::LitFragment);
  if (!lit) return lit.GetError();
  auto depth = GlShader::Create("depth", shaders::DepthVertex, shaders::DepthFragment);
  if (!depth) return depth.GetError();
  auto ui = GlShader::Create("ui", shaders::UiVertex, shaders::UiFragment);
  if (!ui) return ui.GetError();
  auto particle = GlShader::Create("particle", shaders::ParticleVertex, shaders::ParticleFragment);
  if (!particle) return particle.GetError();
  renderer->_lit = std::move(lit).Value();
  renderer->_depth = std::move(depth).Value();
  renderer->_ui = std::move(ui).Value();
  renderer->_particle = std::move(particle).Value();
  // An empty path leaves _font null, and Render() passes that null on to the UI list.
  if (!settings.fontFile.empty()) {
    auto font = uikit::Font::Load(settings.fontFile);
    if (!font) return font.GetError();
    renderer->_font = std::move(font).Value();
  }
  return renderer;
}

GlRenderer::GlRenderer(Application& application, const GlRendererSettings& settings)
    : _application(&application), _settings(settings), _cache(std::make_unique<GpuCache>()) {
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With a driver limit of 4, a request for 8 gives 4 and a request for 0 gives 1.
  _samples = std::clamp(settings.msaaSamples, 1, std::max(1, static_cast<int>(maxSamples)));

  const int size = std::max(256, settings.shadowMapSize);
  glGenTextures(1, &_shadowMap);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes the texture a comparison sampler: a lookup returns whether the reference depth is less
  // than or equal to the stored one, instead of the depth itself. With linear filtering the driver
  // may blend neighbouring results, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
  // The framebuffer has depth only. Without naming a colour buffer for drawing and reading, some
  // drivers report it as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // ShadowPass() takes its viewport and ScenePass() its texel size from the settings, so the
  // raised value must replace the requested one.
  _settings.shadowMapSize = size;

  using uikit::UiVertex;
  CreateStreamArray(_uiArray, _uiVertices, _uiIndices, sizeof(UiVertex),
                    {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}});
  CreateStreamArray(_particleArray, _particleVertices, _particleIndices, sizeof(ParticleVertex),
                    {{3, offsetof(ParticleVertex, position)},
                     {2, offsetof(ParticleVertex, uv)},
                     {4, offsetof(ParticleVertex, color)}});
}

GlRenderer::~GlRenderer() {
  FreeTargets();
  glDeleteFramebuffers(1, &_shadowFramebuffer);
  glDeleteTextures(1, &_shadowMap);
  glDeleteVertexArrays(1, &_uiArray);
  glDeleteBuffers(1, &_uiVertices);
  glDeleteBuffers(1, &_uiIndices);
  glDeleteVertexArrays(1, &_particleArray);
  glDeleteBuffers(1, &_particleVertices);
  glDeleteBuffers(1, &_particleIndices);
}

// GL ignores the name 0 in deletions, so this is harmless before the first EnsureTargets().
// Zeroing the names prevents a second deletion, and zeroing the size makes the next
// EnsureTargets() with a real size rebuild.
void GlRenderer::FreeTargets() {
  glDeleteFramebuffers(1, &_msaaFramebuffer);
  glDeleteRenderbuffers(1, &_msaaColor);
  glDeleteRenderbuffers(1, &_msaaDepth);
  glDeleteFramebuffers(1, &_resolveFramebuffer);
  glDeleteTextures(1, &_resolveColor);
  _msaaFramebuffer = _msaaColor = _msaaDepth = _resolveFramebuffer = _resolveColor = 0;
  _width = _height = 0;
}

// Cheap when the size is unchanged, so Render() can call it each frame. Any change rebuilds both
// framebuffers.
void GlRenderer::EnsureTargets(int width, int height) {
  if (width == _width && height == _height) return;
  FreeTargets();
  _width = width;
  _height = height;
  glGenRenderbuffers(1, &_msaaColor);
  glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_SRGB8_ALPHA8, width, height);
  glGenRenderbuffers(1, &_msaaDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
  // Depth and colour must have the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &_msaaFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render", "The multisampled frame target is incomplete");

  glGenTextures(1, &_resolveColor);
  glBindTexture(GL_TEXTURE_2D, _resolveColor);
  // Same size and format as the multisampled colour, so the blit in Render() resolves it pixel for
  // pixel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glGenFramebuffers(1, &_resolveFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveColor, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Mat4 GlRenderer::FitShadow() const {
  // An orthographic box around every shadow caster's bounding sphere, seen along the light.
  const auto& items = _scene.Items();
  // Starts inside out, so the first caster sets both corners; if low is still above high after the
  // loop, nothing cast.
  Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const DrawItem& item : items) {
    if (!item.castsShadows) continue;
    low = glm::min(low, item.worldCentre - Vec3(item.worldRadius));
    high = glm::max(high, item.worldCentre + Vec3(item.worldRadius));
  }
  if (low.x > high.x) low = high = Vec3(0.0f);  // nothing casts: any box will do
  const Vec3 centre = (low + high) * 0.5f;
  // Half the box's diagonal is the radius of a sphere around it, so the fit holds from any light
  // direction. A box of 2 x 3 x 6 has diagonal 7 and radius 3.5. The floor keeps the projection
  // from collapsing to zero size.
  const float radius = std::max(glm::length(high - low) * 0.5f, 0.01f);
  const Vec3 direction = _scene.Lighting().direction;
  // A nearly vertical light would be parallel to the usual up vector, and lookAt cannot build a
  // basis from parallel vectors.
  const Vec3 up = std::abs(direction.y) > 0.99f ? Axis::Forward : Axis::Up;
  // The eye stands two radii back, so for a unit direction the sphere spans distances of one to
  // three radii. The depth range of 0.5 to 3.5 radii leaves half a radius to spare at each end:
  // with radius 3.5 the sphere covers 3.5 to 10.5 inside 1.75 to 12.25.
  const Mat4 view = glm::lookAt(centre - direction * radius * 2.0f, centre, up);
  return glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
}

void GlRenderer::ShadowPass(const Mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glViewport(0, 0, _settings.shadowMapSize, _settings.shadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // open shells (helmets, hair) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steeply slanted faces, so that lit
  // surfaces do not shadow themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  _depth.Use();
  _depth.Set("uLightViewProjection", lightViewProjection);
  for (const DrawItem& item : _scene.Items()) {
    if (!item.castsShadows) continue;
    const GpuMesh* mesh = _cache->Mesh(*item.mesh);
    if (!mesh) continue;
    _depth.Set("uModel", item.model);
    glBindVertexArray(mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
  }
  // Left on, the offset would also shift the filled triangles of the passes that follow.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Reuses UiPass() with one quad over the whole target. That pass runs with the depth test off,
// which also stops depth writes, so the cleared depth stays intact for the scene drawn next.
void GlRenderer::BackgroundPass(Vec2 size) {
  // A vertical gradient: lighter towards the top, the camera's colour at the horizon and below.
  const Color background = _scene.HasCamera() ? _scene.Background() : Color::Black();
  const Vec4 bottom = background.ToVec4();
  const std::optional<Color> sky = _scene.HasCamera() ? _scene.Sky() : std::nullopt;
  // Without a sky colour the top is a brightened background: a channel of 0.1 becomes 0.18 in red
  // and green and 0.19 in blue. The added constants give even a black background a faint gradient.
  const Vec4 top = sky ? Vec4(sky->r, sky->g, sky->b, 1.0f)
                       : Vec4{bottom.x * 1.6f + 0.02f, bottom.y * 1.6f + 0.02f, bottom.z * 1.6f + 0.03f, 1.0f};
  const std::vector<uikit::UiVertex> vertices{{{0, 0}, {0, 0}, top},
                                              {{size.x, 0}, {1, 0}, top},
                                              {{size.x, size.y}, {1, 1}, bottom},
                                              {{0, size.y}, {0, 1}, bottom}};
  UiPass(size, vertices, {0, 1, 2, 0, 2, 3}, {uikit::UiDrawCommand{nullptr, 0, 6}});
}

void GlRenderer::ScenePass(const Mat4& lightViewProjection, bool shadows) {
  const SceneLighting& lighting = _scene.Lighting();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind (b − a) × (c − a) outwards; in this left-handed world that reads clockwise on screen.
  glFrontFace(GL_CW);
  _lit.Use();
  _lit.Set("uViewProjection", _scene.Projection() * _scene.View());
  _lit.Set("uLightViewProjection", lightViewProjection);
  _lit.Set("uCameraPosition", _scene.CameraPosition());
  _lit.Set("uLightDirection", lighting.direction);
  // A black light switches off the directional part and leaves the ambient colours.
  _lit.Set("uLightColor", lighting.hasLight ? Rgb(lighting.color) : Vec3(0.0f));
  _lit.Set("uAmbientSky", Rgb(lighting.ambientSky));
  _lit.Set("uAmbientGround", Rgb(lighting.ambientGround));
  _lit.Set("uShadows", shadows ? 1 : 0);
  _lit.Set("uShadowStrength", lighting.shadowStrength);
  _lit.Set("uShadowTexel", Vec2(1.0f / static_cast<float>(_settings.shadowMapSize)));
  // Fog takes the colour of the background's lower end, so distant objects fade into the horizon.
  _lit.Set("uFogColor", Rgb(_scene.Background()));
  _lit.Set("uFogRange", Vec2(18.0f, 60.0f));
  _lit.Set("uTexture", 0);
  _lit.Set("uShadowMap", ShadowUnit);
  glActiveTexture(GL_TEXTURE0 + ShadowUnit);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  // Back to unit 0, because the texture bindings in the loop go to whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
  const Material* bound = nullptr;
  for (const DrawItem& item : _scene.Items()) {
    const GpuMesh* mesh = _cache->Mesh(*item.mesh);
    if (!mesh) continue;
    // Colour and texture are set only when the material differs from the previous item's, so runs
    // of one material save work: the order A, A, B, A sets them three times.
    if (item.material != bound) {
      bound = item.material;
      _lit.Set("uColor", bound->GetColor().ToVec4());
      glBindTexture(GL_TEXTURE_2D, _cache->Texture(bound->GetTexture()));
    }
    _lit.Set("uModel", item.model);
    _lit.Set("uEmission", item.emission);
    glBindVertexArray(mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
    // Triangles are counted in this pass only, while draw calls are counted in all of them.
    _stats.triangles += mesh->indexCount / 3;
  }
  // The particle and UI passes do not set culling themselves, and their quads must show whichever
  // way they wind.
  glDisable(GL_CULL_FACE);
}

void GlRenderer::ParticlePass() {
  const auto& indices = _particles.Indices();
  if (indices.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Particles are tested against the scene's depth but do not write their own. As addition gives
  // the same sum in any order, they need no sorting.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Additive light: the sprite's colour is premultiplied; the target's alpha stays as it is.
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  _particle.Use();
  _particle.Set("uViewProjection", _scene.Projection() * _scene.View());
  glBindVertexArray(_particleArray);
  Stream(_particleVertices, _particles.Vertices(), _particleIndices, indices);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++_stats.drawCalls;
  _stats.particles = _particles.ParticleCount();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // The mask also governs glClear, so leaving it off would keep the next frame's depth buffers
  // from being cleared.
  glDepthMask(GL_TRUE);
}

// Draws the background and the UI alike. Each command is a range of the shared index buffer with
// its own texture, and ranges are drawn in list order, so later ones cover earlier ones.
void GlRenderer::UiPass(Vec2 size, const std::vector<uikit::UiVertex>& vertices,
                        const std::vector<std::uint32_t>& indices, const std::vector<uikit::UiDrawCommand>& commands) {
  if (indices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Colour blends by the source alpha, while alpha has its own factors so that an opaque target
  // stays opaque: drawing alpha 0.5 over 1 gives 0.5 + 1 x 0.5 = 1. One shared pair of factors
  // would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _ui.Use();
  _ui.Set("uScreenSize", size);
  _ui.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_uiArray);
  Stream(_uiVertices, vertices, _uiIndices, indices);
  for (const uikit::UiDrawCommand& command : commands) {
    glBindTexture(GL_TEXTURE_2D, _cache->Texture(command.texture));
    // With an index buffer bound, the pointer argument is a byte offset into it: firstIndex 6
    // starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
    ++_stats.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void GlRenderer::Render() {
  _stats = {};
  const Vec2 size = Screen::Size();
  EnsureTargets(static_cast<int>(size.x), static_cast<int>(size.y));
  const SceneManager& scenes = _application->Scenes();
  _scene.Build(scenes, Camera::Main());
  _particles.Build(scenes, Camera::Main());
  _uiList.Build(scenes, _font.get());
  _stats.uiVertices = static_cast<int>(_uiList.Vertices().size());

  // With no items there is nothing to cast or receive a shadow, so the shadow pass is skipped. The
  // matrix is then just the identity, and uShadows tells the shader that shadows are off.
  const bool shadows = _scene.Lighting().hasLight && _scene.Lighting().shadows && !_scene.Items().empty();
  const Mat4 lightViewProjection = shadows ? FitShadow() : Mat4(1.0f);
  if (shadows) ShadowPass(lightViewProjection);

  glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
  glViewport(0, 0, _width, _height);
  // The passes output linear colours; GL encodes them on writing to the sRGB target and blends in
  // linear space.
  glEnable(GL_FRAMEBUFFER_SRGB);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  BackgroundPass(size);
  if (_scene.HasCamera()) {
    ScenePass(lightViewProjection, shadows);
    ParticlePass();
  }
  UiPass(size, _uiList.Vertices(), _uiList.Indices(), _uiList.Commands());
  // Off before the copies, so that already encoded values are not encoded again on their way to
  // the window.
  glDisable(GL_FRAMEBUFFER_SRGB);

  // Two steps: the first blit averages the samples into the resolve texture, the second copies
  // that to the window. The texture keeps the frame for ReadPixels(), untouched by whatever
  // OnOverlay draws.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  OnOverlay.Invoke();
  // Runs on frames 120, 240 and so on, after the frame's draws have been issued.
  if (++_frames % 120 == 0) _cache->Sweep();
}

// Reads the resolved copy, not the window. Before the first Render() the size is 0 x 0 and the
// result is empty.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int& width, int& height) {
  width = _width;
  height = _height;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
  // Rows are packed without padding. Under an alignment of 8, a row of 3 pixels (12 bytes) would
  // take 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; images top-down.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from the outside in, up to the middle. With height 5, rows 0 and 4 and rows 1 and 3
  // trade places and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame is opaque
  return pixels;
}

}  // namespace ragduel::engine::render
