/*
 * Turns GLSL source into a linked GL program: the vertex stage is compiled first, then the
 * fragment stage, then both are linked. A failed compile or link deletes the GL objects made so
 * far before it throws with the driver's log, because the destructor does not run for an object
 * whose constructor threw.
 */
#include "platform/render/ShaderProgram.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace g51 {

namespace {

GLuint compile(GLenum kind, ShaderProgram::Source source) {
  GLuint s = glCreateShader(kind);
  // With null lengths GL reads each piece up to its terminating zero.
  glShaderSource(s, static_cast<GLsizei>(source.size()), source.begin(), nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader failed to compile: " + log.data());
  }
  return s;
}

}  // namespace

ShaderProgram::ShaderProgram(Source vs, Source fs) {
  GLuint v = compile(GL_VERTEX_SHADER, vs);
  GLuint f = 0;
  try {
    f = compile(GL_FRAGMENT_SHADER, fs);
  } catch (...) {
    glDeleteShader(v);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it once the program goes, so the
  // destructor needs the program alone.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetProgramInfoLog(program_, len, nullptr, log.data());
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader program failed to link: ") + log.data());
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace g51
