/*
 * Draws the scene into renderbuffers of its own and copies the result to a window framebuffer by
 * blits. Each frame calls Bind, then the drawing, then Present. Bind re-makes the buffers through
 * Make when needed, and Make starts with Release, so one set exists at a time. With multisampling
 * a second, single-sample framebuffer stands between the drawing and the window.
 */
#include "desktop/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace centurion::desktop {

// The GL context that owns the buffers must still be current when the target is destroyed.
RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  // Zeroed names make a second Release do nothing, and make Present skip the resolve once samples
  // drop to 0.
  fbo_ = resolveFbo_ = color_ = depth_ = resolveColor_ = 0;
}

void RenderTarget::Make(int width, int height, int samples) {
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (samples > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  }
  width_ = width;
  height_ = height;
}

// At scale 0.67 a 1366 x 768 window gives 915 x 515. The floor of 1 keeps a minimised window from
// asking for empty buffers.
void RenderTarget::Bind(int width, int height, float scale, int samples) {
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  if (w != width_ || h != height_ || samples != samples_) {
    Make(w, h, samples);
    // Keeps the count asked for, not the one Make lowered it to; otherwise an unsupported count
    // would re-make the buffers every frame.
    samples_ = samples;
  }
  // Needed even after Make, which leaves the resolve framebuffer bound when there are samples.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Present(GLuint destination, int windowWidth, int windowHeight) {
  GLuint source = fbo_;
  // A multisampled source cannot be resolved and resized in one blit, so it is resolved at its own
  // size first.
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
  const bool same = width_ == windowWidth && height_ == windowHeight;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace centurion::desktop
