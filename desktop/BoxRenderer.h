#pragma once
// Draws lit, solid boxes: the whole 3D view of a mission is boxes (floor, walls,
// cover, enemies and their heads). One shader (a sun, a sky fill and distance fog)
// and one unit cube; each box is a model matrix and a colour.

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <vector>

namespace centurion::desktop {

struct Box {
  glm::vec3 center{0.f};
  glm::vec3 halfSize{0.5f};
  float yaw = 0.f;  // radians about the vertical axis
  glm::vec4 color{1.f};
};

class BoxRenderer {
 public:
  BoxRenderer();
  ~BoxRenderer();
  BoxRenderer(const BoxRenderer&) = delete;
  BoxRenderer& operator=(const BoxRenderer&) = delete;

  bool ok() const { return program_ != 0; }
  // Clears the bound target to the sky and draws the boxes from the camera; the view
  // mirrors x (left-handed scene data), so front faces wind clockwise on screen.
  void Draw(const std::vector<Box>& boxes, const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye);

 private:
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint viewProj_ = -1, model_ = -1, color_ = -1, eye_ = -1;
};

}  // namespace centurion::desktop
