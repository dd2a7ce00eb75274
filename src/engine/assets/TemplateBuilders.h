#pragma once
// TemplateBuilders: the C++ builders of templates (prefabs), by the name a catalogue entry gives
// in "builder". A builder creates one root object (with its children and components) under
// `parent` (none: at the scene's root) from the template's JSON and returns it; it never injects.
// Register once, next to the builder, with an inline registrar variable:
//   inline const bool SparkRegistered = engine::assets::TemplateBuilders::Register("Spark", &BuildSpark);
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/json/ContentReader.h"

namespace ragduel::engine::assets {

using TemplateBuilder = std::function<GameObject&(Scene& scene, Transform* parent, const json::Json& data)>;

class TemplateBuilders {
 public:
  // A second builder under one name is a programmer error. Returns true for a registrar variable.
  static bool Register(std::string name, TemplateBuilder builder);
  // Null when none is registered under the name.
  static const TemplateBuilder* Find(std::string_view name);
};

}  // namespace ragduel::engine::assets
