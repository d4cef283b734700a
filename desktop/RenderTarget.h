#pragma once
// The off-screen target the 3D view renders into at the quality level's render
// scale and multisample count; Present resolves it and scales it onto the window.
// The buffers are re-made only when the size or the sample count changes. A sample
// count the driver cannot do is lowered to what it can.

#include <epoxy/gl.h>

namespace centurion::desktop {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds the target for a window of width x height at this scale and sample count.
  void Bind(int width, int height, float scale, int samples);
  // Resolves and draws the target over the whole of the destination framebuffer.
  void Present(GLuint destination, int destinationWidth, int destinationHeight);
  // The framebuffer to read the (single-sample) picture from.
  GLuint readFramebuffer() const { return resolveFbo_ ? resolveFbo_ : fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  void Make(int width, int height, int samples);

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace centurion::desktop
