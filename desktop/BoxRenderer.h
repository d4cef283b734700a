#pragma once
// Draws the 3D view of a mission: a sky, then lit boxes (floor, walls, cover, the
// soldiers' limbs, the weapon in view) and glowing effects, in distance fog.
//
// The arena's fixed boxes (floor, walls, cover) become triangles once per arena, in a
// buffer of their own; the moving ones (soldiers, effects, the weapon in view) one
// stream a frame. A frame is a few draw calls, as the software renderer wants. A
// box's surface chooses its picture: plain colour,
// the arena's floor, wall or crate texture (tiled in metres, or once per face for
// crates), or an unlit glow for flashes and tracers. Boxes with alpha below 1 and
// glows draw after the solid ones, blended; solid ones nearest first as far as the
// order tells (DrawBoxes), so what stands in front is drawn before what it hides. Light and fog are
// worked out at the corners (large faces are cut into cells), and the sky only
// above the horizon.
//
// The shaders are written once; only their preamble (GlContext::ShaderPreamble)
// says whether they run on desktop OpenGL 3.3 or OpenGL ES 3.0. They are compiled
// when the renderer is made; where they fail, ok() is false and error() says why.

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "desktop/ProceduralTextures.h"

namespace centurion::desktop {

enum class Surface : std::uint8_t { Plain, Floor, Wall, Crate, Glow };

struct Box {
  glm::vec3 center{0.f};
  glm::vec3 halfSize{0.5f};
  glm::mat3 axes{1.f};  // the box's local x, y and z in the world
  glm::vec4 color{1.f};
  Surface surface = Surface::Plain;

  static glm::mat3 Yaw(float radians);  // about the vertical axis, +z towards +x
  // The box's corner furthest along each world axis, relative to its centre.
  glm::vec3 Extent() const;
};

// Light, fog and sky of a scene.
struct SceneLook {
  glm::vec3 skyTop{0.3f, 0.5f, 0.8f}, skyHorizon{0.7f, 0.8f, 0.9f}, fog{0.7f, 0.8f, 0.9f};
  float fogDensity = 0.01f;
  glm::vec3 sunDirection{0.45f, 0.8f, 0.35f}, sunColor{1.f}, ambient{0.4f};
  // False: no sky; what the boxes leave uncovered stays transparent (a picture of a thing).
  bool sky = true;
};

class BoxRenderer {
 public:
  BoxRenderer();
  ~BoxRenderer();
  BoxRenderer(const BoxRenderer&) = delete;
  BoxRenderer& operator=(const BoxRenderer&) = delete;

  static constexpr int kSunSegments = 24;

  bool ok() const { return program_ != 0 && skyProgram_ != 0; }
  // Why the renderer cannot draw (empty when ok): the shader or program that failed, with the driver's log.
  const std::string& error() const { return error_; }
  // The floor, wall and crate pictures of the arena (uploaded with mipmaps).
  void SetTextures(const Image& floor, const Image& wall, const Image& crate);
  // The arena's boxes that stay where they are for the scene (floor, walls, cover),
  // in the order they are drawn: made into triangles and uploaded once.
  void SetFixedBoxes(const std::vector<Box>& boxes);

  // Starts a frame on the bound target: clears it; the sky fills what the solid boxes
  // left uncovered, before the glows. The view mirrors x (left-handed scene data), so
  // front faces wind clockwise on screen.
  void Begin(const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye, const SceneLook& look);
  // Draws the fixed boxes, the moving ones and, in front of all of them, the boxes
  // held before the camera (the weapon in view). Those come first, in a depth range of
  // their own nearer than the world's, so the world's pixels they cover are never shaded.
  void DrawBoxes(const std::vector<Box>& moving, const std::vector<Box>& inFront = {});
  void End();

 private:
  static constexpr int kFloatsPerVertex = 13;
  static void AppendBox(const Box& box, std::vector<float>& out);
  static void Split(const std::vector<Box>& boxes, std::vector<float>& solid,
                    std::vector<float>& translucent);
  static void MakeBoxArray(GLuint& vao, GLuint& vbo);
  void DrawBatch(const std::vector<float>& vertices);
  void DrawFixed(GLint first, GLsizei count);
  void DrawTranslucent(const std::vector<float>& vertices);
  static void UseDepthRange(bool inFront);
  void DrawSky();
  void DrawSun();

  GLuint program_ = 0, skyProgram_ = 0, vao_ = 0, vbo_ = 0, skyVao_ = 0, skyVbo_ = 0, pictures_ = 0;
  GLuint fixedVao_ = 0, fixedVbo_ = 0;
  GLsizei fixedSolid_ = 0, fixedTranslucent_ = 0;  // vertices of the fixed buffer
  std::string error_;
  GLint viewProj_ = -1, eye_ = -1, sunDir_ = -1, sunColor_ = -1, ambient_ = -1, fogColor_ = -1,
        fogDensity_ = -1, picture_ = -1;
  GLint skyInverse_ = -1, skyEye_ = -1, skyTop_ = -1, skyHorizon_ = -1, skySun_ = -1, skySunColor_ = -1,
        skyFog_ = -1, skyBottom_ = -1, skyViewProj_ = -1, skyAcross_ = -1, skyUpward_ = -1, skySunDisc_ = -1;
  glm::mat4 frameViewProj_{1.f};
  glm::vec3 frameEye_{0.f}, frameAhead_{0.f, 0.f, 1.f};
  SceneLook look_;
  bool skyDrawn_ = false;
  int skyVertices_ = 0;
  // This frame's vertices, kept to reuse their memory.
  std::vector<float> solid_, translucent_, frontSolid_, frontTranslucent_;
};

}  // namespace centurion::desktop
