/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets its uniforms by
 * name. Create() hands back either a linked program or an Error holding the driver's log. Use()
 * has to come before Set(), because glUniform* writes to whichever program is current, not to this
 * object's. Set() finds its target through Location(), which asks the driver once per name and
 * then answers from the map.
 */
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <utility>

namespace ragduel::engine::render {

namespace {

// On success the caller owns the shader object and must delete it; on failure it is deleted here,
// after its log has been read.
Result<GLuint> Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  return Error{"shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               ": expected GLSL that compiles: " + log};
}

}  // namespace

Result<GlShader> GlShader::Create(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  auto vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  if (!vertex) return vertex.GetError();
  auto fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!fragment) {
    // The vertex stage did compile, so this early return has to release it.
    glDeleteShader(vertex.Value());
    return fragment.GetError();
  }
  GlShader shader;
  shader._program = glCreateProgram();
  glAttachShader(shader._program, vertex.Value());
  glAttachShader(shader._program, fragment.Value());
  glLinkProgram(shader._program);
  // Deleting an attached shader only marks it: it goes when the program does. Doing this before
  // the link check covers both outcomes.
  glDeleteShader(vertex.Value());
  glDeleteShader(fragment.Value());
  GLint ok = 0;
  glGetProgramiv(shader._program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(shader._program, sizeof log, nullptr, log);
    // Returning here destroys `shader`, which deletes the program that failed to link.
    return Error{"shader " + std::string(name) + ": expected a program that links: " + log};
  }
  return shader;
}

GlShader::~GlShader() {
  if (_program) glDeleteProgram(_program);
}

// Zeroing the source's handle keeps its destructor from deleting the program that now belongs to
// this object.
GlShader::GlShader(GlShader&& other) noexcept
    : _program(std::exchange(other._program, 0)), _locations(std::move(other._locations)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
  if (this != &other) {
    if (_program) glDeleteProgram(_program);
    _program = std::exchange(other._program, 0);
    _locations = std::move(other._locations);
  }
  return *this;
}

void GlShader::Use() const { glUseProgram(_program); }

// A name the program lacks is cached too, as -1, a location glUniform* silently ignores.
int GlShader::Location(const char* uniform) {
  auto found = _locations.find(uniform);
  if (found == _locations.end()) found = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
  return found->second;
}

void GlShader::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlShader::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlShader::Set(const char* uniform, Vec2 value) { glUniform2fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlShader::Set(const char* uniform, Vec3 value) { glUniform3fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlShader::Set(const char* uniform, Vec4 value) { glUniform4fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlShader::Set(const char* uniform, const Mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace ragduel::engine::render
