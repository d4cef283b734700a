#include "desktop/Upscaler.h"

#include "desktop/ShaderProgram.h"

namespace centurion::desktop {
namespace {

// One triangle that covers the screen, made from the vertex number alone.
const char* kVertex = R"(
out vec2 uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 uv;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(picture, uv).rgb, 1.0);
}
)";

}  // namespace

Upscaler::Upscaler() {
  program_ = LinkProgram("the 3D view's scaling", kVertex, kFragment, &error_);
  if (!program_) return;
  picture_ = glGetUniformLocation(program_, "picture");
  // A core context draws only with a vertex array bound, even one without attributes.
  glGenVertexArrays(1, &vao_);
}

Upscaler::~Upscaler() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void Upscaler::Draw(GLuint texture, int width, int height) const {
  if (!program_) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glUniform1i(picture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace centurion::desktop
