#pragma once

namespace platform {

// What one graphics preset (Device::qualityLevel 1 low, 2 medium, 3 high)
// costs and buys. Changing the preset takes effect on the next frame.
struct RenderQuality {
  float resolutionScale = 1.0f;  // 3D view pixels per window pixel; the UI is always sharp
  bool shadows = true;
  int shadowMapSize = 1024;     // texels per side
  bool softShadows = false;     // filtered over several taps
  int msaaSamples = 0;          // 0: no multisampling
  bool edgeFilter = false;      // edges smoothed by a filter over the finished view
  float drawDistance = 300.0f;  // metres; farther things are not drawn and fog hides the edge
  float fogStart = 40.0f;       // metres from the camera where the haze begins
  bool detailProps = true;      // small decorations (MeshRenderer::detail) are drawn
};

// The preset for a quality level; levels outside 1..3 are clamped.
RenderQuality QualityPreset(int level);

}  // namespace platform
