// The device-independent input router. The window's event pump hands it pointer (mouse and
// touch), keyboard and gamepad events; it finds the button under a pointer on the active
// canvases, holds buttons for shortcut keys, moves a keyboard/gamepad focus between the
// reachable buttons, forwards keys to the engine's Input and emulates tilt on a desktop.
//
// The window calls only this router for input, never Input directly: the router forwards
// every key to Input::setKey and presses the back key on Escape and on the pad's B and Back
// buttons. Key repeats must not be forwarded (one keyDown per physical press).
//
// Hit order: active, enabled root canvases by sortingOrder, highest first; equal orders: the
// canvas created later is on top (a canvas inside another is part of its parent's tree).
// Inside a canvas the element drawn last (depth first, children after their parent, in
// child order) is on top. The top-most element under the
// pointer that takes input (a Button, a Slider, a PointerReceiver, or an enabled Graphic
// with raycastTarget) gets the pointer; the handler is the nearest Button, Slider or
// PointerReceiver on it or its parents. A raycast Graphic without a handler blocks what lies
// beneath (a dialog's backdrop stops taps reaching the buttons under it), except inside a
// TapHole, which passes the tap through its parent's tree.
//
// Keyboard and gamepad (keys taken by an active KeyShortcut go to it and nothing else):
//   arrows / d-pad / left stick  move the focus to the nearest reachable button that way
//                                (not onto a focusable-false button or a canvas that
//                                refuses the focus)
//   Enter / Space / pad A        press the focused button (release and click on key up)
//   Escape / pad B / pad Back    the device's back key
//   A / D                        tilt left / right (keyTilt g); the left stick's x, outside
//                                its dead zone, overrides them with stickTilt g at full travel
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/system.h"
#include "platform/ui/device_controls.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

class Button;
class Canvas;
class KeyShortcut;
class Slider;

using PointerId = std::int64_t;
constexpr PointerId kMousePointer = 0;
// Touch fingers get ids apart from the mouse's (SDL finger ids may be 0).
constexpr PointerId touchPointer(std::int64_t fingerId) { return fingerId ^ (std::int64_t{1} << 62); }

struct PointerEvent {
  PointerId pointer = kMousePointer;
  engine::Vec2 screen;  // pixels, origin top-left, y down (as the window reports them)
  engine::Vec2 canvas;  // the same point in the receiver's canvas units (origin bottom-left, y up)
  Rect rect;    // the receiver's rectangle in canvas units
};

// Implemented (next to Component) by widgets that follow a pointer themselves, such as a
// steering wheel: down on it, drags while held (over it or not), up when let go.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerDrag(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
};

// What lies under a screen point.
struct UiHit {
  engine::GameObject* object = nullptr;  // the top-most element that takes input; null: nothing
  Canvas* canvas = nullptr;
  Button* button = nullptr;  // at most one of button, slider, receiver is set
  Slider* slider = nullptr;
  PointerReceiver* receiver = nullptr;
  engine::Component* receiverComponent = nullptr;
};

enum class NavDirection { Up, Down, Left, Right };

class UiInput : public engine::System {
 public:
  explicit UiInput(engine::Engine& engine);
  ~UiInput() override;

  // The engine's router, added as a system the first time it is asked for.
  static UiInput& of(engine::Engine& engine);

  // ---- Pointers (mouse = kMousePointer, touches = touchPointer(finger)) -------------------
  void pointerDown(PointerId pointer, engine::Vec2 screenPx);
  void pointerMove(PointerId pointer, engine::Vec2 screenPx);
  // Release; a click when the pointer is still over the button it went down on.
  void pointerUp(PointerId pointer, engine::Vec2 screenPx);
  // The pointer is gone without a click (touch cancelled).
  void pointerCancel(PointerId pointer);
  UiHit hitTest(engine::Vec2 screenPx) const;
  // Where a finger would tap the button: its rectangle's centre in screen pixels; none when
  // it is not on a canvas.
  std::optional<engine::Vec2> tapPoint(const Button& button) const;
  // The pointer that holds the button down, and where a pointer last was.
  std::optional<PointerId> pointerHolding(const Button& button) const;
  std::optional<engine::Vec2> pointerPosition(PointerId pointer) const;

  // ---- Keyboard and gamepad -------------------------------------------------------------
  void keyDown(engine::Key key);
  void keyUp(engine::Key key);
  void padButtonDown(PadButton button);
  void padButtonUp(PadButton button);
  // Raw travel: sticks -1..1, triggers 0..1; the dead zone is applied here.
  void padAxis(PadAxis axis, float value);
  // The window lost focus: let go of every key, pad button and pointer (no clicks), so a
  // control is never left held.
  void releaseAll();

  // ---- Focus ----------------------------------------------------------------------------
  // The button keyboard and gamepad act on (null when none); the window may outline it.
  // Until one is chosen it is the reachable button marked focusFirst, if any.
  Button* focused() const;
  void setFocus(Button* button);
  void navigate(NavDirection direction);
  // Buttons a finger could tap: active, interactable, the top-most hit at their centre.
  std::vector<Button*> reachableButtons() const;
  bool reachable(Button* button) const;

  TiltEmulation& tilt() { return tilt_; }
  float axisValue(PadAxis axis) const;  // after the dead zone

  // System hooks: drop what refers to a scene that goes away.
  void sceneUnloading(engine::Engine&, engine::Scene&) override;

 private:
  struct Impl;
  engine::Engine& engine_;
  TiltEmulation tilt_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
