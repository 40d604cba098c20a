// Immediate-mode labels: a component's onGUI asks for a label this frame and the window
// draws it over everything else once the GUI pass is over. Rectangles are in screen
// pixels from the top-left corner, y down, as immediate-mode GUIs count them. Headless,
// labels are recorded (tests read them) and dropped when the next frame begins. Each
// engine keeps its own labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
}  // namespace engine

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
  ui::Rect rect;  // px: x, y of the top-left corner, y down
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  // A label for the engine's current frame.
  static void label(engine::Engine& engine, const ui::Rect& rect, std::string text, const GuiStyle& style = {});
  // The engine's labels asked for during the given frame (empty for any other frame).
  static const std::vector<GuiLabel>& labels(engine::Engine& engine, std::uint64_t frame);
};

}  // namespace render
