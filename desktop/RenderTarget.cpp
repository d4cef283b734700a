/*
 * Holds the off-screen framebuffer and works out when to rebuild it. Each frame calls Bind, draws,
 * then calls Present. Bind turns the window size and scale into a pixel size and goes through Make
 * when that or the requested sample count differs. With samples, drawing goes to renderbuffers and
 * Present first blits them into a second, texture-backed framebuffer, because the upscaler takes a
 * texture.
 */
#include "desktop/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace centurion::desktop {

RenderTarget::~RenderTarget() { Release(); }

// samples_ tells whether color_ names a renderbuffer or a texture, so it must still describe the
// old buffers here. Zeroing the names makes a second call harmless.
void RenderTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (color_) (samples_ > 0 ? glDeleteRenderbuffers : glDeleteTextures)(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveColor_) glDeleteTextures(1, &resolveColor_);
  fbo_ = resolveFbo_ = color_ = depth_ = resolveColor_ = 0;
}

// Attaches the texture to whichever framebuffer is bound, so the caller binds the intended one
// first.
GLuint RenderTarget::MakeColorTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return texture;
}

void RenderTarget::Make(int width, int height, int samples) {
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  samples_ = samples;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 0) {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    color_ = MakeColorTexture(width, height);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Depth needs the same sample count as colour, or the framebuffer is incomplete; 0 samples gives
  // ordinary storage.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (samples > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    resolveColor_ = MakeColorTexture(width, height);
  }
  width_ = width;
  height_ = height;
}

void RenderTarget::Bind(int width, int height, float scale, int samples) {
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  // Compares with the count asked for, not the one made: if 8 is asked and the driver does 4,
  // comparing with samples_ would rebuild every frame.
  if (w != width_ || h != height_ || samples != requested_) {
    Make(w, h, samples);
    requested_ = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Present(GLuint destination, int windowWidth, int windowHeight, const Upscaler& upscaler) {
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample resolve needs equal rectangles, so scaling waits for the second step.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  const bool same = width_ == windowWidth && height_ == windowHeight;
  if (same || !upscaler.ok()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    upscaler.Draw(resolveFbo_ ? resolveColor_ : color_, windowWidth, windowHeight);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace centurion::desktop
