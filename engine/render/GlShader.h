#pragma once
// A linked GL program made from a vertex and a fragment source, with its
// uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class GlShader {
 public:
  // The line put in front of every source; "#version 300 es" for GLES 3.0.
  static constexpr const char* kVersionLine = "#version 330 core\n";

  // Throws std::runtime_error with the compiler's log when a source does not build.
  GlShader(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint uniform(const char* name);

 private:
  GLuint Compile(GLenum kind, const char* source);
  std::string name_;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
