#include "desktop/GlContext.h"

// Only the current-context query is needed; the EGL headers need no X11 types for it.
#define EGL_NO_X11
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace centurion::desktop {
namespace {

std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace

GlApi GlContext::Current() { return epoxy_is_desktop_gl() ? GlApi::Desktop : GlApi::Es; }

const char* GlContext::ShaderPreamble() {
  // ES has no default float precision in fragment shaders and none for array samplers.
  return Current() == GlApi::Es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DArray;\n"
                                : "#version 330 core\n";
}

const char* GlContext::ImGuiGlslVersion() {
  return Current() == GlApi::Es ? "#version 300 es" : "#version 330";
}

std::string GlContext::Description() {
  // Desktop GL's version string starts with the number, ES's with "OpenGL ES".
  const std::string version = GlString(GL_VERSION);
  // libepoxy aborts the program when an EGL call finds no libEGL: a GLX context on a
  // machine without EGL is asked first whether EGL is there at all.
#if defined(__EMSCRIPTEN__)
  const char* binding = "; through WebGL 2";
#else
  const bool egl = epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT;
  const char* binding = egl ? "; through EGL" : "; through GLX";
#endif
  return (Current() == GlApi::Desktop ? "OpenGL " : "") + version + "; " + GlString(GL_RENDERER) + binding;
}

void GlContext::DepthRange(float nearest, float farthest) {
  if (Current() == GlApi::Desktop)
    glDepthRange(nearest, farthest);
  else
    glDepthRangef(nearest, farthest);
}

bool GlContext::Sufficient() { return epoxy_gl_version() >= (Current() == GlApi::Es ? 30 : 33); }

}  // namespace centurion::desktop
