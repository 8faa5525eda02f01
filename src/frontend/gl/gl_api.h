#pragma once
// The OpenGL entry points the renderer uses: desktop OpenGL 3.3 core through epoxy, or OpenGL ES 3.0
// (WebGL 2) in the browser build. The few differences between the two are answered here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// WebGL's anisotropic filtering extension, named as on the desktop.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif
#else
#include <epoxy/gl.h>
#endif

namespace hm::frontend {

// The first line of every shader: the GLSL dialect and, on ES, the precisions desktop GLSL implies.
inline constexpr const char* kGlslHeader =
#ifdef __EMSCRIPTEN__
    "#version 300 es\n"
    "precision highp float;\nprecision highp int;\n"
    "precision highp sampler2D;\nprecision highp sampler2DArray;\nprecision highp sampler2DShadow;\n";
#else
    "#version 330 core\n";
#endif

// Whether the driver offers the named extension.
bool HasGlExtension(const char* name);

// Whether draws can start at an instance offset (glDrawElementsInstancedBaseInstance); WebGL has no
// such draw, so the instance attributes are pointed at each draw's first instance instead.
bool HasBaseInstance();

}  // namespace hm::frontend
