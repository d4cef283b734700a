#pragma once
// The off-screen target the 3D view renders into at the quality level's render scale
// and multisample count; Present puts it on a destination framebuffer: a multisampled
// picture is resolved first, a smaller one is scaled up (Upscaler), one of the same
// size is copied. The buffers are re-made only when the size or the sample count
// changes. A sample count the driver cannot do is lowered to what it can.

#include <epoxy/gl.h>

#include "desktop/Upscaler.h"

namespace centurion::desktop {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds the target for a window of width x height at this scale and sample count.
  void Bind(int width, int height, float scale, int samples);
  // Draws the target over the whole of the destination framebuffer.
  void Present(GLuint destination, int destinationWidth, int destinationHeight, const Upscaler& upscaler);
  // The framebuffer to read the (single-sample) picture from.
  GLuint readFramebuffer() const { return resolveFbo_ ? resolveFbo_ : fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  void Make(int width, int height, int samples);
  GLuint MakeColorTexture(int width, int height);

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;    // color_: a texture, or a renderbuffer when multisampled
  GLuint resolveFbo_ = 0, resolveColor_ = 0;  // resolveColor_: a texture
  int width_ = 0, height_ = 0;
  int samples_ = 0;     // as made (what the driver can do)
  int requested_ = -1;  // as asked for
};

}  // namespace centurion::desktop
