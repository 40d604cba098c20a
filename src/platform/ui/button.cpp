/*
 * Turns pointer down and up into press, release and click, and runs the bindings stored for each.
 * The pressed_ flag ties the two halves together: pointerDown sets it, and without it pointerUp
 * does nothing. Bindings are resolved when added, so the lists hold only ones that found their
 * operation.
 */
#include "platform/ui/button.h"

#include "platform/engine/engine.h"

namespace ui {

void Button::describe(engine::Describer<Button>& d) {
  d.field("interactable", &Button::interactable)
      .field("focusFirst", &Button::focusFirst)
      .field("focusable", &Button::focusable)
      .operation("click", &Button::click);
}
HW_REGISTER(Button)

void Button::bind(ButtonEvent event, engine::Component* target, std::string_view operation, engine::Value argument,
                  engine::SourceLocation where) {
  Binding b = makeBinding(target, operation, std::move(argument), where);
  // A failed lookup has already been reported by makeBinding; nothing is stored for it.
  if (!b.operation) return;
  switch (event) {
    case ButtonEvent::Press: onPress.push_back(std::move(b)); break;
    case ButtonEvent::Release: onRelease.push_back(std::move(b)); break;
    case ButtonEvent::Click: onClick.push_back(std::move(b)); break;
  }
}

void Button::fire(const std::vector<Binding>& list) {
  // Handlers may rebind or destroy; call a copy.
  std::vector<Binding> copy = list;
  engine::GameObject& self = gameObject();
  for (const auto& b : copy) b.call(self);
}

void Button::pointerDown() {
  if (!interactable || !isActiveAndEnabled()) return;
  pressed_ = true;
  fire(onPress);
}

void Button::pointerUp(bool stillOver) {
  // An up with no accepted down before it is ignored, as is a second up for the same press.
  if (!pressed_) return;
  // Cleared before the handlers run, so a handler that calls pointerUp again returns at once.
  pressed_ = false;
  // Release fires even if the button was disabled while held, so whatever the press started can
  // still be ended.
  fire(onRelease);
  // Checked again after the release handlers, since they or the press handlers may have switched
  // the button off.
  if (stillOver && interactable && isActiveAndEnabled()) fire(onClick);
}

void Button::click() {
  // If the button refuses the press, pressed_ is left as it was, so an idle button fires nothing
  // at all.
  pointerDown();
  pointerUp(true);
}

bool Button::boundTo(const engine::TypeInfo& type, std::string_view operation, const engine::Value* argument) const {
  for (const auto* list : {&onPress, &onRelease, &onClick}) {
    for (const auto& b : *list) {
      if (!b.target || !b.operation || b.operation->name != operation) continue;
      if (!b.target->type().isA(type)) continue;
      // Compares the argument fixed at binding time; a value supplied by an event plays no part.
      if (argument && !(b.argument == *argument)) continue;
      return true;
    }
  }
  return false;
}

std::vector<Button*> Button::activeButtons(engine::Engine& engine) {
  std::vector<Button*> out;
  engine.forEachComponent([&](engine::Component* c) {
    if (auto* b = dynamic_cast<Button*>(c); b && b->gameObject().activeInHierarchy()) out.push_back(b);
  });
  return out;
}

}  // namespace ui
