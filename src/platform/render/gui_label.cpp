#include "platform/render/gui_label.h"

#include "platform/engine/engine.h"

namespace render {

namespace {
// The labels of one frame; asking for one in a later frame starts the list afresh.
struct FrameLabels {
  std::vector<GuiLabel> labels;
  std::uint64_t frame = 0;
};
const std::vector<GuiLabel> none;
}  // namespace

void Gui::label(engine::Engine& engine, const ui::Rect& rect, std::string text, const GuiStyle& style) {
  FrameLabels& current = engine.state<FrameLabels>();
  const std::uint64_t f = engine.time().frameCount;
  if (f != current.frame) {
    current.labels.clear();
    current.frame = f;
  }
  current.labels.push_back({rect, std::move(text), style});
}

const std::vector<GuiLabel>& Gui::labels(engine::Engine& engine, std::uint64_t frame) {
  const FrameLabels& current = engine.state<FrameLabels>();
  return frame == current.frame ? current.labels : none;
}

}  // namespace render
