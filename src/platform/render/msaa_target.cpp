/*
 * Manages an offscreen multisampled framebuffer and copies it onto the window. begin settles the
 * sample count, rebuilds the buffers through make when size or count changed, and binds them;
 * after drawing, resolve must follow a begin that returned true. Failures lower cap_, which
 * nothing raises again, so later frames do not retry a count that was refused.
 */
#include "platform/render/msaa_target.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/render/driver_info.h"

namespace render {

// For example 6 wanted of 8 offered gives 4; 1 gives 0.
int msaaSamples(int wanted, int driverMax) {
  int n = wanted < driverMax ? wanted : driverMax;
  int p = 1;
  while (p * 2 <= n) p *= 2;
  return p >= 2 ? p : 0;
}

bool MsaaTarget::make(int w, int h, int samples) {
  release();
  // Errors left from before would be taken for this attempt's.
  for (int i = 0; i < 8 && gl::GetError() != GL_NO_ERROR; ++i) {
  }
  gl::GenFramebuffers(1, &fbo_);
  gl::GenRenderbuffers(1, &color_);
  gl::GenRenderbuffers(1, &depth_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Both tests are needed: running out of memory for the storage shows up as a GL error.
  bool ok = gl::GetError() == GL_NO_ERROR && complete;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    // The names are already in the members, so release frees whatever was made.
    release();
    return false;
  }
  width_ = w;
  height_ = h;
  samples_ = samples;
  return true;
}

bool MsaaTarget::begin(int w, int h, int wanted) {
  int driverMax = driverMaxForTests;
  if (driverMax < 0) {
    gl::GetIntegerv(GL_MAX_SAMPLES, &driverMax);
    // An offer set by tests skips this limit.
    if (driverMax > kSoftwareMaxSamples && softwareRasteriser()) driverMax = kSoftwareMaxSamples;
  }
  int samples = msaaSamples(wanted < cap_ ? wanted : cap_, driverMax);
  if (samples < 2) {
    if (fbo_) release();
    return false;
  }
  if (!fbo_ || w != width_ || h != height_ || samples != samples_) {
    while (samples >= 2 && !make(w, h, samples)) {
      engine::Log::error("render: no " + std::to_string(samples) + "x antialiased frame; trying fewer samples");
      // If 8 is refused, cap_ becomes 7 and 4 is tried; the next frame asks for at most 7, again
      // gets 4, and keeps the buffers. If 2 is refused too, cap_ is 1 and later calls return false
      // early.
      cap_ = samples - 1;
      samples /= 2;
    }
    if (!fbo_) return false;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void MsaaTarget::resolve() {
  for (int i = 0; i < 8 && gl::GetError() != GL_NO_ERROR; ++i) {
  }
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination have the same size, as a multisample resolve requires.
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (gl::GetError() != GL_NO_ERROR) {
    // The window's frame would not take the samples: from now on draw without them.
    engine::Log::error("render: the antialiased frame cannot be shown; drawing without antialiasing");
    cap_ = 0;
    release();
  }
}

void MsaaTarget::release() {
  if (!gl::DeleteFramebuffers) return;
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (color_) gl::DeleteRenderbuffers(1, &color_);
  if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second release harmless and force the next begin to rebuild.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

}  // namespace render
