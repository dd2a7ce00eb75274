/*
 * Keeps one GL copy per mesh or texture object and hands out its handles. Mesh() and Texture()
 * look the source up by address, upload it when it is new or changed, and otherwise return the
 * existing copy. The address alone does not identify a source, so the weak reference in the entry
 * is checked as well. Sweep() drops the entries whose source has died; the destructor frees
 * everything that is left.
 */
#include "engine/render/GpuCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"

namespace ragduel::engine::render {

namespace {

// One interleaved vertex. Its fields must agree with the attribute pointers set in Upload() and
// with locations 0 to 2 in LitVertex.
struct PackedVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// An expired reference locks to null, so an entry left by a dead object does not match a new one
// at the same address.
bool SameSource(const std::weak_ptr<void>& held, const void* source) {
  const auto alive = held.lock();
  return alive && alive.get() == source;
}

}  // namespace

GpuCache::GpuCache() {
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
  for (auto& [key, entry] : _meshes) Free(entry);
  for (auto& [key, entry] : _textures) glDeleteTextures(1, &entry.handle);
  glDeleteTextures(1, &_white);
}

// GL ignores handle 0, so an entry that was never uploaded can pass through here. Clearing the
// handles makes the next Upload() generate new ones.
void GpuCache::Free(MeshEntry& entry) {
  glDeleteVertexArrays(1, &entry.gpu.vertexArray);
  glDeleteBuffers(1, &entry.gpu.vertexBuffer);
  glDeleteBuffers(1, &entry.gpu.indexBuffer);
  entry.gpu = {};
}

void GpuCache::Upload(const render::Mesh& mesh, MeshEntry& entry) {
  // Recorded before validation, so that a broken mesh is not checked again on each request until
  // it changes.
  entry.revision = mesh.revision;
  entry.vertices = mesh.positions.size();
  entry.indices = mesh.indices.size();
  if (auto valid = mesh.Validate("renderer"); !valid) {
    if (entry.valid || entry.gpu.vertexArray == 0) Log::Error("render", valid.ErrorMessage());
    // Buffers from an earlier good revision are kept but not handed out; the next valid upload
    // refills them.
    entry.valid = false;
    return;
  }
  entry.valid = true;
  std::vector<PackedVertex> vertices(mesh.positions.size());
  // A mesh without normals gets straight up for each vertex, and one without uvs gets (0, 0), so
  // the three attributes always have data.
  for (std::size_t i = 0; i < vertices.size(); ++i)
    vertices[i] = {mesh.positions[i], mesh.normals.empty() ? Axis::Up : mesh.normals[i],
                   mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i]};
  GpuMesh& gpu = entry.gpu;
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  // The vertex array must be bound first, because it records the index buffer binding and the
  // attribute pointers that follow.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  // Unbinding keeps a later index buffer binding from changing this vertex array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<int>(mesh.indices.size());
}

// The pointer refers into the map. It survives later insertions, but not the Sweep() that removes
// its entry.
const GpuMesh* GpuCache::Mesh(const std::shared_ptr<render::Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto [it, added] = _meshes.try_emplace(mesh.get());
  MeshEntry& entry = it->second;
  if (added || !SameSource(entry.source, mesh.get())) {
    // Does nothing for a new entry; for a reused address it releases the dead mesh's buffers
    // before the entry is reset.
    Free(entry);
    entry = MeshEntry{};
    entry.source = mesh;
    Upload(*mesh, entry);
  } else if (entry.revision != mesh->revision || entry.vertices != mesh->positions.size() ||
             entry.indices != mesh->indices.size()) {
    Upload(*mesh, entry);
  }
  return entry.valid ? &entry.gpu : nullptr;
}

void GpuCache::Upload(const render::Texture& texture, TextureEntry& entry) {
  entry.revision = texture.revision;
  entry.width = texture.width;
  entry.height = texture.height;
  if (!entry.handle) glGenTextures(1, &entry.handle);
  glBindTexture(GL_TEXTURE_2D, entry.handle);
  // Rows in rgba follow each other without padding. The alignment is context-wide state, so it is
  // set here rather than assumed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The sRGB format makes sampling return linear values, which the shaders light and blend with.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.rgba.data());
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (texture.repeat) {
    // Tiled surfaces are seen at grazing angles far away: mipmaps keep them from shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // The anisotropy parameter belongs to the extension; without it the call would raise a GL
    // error.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

unsigned GpuCache::Texture(const std::shared_ptr<render::Texture>& texture) {
  // The pixel data must fill the image exactly, since the upload reads that many bytes: 2 by 2
  // needs 16. The cast widens the product before it can overflow an int.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
    return _white;
  auto [it, added] = _textures.try_emplace(texture.get());
  TextureEntry& entry = it->second;
  if (added || !SameSource(entry.source, texture.get())) {
    // A handle left by a dead texture is reused here, as Upload() replaces both its image and its
    // parameters.
    entry.source = texture;
    Upload(*texture, entry);
  } else if (entry.revision != texture->revision || entry.width != texture->width || entry.height != texture->height) {
    Upload(*texture, entry);
  }
  return entry.handle;
}

void GpuCache::Sweep() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    // Entries do not release GL objects by themselves, so this has to happen before the erase.
    Free(it->second);
    it = _meshes.erase(it);
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.handle);
    it = _textures.erase(it);
  }
}

}  // namespace ragduel::engine::render
