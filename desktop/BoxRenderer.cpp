#include "desktop/BoxRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>
#include <vector>

#include "desktop/GlContext.h"
#include "desktop/ShaderProgram.h"

namespace centurion::desktop {
namespace {

// Light and fog are worked out per vertex (faces are flat and large faces are cut
// into cells a few metres wide), so a pixel costs one texture fetch and a mix:
// the software renderer spends its time on pixels.
// Layer -2: an unlit glow; -1: plain colour; 0 and up: that picture of the array.
const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in float layer;
uniform mat4 viewProj;
uniform vec3 eye;
uniform vec3 sunDir;
uniform vec3 sunColor;
uniform vec3 ambient;
uniform float fogDensity;
out vec2 pictureUv;
out vec4 shade;
out float fogAmount;
flat out float pictureLayer;
void main() {
  pictureUv = uv;
  pictureLayer = layer;
  if (layer < -1.5) {
    shade = color;
    fogAmount = 0.0;
  } else {
    float diffuse = max(dot(normal, sunDir), 0.0);
    float sky = 0.8 + 0.2 * normal.y;
    shade = vec4(color.rgb * (ambient * sky + sunColor * (0.75 * diffuse)), color.a);
    vec3 toEye = position - eye;
    fogAmount = 1.0 - exp(-dot(toEye, toEye) * fogDensity * fogDensity);
  }
  gl_Position = viewProj * vec4(position, 1.0);
}
)";

const char* kFragment = R"(
in vec2 pictureUv;
in vec4 shade;
in float fogAmount;
flat in float pictureLayer;
uniform sampler2DArray pictures;
uniform vec3 fogColor;
out vec4 fragColor;
void main() {
  vec3 color = shade.rgb;
  if (pictureLayer > -0.5) color *= texture(pictures, vec3(pictureUv, pictureLayer)).rgb;
  fragColor = vec4(mix(color, fogColor, fogAmount), shade.a);
}
)";

// The sky is a grid over the part of the screen above the horizon (the arena's
// walls hide everything below it), at the far plane, whose colours are worked out
// per vertex; the sun's disc is a small fan of its own drawn over it. A sky pixel
// costs nothing but its colour.
const char* kSkyColor = R"(
uniform vec3 top;
uniform vec3 horizon;
uniform vec3 fogColor;
uniform vec3 sunDir;
uniform vec3 sunColor;
vec3 SkyColor(vec3 dir) {
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(horizon, top, sqrt(up));
  sky = mix(sky, fogColor, clamp(1.0 - dir.y * 6.0, 0.0, 1.0) * 0.6);
  float glow = max(dot(dir, sunDir), 0.0);
  glow *= glow;
  glow *= glow;
  glow *= glow;
  return sky + sunColor * (glow * 0.2);
}
)";

// With `sunDisc` set, `corner` is a point of the unit disc instead: the sun's disc,
// a fan around the sun's direction placed on the far plane, so everything in the
// arena hides it. One program draws both.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 corner;
uniform mat4 inverseViewProj;
uniform mat4 viewProj;
uniform float bottom;
uniform vec3 eye;
uniform vec3 across;
uniform vec3 upward;
uniform bool sunDisc;
out vec3 skyColor;
void main() {
  if (sunDisc) {
    vec3 dir = normalize(sunDir + (across * corner.x + upward * corner.y) * 0.0374);
    skyColor = SkyColor(dir) + sunColor * 1.2;
    gl_Position = (viewProj * vec4(eye + dir * 100.0, 1.0)).xyww;
  } else {
    vec2 screen = vec2(corner.x, mix(bottom, 1.0, corner.y * 0.5 + 0.5));
    vec4 far = inverseViewProj * vec4(screen, 1.0, 1.0);
    skyColor = SkyColor(normalize(far.xyz - eye * far.w));
    gl_Position = vec4(screen, 1.0, 1.0);
  }
}
)";

const char* kSkyFragment = R"(
in vec3 skyColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(skyColor, 1.0);
}
)";

// A face of the unit cube (-1..1): its normal and two axes across it, in the
// winding the renderer draws.
struct Face {
  glm::vec3 normal, u, w;
};

const std::array<Face, 6>& CubeFaces() {
  static const std::array<Face, 6> faces = [] {
    std::array<Face, 6> out{};
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (std::size_t i = 0; i < 6; ++i) {
      const glm::vec3& n = normals[i];
      const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
      out[i] = {n, u, glm::cross(n, u)};
    }
    return out;
  }();
  return faces;
}

// Faces wider than this are cut into cells, so light and fog worked out at the
// corners stay close to what each pixel would get.
constexpr float kCellMetres = 6.f;
constexpr int kMaxCells = 24;

int CellsAlong(float halfLength) {
  return std::clamp(static_cast<int>(std::ceil(2.f * halfLength / kCellMetres)), 1, kMaxCells);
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

// Cells of the sky's screen grid: fine enough for its gradient and the sun's glow.
constexpr int kSkyColumns = 24, kSkyRows = 16;

std::vector<float> SkyGrid() {
  std::vector<float> v;
  const auto at = [](int i, int n) { return -1.f + 2.f * static_cast<float>(i) / static_cast<float>(n); };
  for (int x = 0; x < kSkyColumns; ++x)
    for (int y = 0; y < kSkyRows; ++y) {
      const float x0 = at(x, kSkyColumns), x1 = at(x + 1, kSkyColumns), y0 = at(y, kSkyRows),
                  y1 = at(y + 1, kSkyRows);
      v.insert(v.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  return v;
}

// The unit disc as a fan of triangles about its centre.
std::vector<float> SunDisc() {
  std::vector<float> v;
  constexpr float kTurn = 6.2831853f;
  for (int i = 0; i < BoxRenderer::kSunSegments; ++i) {
    const float a0 = kTurn * static_cast<float>(i) / BoxRenderer::kSunSegments;
    const float a1 = kTurn * static_cast<float>(i + 1) / BoxRenderer::kSunSegments;
    v.insert(v.end(), {0.f, 0.f, std::cos(a0), std::sin(a0), std::cos(a1), std::sin(a1)});
  }
  return v;
}

// The next mip level of a square RGBA picture side x side: each pixel the mean of
// the four beneath it (the pictures tile, and a side is a power of two).
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& pixels, int side) {
  const int half = side / 2;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(half) * static_cast<std::size_t>(half) * 4);
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(
        pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) *
                   4 +
               static_cast<std::size_t>(c)]);
  };
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < half; ++x)
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                             at(2 * x + 1, 2 * y + 1, c);
        out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half) + static_cast<std::size_t>(x)) * 4 +
            static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return out;
}

}  // namespace

void BoxRenderer::AppendBox(const Box& box, std::vector<float>& out) {
  const float layer = LayerOf(box.surface);
  const float r = box.color.r, g = box.color.g, b = box.color.b, alpha = box.color.a;
  for (const Face& f : CubeFaces()) {
    const glm::vec3 normal = box.axes * f.normal;
    const int nu = CellsAlong(glm::length(f.u * box.halfSize)),
              nw = CellsAlong(glm::length(f.w * box.halfSize));
    // The corner at cell point (i, j) of the face, with its picture coordinates.
    const auto corner = [&](int i, int j) {
      const float su = -1.f + 2.f * static_cast<float>(i) / static_cast<float>(nu);
      const float sw = -1.f + 2.f * static_cast<float>(j) / static_cast<float>(nw);
      const glm::vec3 unit = f.normal + f.u * su + f.w * sw;
      const glm::vec3 local = unit * box.halfSize;
      // Floors and walls tile in metres; a crate shows its picture once on each face.
      const glm::vec2 uv = box.surface == Surface::Crate ? FaceCoordinates(unit, f.normal) * 0.5f + 0.5f
                                                         : FaceCoordinates(local, f.normal) / kTileMetres;
      return std::pair{box.center + box.axes * local, uv};
    };
    for (int i = 0; i < nu; ++i)
      for (int j = 0; j < nw; ++j) {
        const std::pair<glm::vec3, glm::vec2> quad[4] = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1),
                                                         corner(i, j + 1)};
        for (int k : {0, 1, 2, 0, 2, 3}) {
          const auto& [world, uv] = quad[k];
          out.insert(out.end(), {world.x, world.y, world.z, normal.x, normal.y, normal.z, uv.x, uv.y, r, g, b,
                                 alpha, layer});
        }
      }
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
  program_ = LinkProgram("the arena's boxes", kVertex, kFragment, &error_);
  if (program_)
    skyProgram_ = LinkProgram("the sky", std::string(kSkyColor) + kSkyVertex, kSkyFragment, &error_);
  if (!ok()) return;
  viewProj_ = glGetUniformLocation(program_, "viewProj");
  eye_ = glGetUniformLocation(program_, "eye");
  picture_ = glGetUniformLocation(program_, "pictures");
  sunDir_ = glGetUniformLocation(program_, "sunDir");
  sunColor_ = glGetUniformLocation(program_, "sunColor");
  ambient_ = glGetUniformLocation(program_, "ambient");
  fogColor_ = glGetUniformLocation(program_, "fogColor");
  fogDensity_ = glGetUniformLocation(program_, "fogDensity");
  skyInverse_ = glGetUniformLocation(skyProgram_, "inverseViewProj");
  skyBottom_ = glGetUniformLocation(skyProgram_, "bottom");
  skyEye_ = glGetUniformLocation(skyProgram_, "eye");
  skyTop_ = glGetUniformLocation(skyProgram_, "top");
  skyHorizon_ = glGetUniformLocation(skyProgram_, "horizon");
  skyFog_ = glGetUniformLocation(skyProgram_, "fogColor");
  skySun_ = glGetUniformLocation(skyProgram_, "sunDir");
  skySunColor_ = glGetUniformLocation(skyProgram_, "sunColor");
  skyViewProj_ = glGetUniformLocation(skyProgram_, "viewProj");
  skyAcross_ = glGetUniformLocation(skyProgram_, "across");
  skyUpward_ = glGetUniformLocation(skyProgram_, "upward");
  skySunDisc_ = glGetUniformLocation(skyProgram_, "sunDisc");

  // Boxes: a stream of vertices a batch (position, normal, uv, colour, layer), and the
  // arena's fixed boxes in a buffer of their own, made once per arena.
  MakeBoxArray(vao_, vbo_);
  MakeBoxArray(fixedVao_, fixedVbo_);
  // The sky: a grid over the whole screen, drawn at the far plane, then the sun's fan.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  std::vector<float> corners = SkyGrid();
  skyVertices_ = static_cast<int>(corners.size() / 2);
  const std::vector<float> disc = SunDisc();
  corners.insert(corners.end(), disc.begin(), disc.end());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
               GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glBindVertexArray(0);
  glGenTextures(1, &pictures_);
}

void BoxRenderer::MakeBoxArray(GLuint& vao, GLuint& vbo) {
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[5] = {3, 3, 2, 4, 1};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    glEnableVertexAttribArray(i);
    offset += static_cast<std::size_t>(sizes[i]);
  }
  glBindVertexArray(0);
}

BoxRenderer::~BoxRenderer() {
  if (pictures_) glDeleteTextures(1, &pictures_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (fixedVbo_) glDeleteBuffers(1, &fixedVbo_);
  if (fixedVao_) glDeleteVertexArrays(1, &fixedVao_);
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
  // The smaller levels are made here: the software renderer's own mipmap generation
  // draws every level of every layer with shaders it first has to compile.
  int levels = 1;
  while ((size >> levels) > 0) ++levels;
  glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
  for (int level = 0; level < levels; ++level)
    glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size >> level, size >> level, 3, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  for (int i = 0; i < 3; ++i) {
    std::vector<std::uint8_t> pixels = images[i]->rgba;
    for (int level = 0; level < levels; ++level) {
      const int side = size >> level;
      if (level > 0) pixels = HalfSize(pixels, side * 2);
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, i, side, side, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.data());
    }
  }
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
  // Bilinear within the nearest mip level: the software renderer pays for every fetch.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void BoxRenderer::Begin(const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye,
                        const SceneLook& look) {
  glClearColor(look.fog.r, look.fog.g, look.fog.b, look.sky ? 1.f : 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frameViewProj_ = projection * view;
  frameEye_ = eye;
  frameAhead_ = glm::vec3(glm::inverse(view) * glm::vec4(0.f, 0.f, -1.f, 0.f));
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

void BoxRenderer::SetFixedBoxes(const std::vector<Box>& boxes) {
  if (!ok()) return;
  std::vector<float> solid, translucent;
  Split(boxes, solid, translucent);
  // The translucent ones follow the solid ones in the buffer: they draw after the sky.
  fixedSolid_ = static_cast<GLsizei>(solid.size() / kFloatsPerVertex);
  fixedTranslucent_ = static_cast<GLsizei>(translucent.size() / kFloatsPerVertex);
  solid.insert(solid.end(), translucent.begin(), translucent.end());
  glBindBuffer(GL_ARRAY_BUFFER, fixedVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(solid.size() * sizeof(float)), solid.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BoxRenderer::DrawFixed(GLint first, GLsizei count) {
  if (count == 0) return;
  glUseProgram(program_);
  glBindVertexArray(fixedVao_);
  glDrawArrays(GL_TRIANGLES, first, count);
  glBindVertexArray(0);
}

void BoxRenderer::Split(const std::vector<Box>& boxes, std::vector<float>& solid,
                        std::vector<float>& translucent) {
  solid.clear();
  translucent.clear();
  // Last boxes first: soldiers and cover come after the floor and walls they stand
  // in front of, and pixels they cover need not be shaded twice.
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
    AppendBox(*it, it->surface == Surface::Glow || it->color.a < 0.999f ? translucent : solid);
}

// The boxes in front of the world own the nearest sliver of the depth buffer, so
// they hide it without a second clear of depth (which the software renderer pays
// for across the whole target).
void BoxRenderer::UseDepthRange(bool inFront) {
  constexpr float kFrontShare = 0.02f;
  GlContext::DepthRange(inFront ? 0.f : kFrontShare, inFront ? kFrontShare : 1.f);
}

void BoxRenderer::DrawTranslucent(const std::vector<float>& vertices) {
  if (vertices.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatch(vertices);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Nearest first, so pixels hidden behind others are not shaded: the boxes held before
// the camera, the moving ones (soldiers stand in front of the arena), the arena's own
// (its cover before its walls and floor), then the sky where nothing stands; the
// blended ones last, furthest first.
void BoxRenderer::DrawBoxes(const std::vector<Box>& moving, const std::vector<Box>& inFront) {
  if (!ok()) return;
  Split(moving, solid_, translucent_);
  Split(inFront, frontSolid_, frontTranslucent_);
  UseDepthRange(true);
  DrawBatch(frontSolid_);
  UseDepthRange(false);
  DrawBatch(solid_);
  DrawFixed(0, fixedSolid_);
  DrawSky();
  if (fixedTranslucent_ > 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawFixed(fixedSolid_, fixedTranslucent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  DrawTranslucent(translucent_);
  UseDepthRange(true);
  DrawTranslucent(frontTranslucent_);
  GlContext::DepthRange(0.f, 1.f);
}

void BoxRenderer::DrawSky() {
  if (!ok() || skyDrawn_ || !look_.sky) return;
  skyDrawn_ = true;
  // Where the horizon crosses the screen: the walls stand on it and hide the
  // sky below it. Nothing to draw when it is above the screen.
  const glm::vec4 flatAhead = glm::vec4(frameAhead_.x, 0.f, frameAhead_.z, 0.f);
  const glm::vec4 horizon = frameViewProj_ * (glm::vec4(frameEye_, 1.f) + flatAhead * 1000.f);
  const float bottom = horizon.w > 0.f ? horizon.y / horizon.w - 0.05f : -1.f;
  if (bottom >= 1.f) return;
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glUseProgram(skyProgram_);
  glUniform3fv(skyEye_, 1, glm::value_ptr(frameEye_));
  glUniform3fv(skyTop_, 1, glm::value_ptr(look_.skyTop));
  glUniform3fv(skyHorizon_, 1, glm::value_ptr(look_.skyHorizon));
  glUniform3fv(skyFog_, 1, glm::value_ptr(look_.fog));
  glUniform3fv(skySun_, 1, glm::value_ptr(look_.sunDirection));
  glUniform3fv(skySunColor_, 1, glm::value_ptr(look_.sunColor));
  glUniform1i(skySunDisc_, 0);
  glUniform1f(skyBottom_, std::max(bottom, -1.f));
  const glm::mat4 inverse = glm::inverse(frameViewProj_);
  glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glDrawArrays(GL_TRIANGLES, 0, skyVertices_);
  DrawSun();
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glUseProgram(program_);
}

void BoxRenderer::DrawSun() {
  const glm::vec3 sun = look_.sunDirection;
  const glm::vec3 side = glm::abs(sun.y) < 0.99f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 across = glm::normalize(glm::cross(sun, side));
  const glm::vec3 upward = glm::cross(across, sun);
  glUniform1i(skySunDisc_, 1);
  glUniformMatrix4fv(skyViewProj_, 1, GL_FALSE, glm::value_ptr(frameViewProj_));
  glUniform3fv(skyAcross_, 1, glm::value_ptr(across));
  glUniform3fv(skyUpward_, 1, glm::value_ptr(upward));
  glDrawArrays(GL_TRIANGLES, skyVertices_, kSunSegments * 3);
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
