#include "desktop/BoxRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace centurion::desktop {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProj;
uniform mat4 model;
out vec3 worldNormal;
out vec3 worldPos;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPos = world.xyz;
  worldNormal = normalize(mat3(model) * normal);
  gl_Position = viewProj * world;
})";

const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
in vec3 worldPos;
uniform vec4 color;
uniform vec3 eye;
out vec4 fragColor;
void main() {
  vec3 sun = normalize(vec3(0.45, 0.8, 0.35));
  float diffuse = max(dot(normalize(worldNormal), sun), 0.0);
  float sky = 0.5 + 0.5 * normalize(worldNormal).y;
  vec3 lit = color.rgb * (0.25 + 0.2 * sky + 0.7 * diffuse);
  float fog = clamp((length(worldPos - eye) - 25.0) / 90.0, 0.0, 0.75);
  fragColor = vec4(mix(lit, vec3(0.62, 0.72, 0.84), fog), color.a);
})";

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

BoxRenderer::BoxRenderer() {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program_) return;
  viewProj_ = glGetUniformLocation(program_, "viewProj");
  model_ = glGetUniformLocation(program_, "model");
  color_ = glGetUniformLocation(program_, "color");
  eye_ = glGetUniformLocation(program_, "eye");

  // A unit cube (-1..1), six faces of two triangles, position and normal.
  std::vector<float> v;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 w = glm::cross(n, u);
    const glm::vec3 corners[4] = {n - u - w, n + u - w, n + u + w, n - u + w};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
      v.insert(v.end(), {corners[i].x, corners[i].y, corners[i].z, n.x, n.y, n.z});
    }
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
}

BoxRenderer::~BoxRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void BoxRenderer::Draw(const std::vector<Box>& boxes, const glm::mat4& view, const glm::mat4& projection,
                       glm::vec3 eye) {
  glClearColor(0.62f, 0.72f, 0.84f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!program_) return;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // The view mirrors x (left-handed scene data), which turns the winding around.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  const glm::mat4 viewProj = projection * view;
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glBindVertexArray(vao_);
  for (const Box& box : boxes) {
    glm::mat4 model = glm::translate(glm::mat4(1.f), box.center);
    model = glm::rotate(model, box.yaw, glm::vec3(0, 1, 0));
    model = glm::scale(model, box.halfSize);
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(color_, 1, glm::value_ptr(box.color));
    glDrawArrays(GL_TRIANGLES, 0, 36);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace centurion::desktop
