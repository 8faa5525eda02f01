/*
 * Compiles a vertex and a fragment shader, links them into one program and owns that program until
 * destruction. A failing stage passes the driver's log to the caller and deletes what was made so
 * far, so a failed Build leaves no program behind. The context must be current for destruction
 * too.
 */
#include "frontend/gl/gl_program.h"

#include <algorithm>
#include <vector>

namespace hm::frontend {
namespace {

// The driver's message about a shader or a program that failed.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // One byte more than the reported length keeps the text terminated even when the driver has no
    // log.
    std::vector<char> log(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, log.data());
    return log.data();
}

// Returns 0 on failure, with the shader already deleted, so the caller has only earlier shaders to
// release.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error)
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader did not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program no longer needs the shader objects; while attached, they are only marked
    // and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "shader program did not link: " + InfoLog(program_, true);
        glDeleteProgram(program_);
        // Reset so that the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace hm::frontend
