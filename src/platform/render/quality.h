// Rendering-quality presets, chosen by number from the project's list (0 = lowest).
// Presets 0..3 draw without shadows; 4 and 5 draw the directional light's shadow map.
// From preset 4 up the 3D view is antialiased (4x; not on a software rasteriser, where it
// would double the frame) and its surfaces show the sun's highlight and the sky's reflection.
#pragma once

#include <string>
#include <vector>

namespace render {

struct QualityPreset {
  std::string name;
  bool shadows = false;
  int shadowMapSize = 0;       // texels per side
  float shadowDistance = 0;    // m from the camera that shadows cover
  int msaaSamples = 0;         // antialiasing samples wished for (the driver may give fewer)
  float anisotropy = 1;        // texture filtering along slanted surfaces, up to the driver's
  bool highlights = false;     // the sun's highlight and the sky's reflection on glass, paint, water
};

class QualitySettings {
 public:
  // The preset a run starts with: no shadows, as a fresh settings panel chooses.
  static constexpr int kDefaultLevel = 3;
  static const std::vector<QualityPreset>& presets();
  static int qualityLevel();
  // Out-of-range levels are clamped into the list (and logged once per call).
  static void setQualityLevel(int level);
  static const QualityPreset& current();
  // A preset chosen for the whole run (`--quality`): the stored choice that scenes put into
  // effect when they start gives way to it; the player's own toggles still change it.
  static void setRunLevel(int level);
  static bool runLevelChosen();
  static void clearRunLevel();
  static bool shadowsEnabled() { return current().shadows; }
};

}  // namespace render
