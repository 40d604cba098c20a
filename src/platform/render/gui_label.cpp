#include "platform/render/gui_label.h"

#include "platform/engine/engine.h"

namespace render {

namespace {
std::vector<GuiLabel> current;
std::uint64_t currentFrame = 0;
const std::vector<GuiLabel> none;

std::uint64_t frameNow() {
  engine::Engine* e = engine::Engine::current();
  return e ? e->time().frameCount : 0;
}
}  // namespace

void Gui::label(const engine::Rect& rect, std::string text, const GuiStyle& style) {
  std::uint64_t f = frameNow();
  if (f != currentFrame) {
    current.clear();
    currentFrame = f;
  }
  current.push_back({rect, std::move(text), style});
}

const std::vector<GuiLabel>& Gui::labels(std::uint64_t frame) { return frame == currentFrame ? current : none; }

}  // namespace render
