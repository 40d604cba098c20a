#include "game-state/screen_notice.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gui_label.h"
#include "platform/ui/canvas.h"

namespace gamestate {

void ScreenNotice::describe(engine::Describer<ScreenNotice>& d) {
  d.field("text", &ScreenNotice::text).field("remaining", &ScreenNotice::remaining);
}
HW_REGISTER(ScreenNotice)

void ScreenNotice::show(engine::Engine& engine, const std::string& line) {
  auto* notice = engine.findObjectOfType<ScreenNotice>(true);
  if (!notice) {
    engine::GameObject* o = engine.createObject("Screen Notice");
    engine.dontDestroyOnLoad(o);
    notice = o->addComponent<ScreenNotice>();
  }
  notice->text = line;
  notice->remaining = kShownFor;
  engine::Log::info(line);
}

// Real time: a paused game still shows the line for its seconds and then drops it.
void ScreenNotice::update() {
  if (remaining <= 0) return;
  remaining -= engine().time().unscaledDeltaTime;
  if (remaining <= 0) text.clear();
}

void ScreenNotice::onGUI() {
  if (text.empty()) return;
  const engine::Vec2 screen = engine::Canvas::screenSize();
  const float h = screen.y * 0.05f;
  render::GuiStyle style;
  style.alignment = render::GuiAnchor::MiddleCenter;
  style.fontSize = static_cast<int>(h * 0.7f);
  style.textColor = {1, 0.85f, 0.3f, 1};
  render::Gui::label(engine(), {0, screen.y * 0.62f, screen.x, h}, text, style);
}

}  // namespace gamestate
