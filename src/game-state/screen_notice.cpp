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
  // The top strip between the screens' corner buttons holds nothing else on any screen;
  // lower down the line ran over the main menu's title.
  const engine::Vec2 screen = ui::Canvas::screenSize();
  const float h = screen.y * 0.04f;
  render::GuiStyle style;
  style.alignment = render::GuiAnchor::MiddleCenter;
  style.fontSize = static_cast<int>(h * 0.7f);
  style.textColor = {1, 0.85f, 0.3f, 1};
  render::Gui::label(engine(), {screen.x * 0.3f, 0, screen.x * 0.4f, h}, text, style);
}

}  // namespace gamestate
