#pragma once

#include <glm/vec2.hpp>

namespace platform {

// The off-screen target the 3D view is drawn into: multisampled when the
// preset asks for anti-aliasing, and always a plain copy it resolves into and
// that is scaled into the window. Needs the GL context current; owns its GL
// objects and frees them when destroyed or rebuilt.
class ViewTargets {
 public:
  ViewTargets() = default;
  ~ViewTargets() { Free(); }
  ViewTargets(const ViewTargets&) = delete;
  ViewTargets& operator=(const ViewTargets&) = delete;

  // Rebuilds when the size (pixels), the sample count or `sampled` changed.
  // A sampled view's plain copy is a texture, for a filter to read.
  void Ensure(glm::ivec2 size, int samples, bool sampled = false);
  void Free();
  // Where the scene is drawn: the multisampled target if there is one.
  unsigned SceneFramebuffer() const { return msaaFbo_ ? msaaFbo_ : resolveFbo_; }
  // The plain copy as a texture (sampled views only, after Resolve).
  unsigned SceneTexture() const { return resolveTexture_; }
  // Resolves the samples into the plain copy (nothing to do without them).
  void Resolve(glm::ivec2 viewSize) const;
  // Resolves the samples and scales `viewSize` into the window's `drawable`
  // (or into the framebuffer `output` of that size).
  void Present(glm::ivec2 viewSize, glm::ivec2 drawable, unsigned output = 0) const;

 private:
  glm::ivec2 size_{0};
  int samples_ = -1;
  bool sampled_ = false;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0, resolveTexture_ = 0;
};

// A square depth texture with hardware comparison, for the sun's shadows.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap() { Free(); }
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Rebuilds when the size (texels) changed; 0 frees it (no shadows).
  void Ensure(int size);
  void Free();
  bool Exists() const { return fbo_ != 0; }
  int Size() const { return size_; }
  unsigned Framebuffer() const { return fbo_; }
  unsigned Texture() const { return texture_; }

 private:
  unsigned fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace platform
