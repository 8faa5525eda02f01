/*
 * Capability queries on the current context, answered by walking the indexed extension list in the
 * browser build and by epoxy elsewhere.
 */
#include "frontend/gl/gl_api.h"

#include <cstring>

namespace hm::frontend {

bool HasGlExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

bool HasBaseInstance() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // epoxy reports version 4.2 as 42; a 3.3 driver gives 33 and qualifies only through the
    // extension.
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
#endif
}

}  // namespace hm::frontend
