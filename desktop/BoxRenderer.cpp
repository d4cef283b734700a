#include "desktop/BoxRenderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace centurion::desktop {
namespace {

// The one line that differs between desktop GL 3.3 and GL ES 3.0.
constexpr const char* kVersion = "#version 330 core\n";

const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProj;
uniform mat4 model;
uniform vec3 halfSize;
out vec3 worldPos;
out vec3 worldNormal;
out vec3 facePos;
out vec3 cubePos;
out vec3 faceNormal;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPos = world.xyz;
  worldNormal = mat3(model) * (normal / (halfSize * halfSize));
  facePos = position * halfSize;
  cubePos = position;
  faceNormal = normal;
  gl_Position = viewProj * world;
}
)";

const char* kFragment = R"(
precision highp float;
in vec3 worldPos;
in vec3 worldNormal;
in vec3 facePos;
in vec3 cubePos;
in vec3 faceNormal;
uniform vec4 color;
uniform vec3 eye;
uniform int mode;
uniform sampler2D picture;
uniform vec3 sunDir;
uniform vec3 sunColor;
uniform vec3 ambient;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragColor;
vec2 FaceCoordinates(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.x > 0.5) return vec2(p.z * n.x, -p.y);
  if (a.y > 0.5) return vec2(p.x, p.z * n.y);
  return vec2(-p.x * n.z, -p.y);
}
void main() {
  if (mode == 4) {
    fragColor = color;
    return;
  }
  vec3 albedo = color.rgb;
  if (mode == 1) albedo *= texture(picture, FaceCoordinates(facePos, faceNormal) * 0.3333).rgb;
  if (mode == 2) albedo *= texture(picture, FaceCoordinates(cubePos, faceNormal) * 0.5 + 0.5).rgb;
  vec3 n = normalize(worldNormal);
  float diffuse = max(dot(n, sunDir), 0.0);
  float sky = 0.8 + 0.2 * n.y;
  vec3 lit = albedo * (ambient * sky + sunColor * (0.75 * diffuse));
  float d = length(worldPos - eye) * fogDensity;
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(mix(lit, fogColor, fog), color.a);
}
)";

const char* kSkyVertex = R"(
layout(location = 0) in vec2 corner;
out vec2 ndc;
void main() {
  ndc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
precision highp float;
in vec2 ndc;
uniform mat4 inverseViewProj;
uniform vec3 eye;
uniform vec3 top;
uniform vec3 horizon;
uniform vec3 fogColor;
uniform vec3 sunDir;
uniform vec3 sunColor;
out vec4 fragColor;
void main() {
  vec4 far = inverseViewProj * vec4(ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - eye);
  vec3 sky = mix(horizon, top, pow(clamp(dir.y, 0.0, 1.0), 0.6));
  sky = mix(sky, fogColor, clamp(1.0 - dir.y * 6.0, 0.0, 1.0) * 0.6);
  float toSun = max(dot(dir, sunDir), 0.0);
  sky += sunColor * (pow(toSun, 900.0) * 1.5 + pow(toSun, 10.0) * 0.18);
  fragColor = vec4(sky, 1.0);
}
)";

GLuint Compile(GLenum kind, const char* body) {
  const char* parts[2] = {kVersion, body};
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program;
}

// A unit cube (-1..1), six faces of two triangles, position and normal.
std::vector<float> CubeVertices() {
  std::vector<float> v;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 w = glm::cross(n, u);
    const glm::vec3 corners[4] = {n - u - w, n + u - w, n + u + w, n - u + w};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) v.insert(v.end(), {corners[i].x, corners[i].y, corners[i].z, n.x, n.y, n.z});
  }
  return v;
}

int ModeOf(Surface s) {
  switch (s) {
    case Surface::Plain:
      return 0;
    case Surface::Floor:
    case Surface::Wall:
      return 1;
    case Surface::Crate:
      return 2;
    case Surface::Glow:
      return 4;
  }
  return 0;
}

}  // namespace

glm::mat3 Box::Yaw(float radians) {
  return glm::mat3(glm::rotate(glm::mat4(1.f), radians, glm::vec3(0.f, 1.f, 0.f)));
}

glm::vec3 Box::Extent() const {
  const glm::mat3 a{glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])};
  return a * halfSize;
}

BoxRenderer::BoxRenderer() {
  program_ = Link(kVertex, kFragment);
  skyProgram_ = Link(kSkyVertex, kSkyFragment);
  if (!program_ || !skyProgram_) return;
  viewProj_ = glGetUniformLocation(program_, "viewProj");
  model_ = glGetUniformLocation(program_, "model");
  halfSize_ = glGetUniformLocation(program_, "halfSize");
  color_ = glGetUniformLocation(program_, "color");
  eye_ = glGetUniformLocation(program_, "eye");
  mode_ = glGetUniformLocation(program_, "mode");
  picture_ = glGetUniformLocation(program_, "picture");
  sunDir_ = glGetUniformLocation(program_, "sunDir");
  sunColor_ = glGetUniformLocation(program_, "sunColor");
  ambient_ = glGetUniformLocation(program_, "ambient");
  fogColor_ = glGetUniformLocation(program_, "fogColor");
  fogDensity_ = glGetUniformLocation(program_, "fogDensity");
  skyInverse_ = glGetUniformLocation(skyProgram_, "inverseViewProj");
  skyEye_ = glGetUniformLocation(skyProgram_, "eye");
  skyTop_ = glGetUniformLocation(skyProgram_, "top");
  skyHorizon_ = glGetUniformLocation(skyProgram_, "horizon");
  skyFog_ = glGetUniformLocation(skyProgram_, "fogColor");
  skySun_ = glGetUniformLocation(skyProgram_, "sunDir");
  skySunColor_ = glGetUniformLocation(skyProgram_, "sunColor");

  const std::vector<float> v = CubeVertices();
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
  // The sky: one triangle over the whole screen, drawn at the far plane.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  GLuint skyVbo = 0;
  glGenBuffers(1, &skyVbo);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
  const float corners[6] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glBindVertexArray(0);
  glGenTextures(3, textures_);
}

BoxRenderer::~BoxRenderer() {
  glDeleteTextures(3, textures_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (program_) glDeleteProgram(program_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
}

void BoxRenderer::SetTextures(const Image& floor, const Image& wall, const Image& crate) {
  const Image* images[3] = {&floor, &wall, &crate};
  for (int i = 0; i < 3; ++i) {
    glBindTexture(GL_TEXTURE_2D, textures_[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, images[i]->width, images[i]->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, images[i]->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void BoxRenderer::Begin(const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye,
                        const SceneLook& look) {
  glClearColor(look.fog.r, look.fog.g, look.fog.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frameViewProj_ = projection * view;
  frameEye_ = eye;
  look_ = look;
  look_.sunDirection = glm::normalize(look.sunDirection);
  skyDrawn_ = false;
  if (!ok()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // The view mirrors x (left-handed scene data), which turns the winding around.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(frameViewProj_));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glUniform3fv(sunDir_, 1, glm::value_ptr(look_.sunDirection));
  glUniform3fv(sunColor_, 1, glm::value_ptr(look.sunColor));
  glUniform3fv(ambient_, 1, glm::value_ptr(look.ambient));
  glUniform3fv(fogColor_, 1, glm::value_ptr(look.fog));
  glUniform1f(fogDensity_, look.fogDensity);
  glUniform1i(picture_, 0);
  glActiveTexture(GL_TEXTURE0);
}

void BoxRenderer::DrawPass(const std::vector<Box>& boxes, bool blended) {
  int boundTexture = -1, mode = -1;
  for (const Box& box : boxes) {
    const bool translucent = box.surface == Surface::Glow || box.color.a < 0.999f;
    if (translucent != blended) continue;
    glm::mat4 model(box.axes);
    model[3] = glm::vec4(box.center, 1.f);
    model = glm::scale(model, box.halfSize);
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform3fv(halfSize_, 1, glm::value_ptr(box.halfSize));
    glUniform4fv(color_, 1, glm::value_ptr(box.color));
    const int m = ModeOf(box.surface);
    if (m != mode) glUniform1i(mode_, mode = m);
    const int texture = box.surface == Surface::Floor ? 0 : box.surface == Surface::Wall ? 1 : 2;
    if ((m == 1 || m == 2) && texture != boundTexture)
      glBindTexture(GL_TEXTURE_2D, textures_[boundTexture = texture]);
    glDrawArrays(GL_TRIANGLES, 0, 36);
  }
}

void BoxRenderer::DrawBoxes(const std::vector<Box>& boxes) {
  if (!ok()) return;
  glUseProgram(program_);
  glBindVertexArray(vao_);
  DrawPass(boxes, false);
  DrawSky();
  glBindVertexArray(vao_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawPass(boxes, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void BoxRenderer::ClearDepth() {
  DrawSky();
  glClear(GL_DEPTH_BUFFER_BIT);
}

void BoxRenderer::DrawSky() {
  if (!ok() || skyDrawn_) return;
  skyDrawn_ = true;
  glUseProgram(skyProgram_);
  const glm::mat4 inverse = glm::inverse(frameViewProj_);
  glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(skyEye_, 1, glm::value_ptr(frameEye_));
  glUniform3fv(skyTop_, 1, glm::value_ptr(look_.skyTop));
  glUniform3fv(skyHorizon_, 1, glm::value_ptr(look_.skyHorizon));
  glUniform3fv(skyFog_, 1, glm::value_ptr(look_.fog));
  glUniform3fv(skySun_, 1, glm::value_ptr(look_.sunDirection));
  glUniform3fv(skySunColor_, 1, glm::value_ptr(look_.sunColor));
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glUseProgram(program_);
}

void BoxRenderer::End() {
  DrawSky();
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace centurion::desktop
