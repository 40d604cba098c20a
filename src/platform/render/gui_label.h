// Immediate-mode labels: a component's onGUI asks for a label this frame and the window
// draws it over everything else once the GUI pass is over. Rectangles are in screen
// pixels from the top-left corner, y down, as immediate-mode GUIs count them. Headless,
// labels are recorded (tests read them) and dropped when the next frame begins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"

namespace render {

enum class GuiAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct GuiStyle {
  int fontSize = 14;  // px
  engine::Color textColor = engine::Color::white();
  GuiAnchor alignment = GuiAnchor::UpperLeft;
};

struct GuiLabel {
  engine::Rect rect;  // px: x, y of the top-left corner, y down
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  static void label(const engine::Rect& rect, std::string text, const GuiStyle& style = {});
  // The labels asked for during the given frame (empty for any other frame).
  static const std::vector<GuiLabel>& labels(std::uint64_t frame);
};

}  // namespace render
