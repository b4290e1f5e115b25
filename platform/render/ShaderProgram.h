#pragma once
// A linked GL ES 3.0 program. Needs a current GL context for its whole life.
#include <GLES3/gl3.h>

#include <string>

namespace g51 {

class ShaderProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the driver's log on failure.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint id() const { return program_; }
  /// Location of a uniform; -1 (which GL ignores) when the driver optimised it away.
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace g51
