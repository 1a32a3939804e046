/*
 * Compiles a vertex and a fragment source, links them into one program and remembers uniform
 * locations by name. Construction either yields a linked program or throws std::runtime_error
 * carrying the driver's log. Construction, first-time uniform lookups and destruction call GL, so
 * they need the context current.
 */
#include "engine/render/GlShader.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

GLuint GlShader::Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  const char* parts[] = {kVersionLine, source};
  // Null lengths mean both strings must be null-terminated; GL joins them in order, kVersionLine
  // first.
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so a reported length of 0 still leaves log.data() an empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error("shader " + name_ + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log.data());
  }
  return s;
}

GlShader::GlShader(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // Compile frees only its own failed shader, so the vertex one is released here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are merely flagged here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // A throwing constructor never reaches the destructor.
    glDeleteProgram(program_);
    throw std::runtime_error("shader " + name_ + " does not link: " + log.data());
  }
}

GlShader::~GlShader() { glDeleteProgram(program_); }

GLint GlShader::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  // A missing uniform's -1 is cached too; glUniform calls ignore that location.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
