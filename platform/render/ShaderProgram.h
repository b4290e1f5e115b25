#pragma once
// A linked GL ES 3.0 program. Needs a current GL context for its whole life.
#include <GLES3/gl3.h>

#include <initializer_list>

namespace g51 {

class ShaderProgram {
 public:
  /// A stage's source in pieces, compiled as if joined (the first piece holds `#version`): a
  /// variant is its switches' `#define` lines before a body the variants share.
  using Source = std::initializer_list<const char*>;

  /// Compiles and links; throws std::runtime_error with the driver's log on failure.
  ShaderProgram(Source vertex, Source fragment);
  ShaderProgram(const char* vertexSource, const char* fragmentSource)
      : ShaderProgram(Source{vertexSource}, Source{fragmentSource}) {}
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
