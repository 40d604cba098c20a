#include "platform/ui/save_notice.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace ui {

namespace {
constexpr engine::Vec2 kToastAnchor{0.5f, 1};  // the top edge's middle
constexpr float kLineHeight = 26;  // canvas units a line of the toast's text takes
constexpr float kToastMargin = 8;
constexpr engine::Color kToastColor{0.55f, 0.12f, 0.1f, 0.94f};
}  // namespace

void SaveNotice::describe(engine::Describer<SaveNotice>& d) {
  d.field("toast", &SaveNotice::toast).field("message", &SaveNotice::message);
}
HW_REGISTER(SaveNotice)

SaveNotice* SaveNotice::addTo(engine::GameObject* canvas) {
  engine::GameObject* toast = addRectChild(canvas, "SaveNotice", kToastAnchor, {0, -40}, {720, 52});
  auto* back = toast->addComponent<Image>();
  back->color = kToastColor;
  back->cornerRadius = 14;
  back->raycastTarget = false;  // never in the way of a button under it
  engine::GameObject* line = addRectChild(toast, "Text", {0.5f, 0.5f}, {0, 0}, {700, 44});
  auto* text = line->addComponent<Text>();
  text->fontSize = 19;
  text->bold = true;
  text->raycastTarget = false;
  // The component sits on the canvas so that it keeps watching while the toast is hidden.
  auto* notice = canvas->addComponent<SaveNotice>();
  notice->toast = toast;
  notice->message = text;
  toast->setActive(false);
  return notice;
}

void SaveNotice::start() {
  seenFailures_ = prefs().failedWrites();
  if (std::string once = prefs().takeStartNotice(); !once.empty()) {
    showText(once, /*once=*/true);
    return;
  }
  // A new screen while progress is still only in memory says so again.
  if (!prefs().saveProblem().empty()) show();
}

void SaveNotice::update() {
  const engine::PrefStore& store = prefs();
  if (store.failedWrites() != seenFailures_) {
    seenFailures_ = store.failedWrites();
    show();
  }
  if (!toast || !toast->activeSelf()) return;
  left_ -= engine().time().unscaledDeltaTime;
  if (left_ <= 0 || (store.saveProblem().empty() && !sayingOnce_)) toast->setActive(false);
}

void SaveNotice::show() {
  const std::string problem = prefs().saveProblem();
  if (problem.empty()) return;
  showText(kLead + problem, /*once=*/false);
}

void SaveNotice::showText(const std::string& text, bool once) {
  if (!toast) return;
  if (message) message->text = text;
  // As tall as its lines, growing downwards from the top strip.
  const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  if (auto* box = toast->getComponent<RectTransform>()) box->sizeDelta.y = lines * kLineHeight + 2 * kToastMargin;
  if (auto* box = message ? message->gameObject().getComponent<RectTransform>() : nullptr)
    box->sizeDelta.y = lines * kLineHeight;
  toast->setActive(true);
  left_ = kShowSeconds;
  sayingOnce_ = once;
}

}  // namespace ui
