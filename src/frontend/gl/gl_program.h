#pragma once
// A linked GLSL program; needs a current OpenGL 3.3 context.
#include <string>

#include "frontend/gl/gl_api.h"

namespace hm::frontend {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and puts the driver's log into *error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace hm::frontend
