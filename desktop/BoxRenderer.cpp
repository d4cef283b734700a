#include "desktop/BoxRenderer.h"

#include <array>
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
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in float layer;
uniform mat4 viewProj;
out vec3 worldPos;
out vec3 worldNormal;
out vec2 pictureUv;
out vec4 tint;
flat out float pictureLayer;
void main() {
  worldPos = position;
  worldNormal = normal;
  pictureUv = uv;
  tint = color;
  pictureLayer = layer;
  gl_Position = viewProj * vec4(position, 1.0);
}
)";

// Layer -2: an unlit glow; -1: plain colour; 0 and up: that picture of the array.
const char* kFragment = R"(
precision highp float;
in vec3 worldPos;
in vec3 worldNormal;
in vec2 pictureUv;
in vec4 tint;
flat in float pictureLayer;
uniform highp sampler2DArray pictures;
uniform vec3 eye;
uniform vec3 sunDir;
uniform vec3 sunColor;
uniform vec3 ambient;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragColor;
void main() {
  if (pictureLayer < -1.5) {
    fragColor = tint;
    return;
  }
  vec3 albedo = tint.rgb;
  if (pictureLayer > -0.5) albedo *= texture(pictures, vec3(pictureUv, pictureLayer)).rgb;
  // Faces are flat and their axes orthonormal: the normal needs no normalising.
  float diffuse = max(dot(worldNormal, sunDir), 0.0);
  float sky = 0.8 + 0.2 * worldNormal.y;
  vec3 lit = albedo * (ambient * sky + sunColor * (0.75 * diffuse));
  vec3 toEye = worldPos - eye;
  float fog = 1.0 - exp(-dot(toEye, toEye) * fogDensity * fogDensity);
  fragColor = vec4(mix(lit, fogColor, fog), tint.a);
}
)";

// The view direction is interpolated unnormalised: far.xyz - eye * far.w is linear
// across the screen, so the sky costs no matrix per pixel.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 corner;
uniform mat4 inverseViewProj;
uniform vec3 eye;
out vec3 direction;
void main() {
  vec4 far = inverseViewProj * vec4(corner, 1.0, 1.0);
  direction = far.xyz - eye * far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
precision highp float;
in vec3 direction;
uniform vec3 top;
uniform vec3 horizon;
uniform vec3 fogColor;
uniform vec3 sunDir;
uniform vec3 sunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(direction);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(horizon, top, sqrt(up));
  sky = mix(sky, fogColor, clamp(1.0 - dir.y * 6.0, 0.0, 1.0) * 0.6);
  float toSun = max(dot(dir, sunDir), 0.0);
  float glow = toSun * toSun;
  glow *= glow;
  glow *= glow;
  sky += sunColor * (glow * 0.2 + step(0.9993, toSun) * 1.2);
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

struct Corner {
  glm::vec3 position, normal;
};

// A unit cube (-1..1): six faces of two triangles.
const std::array<Corner, 36>& CubeCorners() {
  static const std::array<Corner, 36> corners = [] {
    std::array<Corner, 36> out{};
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::size_t k = 0;
    for (const glm::vec3& n : normals) {
      const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
      const glm::vec3 w = glm::cross(n, u);
      const glm::vec3 quad[4] = {n - u - w, n + u - w, n + u + w, n - u + w};
      for (int i : {0, 1, 2, 0, 2, 3}) out[k++] = {quad[i], n};
    }
    return out;
  }();
  return corners;
}

// Where a point of a face falls on its picture (the face's own plane).
glm::vec2 FaceCoordinates(glm::vec3 p, glm::vec3 n) {
  const glm::vec3 a = glm::abs(n);
  if (a.x > 0.5f) return {p.z * n.x, -p.y};
  if (a.y > 0.5f) return {p.x, p.z * n.y};
  return {-p.x * n.z, -p.y};
}

float LayerOf(Surface s) {
  switch (s) {
    case Surface::Floor:
      return 0.f;
    case Surface::Wall:
      return 1.f;
    case Surface::Crate:
      return 2.f;
    case Surface::Glow:
      return -2.f;
    case Surface::Plain:
      break;
  }
  return -1.f;
}

constexpr float kTileMetres = 3.f;

}  // namespace

void BoxRenderer::AppendBox(const Box& box, std::vector<float>& out) {
  const float layer = LayerOf(box.surface);
  for (const Corner& c : CubeCorners()) {
    const glm::vec3 local = c.position * box.halfSize;
    const glm::vec3 world = box.center + box.axes * local;
    const glm::vec3 normal = box.axes * c.normal;
    // Floors and walls tile in metres; a crate shows its picture once on each face.
    const glm::vec2 uv = box.surface == Surface::Crate ? FaceCoordinates(c.position, c.normal) * 0.5f + 0.5f
                                                       : FaceCoordinates(local, c.normal) / kTileMetres;
    out.insert(out.end(), {world.x, world.y, world.z, normal.x, normal.y, normal.z, uv.x, uv.y, box.color.r,
                           box.color.g, box.color.b, box.color.a, layer});
  }
}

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
  eye_ = glGetUniformLocation(program_, "eye");
  picture_ = glGetUniformLocation(program_, "pictures");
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

  // Boxes: one stream of vertices a batch (position, normal, uv, colour, layer).
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[5] = {3, 3, 2, 4, 1};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    glEnableVertexAttribArray(i);
    offset += static_cast<std::size_t>(sizes[i]);
  }
  // The sky: one triangle over the whole screen, drawn at the far plane.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  const float corners[6] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glBindVertexArray(0);
  glGenTextures(1, &pictures_);
}

BoxRenderer::~BoxRenderer() {
  if (pictures_) glDeleteTextures(1, &pictures_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (program_) glDeleteProgram(program_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
}

void BoxRenderer::SetTextures(const Image& floor, const Image& wall, const Image& crate) {
  const Image* images[3] = {&floor, &wall, &crate};
  const int size = floor.width;
  for (const Image* image : images)
    if (image->width != size || image->height != size) return;  // the array needs one size
  glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  for (int i = 0; i < 3; ++i)
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    images[i]->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  // Bilinear within the nearest mip level: the software renderer pays for every fetch.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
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
  glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
}

void BoxRenderer::DrawBatch(const std::vector<float>& vertices) {
  if (vertices.empty()) return;
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kFloatsPerVertex));
  glBindVertexArray(0);
}

void BoxRenderer::DrawBoxes(const std::vector<Box>& boxes) {
  if (!ok()) return;
  solid_.clear();
  translucent_.clear();
  for (const Box& box : boxes)
    AppendBox(box, box.surface == Surface::Glow || box.color.a < 0.999f ? translucent_ : solid_);
  DrawBatch(solid_);
  DrawSky();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatch(translucent_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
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
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace centurion::desktop
