#pragma once
// GlShader: one linked GLSL program with its uniform locations looked up once by name. Needs a
// current GL context for its whole life.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace ragduel::engine::render {

class GlShader {
 public:
  // Fails with the compiler's or linker's log, naming `name`.
  static Result<GlShader> Create(std::string_view name, const char* vertexSource, const char* fragmentSource);
  GlShader() = default;
  ~GlShader();
  GlShader(GlShader&& other) noexcept;
  GlShader& operator=(GlShader&& other) noexcept;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const;
  // Setting a uniform the program does not have (optimised away) does nothing.
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, Vec2 value);
  void Set(const char* uniform, Vec3 value);
  void Set(const char* uniform, Vec4 value);
  void Set(const char* uniform, const Mat4& value);

 private:
  int Location(const char* uniform);

  unsigned _program = 0;
  std::unordered_map<std::string, int> _locations;
};

}  // namespace ragduel::engine::render
