// A button: pointer down (press), up (release) and click, each bound to component
// operations. Mouse, touch, keyboard and gamepad all arrive here.
#pragma once

#include "platform/engine/source_location.h"
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/binding.h"

namespace ui {

enum class ButtonEvent { Press, Release, Click };

class Button : public engine::Component {
  HW_COMPONENT(Button)
 public:
  bool interactable = true;
  // The screen's main button: keyboard and gamepad focus starts here while it is reachable
  // and nothing else has been focused. Of several reachable ones, the last made wins.
  bool focusFirst = false;
  // False for a hidden tap area (a testers' door): a finger finds it, the keyboard and
  // gamepad focus never land on it.
  bool focusable = true;
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;
  std::vector<Binding> onClick;

  // Binds an operation of target (by its describe-table name) to an event.
  // A name the table lacks fails where the binding is made (unknown_name.h).
  void bind(ButtonEvent event, engine::Component* target, std::string_view operation, engine::Value argument = {},
            engine::SourceLocation where = engine::SourceLocation::current());

  // Pointer down on the button / up (click when it was down on this button).
  void pointerDown();
  void pointerUp(bool stillOver = true);
  void click();  // down then up
  bool isPressed() const { return pressed_; }

  // Whether any binding of this button calls the operation (optionally with the argument).
  bool boundTo(const engine::TypeInfo& type, std::string_view operation, const engine::Value* argument) const;

  // Every button of the engine that is active in the hierarchy, in creation order.
  static std::vector<Button*> activeButtons(engine::Engine& engine);

 private:
  void fire(const std::vector<Binding>& list);
  bool pressed_ = false;
};

}  // namespace ui
