/*
 * Turns one catalogue entry into a type-erased asset paired with its real type. LoadSource picks
 * the path by asset kind: sounds are opened by their own loader, the other kinds are read into
 * memory first and then decoded. Failures come back as error results.
 */
#include "engine/assets/detail/SourceLoaders.h"

#include <stb_image.h>

#include "engine/core/FileReading.h"
#include "engine/json/ContentLoader.h"
#include "engine/json/ContentTypes.h"
#include "engine/render/Texture.h"
#include "engine/sound/AudioClip.h"

namespace ragduel::engine::assets::detail {

namespace {

Result<std::string> ReadBytes(const std::filesystem::path& file, const std::string& fileName) {
  return ReadFile(file, fileName);
}

Result<LoadedSource> DecodeTexture(const std::string& bytes, const std::string& fileName) {
  int width = 0, height = 0, channels = 0;
  // The final 4 forces four channels whatever the file holds, so a 2 by 3 image always gives 2 * 3
  // * 4 = 24 bytes.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return Error{fileName + ": not a readable image (" + std::string(stbi_failure_reason()) + ")"};
  auto texture = std::make_shared<render::Texture>();
  texture->name = fileName;
  texture->width = width;
  texture->height = height;
  // Widening to size_t before multiplying keeps a large image from overflowing int. The texture
  // takes its own copy, since the decoder's buffer is freed next.
  texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return LoadedSource{std::move(texture), typeid(render::Texture)};
}

Result<LoadedSource> ReadRecord(const CatalogEntry& entry, const std::string& text, const std::string& fileName) {
  const json::ContentTypeInfo* info = json::ContentTypes::Find(entry.type);
  if (!info || !info->create) return Error{fileName + ": \"" + entry.type + "\" is not a registered content type"};
  auto document = json::ParseJson(text, fileName);
  if (!document) return document.GetError();
  std::shared_ptr<void> record = info->create();
  json::ContentReader reader(document.Value(), fileName);
  // A non-object document is reported through the reader, so both failures leave by the same check
  // below.
  if (!document.Value().is_object()) {
    reader.Expected("an object (" + info->name + ")");
  } else {
    reader.ReadRecord(*info, record.get());
  }
  if (reader.Failed()) return Error{*reader.Error()};
  // The record is held as void, so info->type is what later lets AsyncOperation::Cast match it or
  // upcast it to a registered base.
  return LoadedSource{std::move(record), info->type};
}

}  // namespace

Result<LoadedSource> LoadSource(const CatalogEntry& entry, const std::filesystem::path& file,
                                const std::string& fileName, std::atomic<float>& progress) {
  if (entry.kind == AssetKind::Sound) {
    // libsndfile reads the file itself; the clip's error names the file and the reason.
    auto clip = sound::AudioClip::Load(file);
    if (!clip) return clip.GetError();
    return LoadedSource{std::move(clip).Value(), typeid(sound::AudioClip)};
  }
  auto bytes = ReadBytes(file, fileName);
  if (!bytes) return bytes.GetError();
  // Relaxed order is enough because no other data is published through this value.
  progress.store(0.5f, std::memory_order_relaxed);
  switch (entry.kind) {
    case AssetKind::Texture:
      return DecodeTexture(bytes.Value(), fileName);
    case AssetKind::Content:
      return ReadRecord(entry, bytes.Value(), fileName);
    case AssetKind::Template: {
      auto document = json::ParseJson(bytes.Value(), fileName);
      if (!document) return document.GetError();
      // The builder is kept by name and not looked up here, so an unknown name does not fail at
      // this point.
      auto source = std::make_shared<TemplateSource>(TemplateSource{entry.builder, std::move(document).Value()});
      return LoadedSource{std::move(source), typeid(TemplateSource)};
    }
    default:
      return Error{fileName + ": a " + std::string(KindName(entry.kind)) + " has no file to load"};
  }
}

}  // namespace ragduel::engine::assets::detail
