#pragma once
// Compiles and links the window's GLSL programs: each body after GlContext's preamble
// (the #version line, and on OpenGL ES the default precisions). A stage that does not
// compile or a program that does not link gives no program and one sentence that
// says which, with the driver's own log, for the game's log.

#include <epoxy/gl.h>

#include <string>

namespace centurion::desktop {

// The program, or 0 with the reason in *error. name: what the program draws ("the
// arena's boxes"), for the sentence.
GLuint LinkProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                   std::string* error);

}  // namespace centurion::desktop
