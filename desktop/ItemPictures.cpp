/*
 * Renders every item once into a shared texture of tiles and then draws single tiles from it
 * through ImGui. The first Draw that can show something calls Make, which builds each item's
 * boxes, fits a camera round them with Frame, renders into a multisampled buffer, resolves that
 * and copies the result into the item's tile. An item's index in ItemNames picks its tile both
 * when it is written and when it is drawn. A GL context must be current for that first Draw and
 * again when a made texture is destroyed.
 */
#include "desktop/ItemPictures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/BoxRenderer.h"
#include "desktop/ItemModels.h"
#include "desktop/Theme.h"

namespace centurion::desktop {
namespace {

// The tile's shape must equal kAspect (384 / 240 = 1.6), or Draw would stretch the pictures.
constexpr int kTileWidth = 384, kTileHeight = 240;  // kAspect
constexpr float kMargin = 1.12f;                    // room round the item in its tile

// These names must match the gear names in AppendItem; any other name is viewed as a gun.
bool IsGear(std::string_view name) {
  return name == "Body Armour" || name == "Grenade" || name == "Health Pack";
}

// Where the picture looks from, in the item's frame: a gun from its right and a little
// above and ahead, a gear item from the front, above and to the right.
glm::vec3 ViewFrom(std::string_view name) {
  return glm::normalize(IsGear(name) ? glm::vec3(0.55f, 0.5f, 1.f) : glm::vec3(1.f, 0.32f, 0.22f));
}

struct Camera {
  glm::mat4 view, projection;
  glm::vec3 eye;
  SceneLook look;
};

// An orthographic camera that fits the boxes into a tile, lit from the viewer's upper left.
Camera Frame(const std::vector<Box>& boxes, glm::vec3 from) {
  // Builds the picture's right, up and ahead directions. The view must not be straight up or down,
  // since right would then have no length to normalise. Seen from a gun's side, right comes out
  // mostly along +z, which puts the muzzle on the right.
  const glm::vec3 ahead = -from;
  const glm::vec3 right = glm::normalize(glm::vec3(ahead.z, 0.f, -ahead.x));
  const glm::vec3 up = glm::cross(ahead, right);
  // Starts inside out so that the first corner sets both ends. With no boxes it would stay so and
  // the camera would be meaningless.
  glm::vec3 lo(1e9f), hi(-1e9f);  // along right, up and ahead
  for (const Box& b : boxes)
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner choose the signs: 5 gives +x, -y, +z.
      const glm::vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
      const glm::vec3 p = b.center + b.axes * (sign * b.halfSize);
      const glm::vec3 q{glm::dot(p, right), glm::dot(p, up), glm::dot(p, ahead)};
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
  const glm::vec3 mid = (lo + hi) * 0.5f;
  const glm::vec3 target = right * mid.x + up * mid.y + ahead * mid.z;
  // Takes whichever needs more room, width or height, in units of width. An item 0.6 wide and 0.3
  // high compares 0.3 with 0.15 * 1.6 = 0.24, so its width decides and halfW is 0.336.
  const float halfW = std::max((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f * ItemPictures::kAspect) * kMargin;
  // The extra metre keeps the item's nearest point at least 1 m from the eye, and the far plane at
  // twice this depth lies beyond its farthest, so neither plane clips it.
  const float depth = hi.z - lo.z + 1.f;
  Camera c;
  c.eye = target - ahead * depth;
  // The scene data is left-handed: the view mirrors x, as the player's camera does.
  c.view =
      glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * glm::lookAt(c.eye, target, glm::vec3(0, 1, 0));
  c.projection = glm::ortho(-halfW, halfW, -halfW / ItemPictures::kAspect, halfW / ItemPictures::kAspect,
                            0.01f, depth * 2.f);
  c.look.sky = false;
  c.look.fogDensity = 0.f;
  c.look.sunDirection = glm::normalize(from * 0.7f + up * 0.9f - right * 0.4f);
  c.look.sunColor = glm::vec3(0.85f);
  c.look.ambient = glm::vec3(0.5f);
  return c;
}

// A framebuffer of one tile: multisampled to draw into, or plain to resolve into.
struct TileBuffer {
  GLuint fbo = 0, color = 0, depth = 0;
  // A sample count of 0 gives plain storage. The constructor leaves the new framebuffer bound.
  TileBuffer(int samples, bool withDepth) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kTileWidth, kTileHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, kTileWidth,
                                       kTileHeight);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }
  ~TileBuffer() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
  TileBuffer(const TileBuffer&) = delete;
  TileBuffer& operator=(const TileBuffer&) = delete;
};

// The GL state the pictures' drawing changes, put back afterwards.
struct SavedState {
  // Draw and read bindings are kept apart because Make points them at different buffers.
  GLint draw = 0, read = 0, viewport[4] = {0, 0, 0, 0};
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  ~SavedState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
};

// The item's tile number, or -1 for a name without a picture.
int IndexOf(std::string_view name) {
  const auto names = ItemNames();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

ItemPictures::~ItemPictures() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ItemPictures::Has(std::string_view name) { return IndexOf(name) >= 0; }

void ItemPictures::Make() {
  // Set first, so the tiles are made once per object.
  made_ = true;
  const int count = static_cast<int>(ItemNames().size());
  columns_ = 3;
  // Rounds up: 9 items fill 3 rows, 10 would need 4.
  rows_ = (count + columns_ - 1) / columns_;
  // Must come before the tile buffers, whose constructors change the binding it records. Being
  // destroyed after them, it restores the caller's framebuffers once they are deleted.
  const SavedState saved;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTileWidth * columns_, kTileHeight * rows_, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const TileBuffer drawn(std::clamp(maxSamples, 1, 4), true), resolved(0, false);
  BoxRenderer renderer;
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) {
    const std::string_view name = ItemNames()[static_cast<std::size_t>(i)];
    boxes.clear();
    AppendItem(name, ItemFrame{}, boxes);
    const Camera camera = Frame(boxes, ViewFrom(name));
    glBindFramebuffer(GL_FRAMEBUFFER, drawn.fbo);
    glViewport(0, 0, kTileWidth, kTileHeight);
    renderer.Begin(camera.view, camera.projection, camera.eye, camera.look);
    renderer.DrawBoxes(boxes);
    renderer.End();
    // The samples are resolved into the plain buffer first, because GL cannot copy to a texture
    // from a multisampled framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
    glBlitFramebuffer(0, 0, kTileWidth, kTileHeight, 0, 0, kTileWidth, kTileHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.fbo);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Tile 7 goes to column 1, row 2, at texel offset 384, 480.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, (i % columns_) * kTileWidth, (i / columns_) * kTileHeight, 0, 0,
                        kTileWidth, kTileHeight);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Has to follow the last copy, since the smaller levels are computed from the finished full-size
  // one.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Rect ItemPictures::Draw(ImDrawList& draw, std::string_view name, const Rect& r, float alpha, bool locked) {
  const int index = IndexOf(name);
  // Returns before Make, so an unknown name or an empty rect causes no GL work.
  if (index < 0 || r.w <= 0.f || r.h <= 0.f) return {};
  if (!made_) Make();
  // The tighter side decides: a 320 by 100 rect gives a picture 160 by 100, set in 80 from the
  // left.
  const float w = std::min(r.w, r.h * kAspect), h = w / kAspect;
  const Rect at{r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
  // The tile's texels; rendered pictures have their first row at the bottom.
  const int column = index % columns_, row = index / columns_;
  const float u0 = static_cast<float>(column) / static_cast<float>(columns_);
  const float v0 = static_cast<float>(row) / static_cast<float>(rows_);
  const float u1 = u0 + 1.f / static_cast<float>(columns_), v1 = v0 + 1.f / static_cast<float>(rows_);
  // The tint multiplies the texels, so a locked item keeps about a quarter of its brightness.
  const ImU32 tint = locked ? theme::ToU32(Color{0.25f, 0.27f, 0.3f, 1.f}, alpha * 0.9f)
                            : theme::ToU32(Color::White(), alpha);
  // ImGui stores only the texture's id until the draw list is rendered, so this object must
  // outlive that. Swapping v0 and v1 turns the picture upright.
  draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture_)), {at.x, at.y},
                {at.right(), at.bottom()}, {u0, v1}, {u1, v0}, tint);
  return at;
}

}  // namespace centurion::desktop
