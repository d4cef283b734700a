#pragma once
// Which OpenGL the window draws with: desktop OpenGL 3.3 core or OpenGL ES 3.0. It is
// the one place where the two differ for the code that draws: the drawing code uses
// only calls and formats both have, and its shaders are written once, after the
// preamble this gives (the #version line and, on ES, the default precisions).
//
// The questions are about the context current on the calling thread; ask them only
// after the window has made its context current.

#include <string>

namespace centurion::desktop {

enum class GlApi { Desktop, Es };

struct GlContext {
  // The API of the current context.
  static GlApi Current();
  // What to put before every shader's body.
  static const char* ShaderPreamble();
  // The GLSL version line Dear ImGui's OpenGL 3 back end compiles its shaders with.
  static const char* ImGuiGlslVersion();
  // The version and renderer strings and the window-system binding
  // ("OpenGL ES 3.2 Mesa 22.3.6; llvmpipe (...); through GLX").
  static std::string Description();
  // Whether the current context is at least what the game needs (3.3, or ES 3.0).
  static bool Sufficient();
  // glDepthRange: desktop GL has the double form in every version, GL ES only the float one.
  static void DepthRange(float nearest, float farthest);
};

}  // namespace centurion::desktop
