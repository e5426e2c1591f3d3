/*
 * Creates the GL framebuffers that the 3D view and the shadow depth pass are drawn into, and
 * copies the finished view to its output. Each Ensure compares the request with the one it last
 * recorded and returns without touching GL when they match, so repeating it every frame is cheap;
 * otherwise it frees the old objects first. A rebuild leaves framebuffer 0 bound, so the scene's
 * framebuffer has to be bound after Ensure. Drawing comes next, then Resolve or Present. An
 * incomplete framebuffer is only logged, and its names are kept.
 */
#include "platform/frontend/RenderTargets.h"

#include <algorithm>

#include "platform/frontend/GlApi.h"

#include "platform/device/Log.h"

namespace platform {

namespace {

// A colour and depth target; with `texture` its colour is a texture (filtered, clamped) rather than
// a renderbuffer.
void MakeTarget(glm::ivec2 size, int samples, unsigned& fbo, unsigned& color, unsigned& depth,
                unsigned* texture = nullptr) {
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (texture) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so
    // without this it could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *texture, 0);
  } else {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // Zero samples gives ordinary single-sampled storage, so one call serves both kinds of target.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  }
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  // Attachments of one framebuffer must agree in sample count, so a texture colour goes only with
  // `samples` of 0, as Ensure passes it.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("the 3D view's off-screen target is incomplete");
}

}  // namespace

void ViewTargets::Free() {
  // GL ignores the name 0 in deletes, so this also works on a target that was never built or is
  // already freed.
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &resolveColor_);
  glDeleteRenderbuffers(1, &resolveDepth_);
  glDeleteTextures(1, &resolveTexture_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = resolveTexture_ = 0;
  size_ = glm::ivec2(0);
  // No real request has -1 samples, so the next Ensure builds again.
  samples_ = -1;
  sampled_ = false;
}

void ViewTargets::Ensure(glm::ivec2 size, int samples, bool sampled) {
  if (size_ == size && samples_ == samples && sampled_ == sampled) return;
  Free();
  size_ = size;
  // The count asked for is kept, not the one the driver allows: with 8 asked and 4 allowed,
  // comparing against 4 would rebuild every frame.
  samples_ = samples;
  sampled_ = sampled;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int count = std::min(samples, static_cast<int>(maxSamples));
  if (count > 0) MakeTarget(size, count, msaaFbo_, msaaColor_, msaaDepth_);
  // The plain target has depth of its own because the scene is drawn straight into it when there
  // is no multisampling.
  MakeTarget(size, 0, resolveFbo_, resolveColor_, resolveDepth_, sampled ? &resolveTexture_ : nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ViewTargets::Resolve(glm::ivec2 viewSize) const {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Both rectangles are the same because a multisampled source cannot be scaled while it is
  // resolved; Present scales in a second blit.
  glBlitFramebuffer(0, 0, viewSize.x, viewSize.y, 0, 0, viewSize.x, viewSize.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

void ViewTargets::Present(glm::ivec2 viewSize, glm::ivec2 drawable, unsigned output) const {
  Resolve(viewSize);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
  // Equal sizes copy pixel for pixel; a 1088x612 view in a 1280x720 window is stretched with
  // filtering.
  glBlitFramebuffer(0, 0, viewSize.x, viewSize.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                    viewSize == drawable ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Free() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
}

void ShadowMap::Ensure(int size) {
  if (size_ == size) return;
  Free();
  size_ = size;
  // The size is already recorded, so repeated requests for no shadows return at the first test,
  // and Exists stays false.
  if (size <= 0) return;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Sixteen bits resolve 5 mm over the light's 320 m: far finer than the
  // depth bias, at half the memory of 24 (stored in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the outcome of a depth comparison instead of the depth: a reference of
  // 0.5 against a stored 0.6 passes and gives 1, while 0.7 gives 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are switched off; some desktop
  // drivers call the framebuffer incomplete otherwise.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("the shadow map is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
