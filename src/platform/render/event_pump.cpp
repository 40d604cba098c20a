/*
 * Drains SDL's event queue once per call and translates each event into calls on the UI input
 * router or the engine. Small lookup functions map SDL codes to the engine's keys, buttons and
 * axes, and codes they don't know are dropped. Mouse and touch positions both become drawable
 * pixels before they are passed on. Controllers opened here are owned by pads_ until they are
 * unplugged or the pump is destroyed. After the queue is empty, the canvas gets the drawable size,
 * unless a side is zero.
 */
#include "platform/render/event_pump.h"

#include <SDL2/SDL.h>

#include <optional>

#include "platform/engine/engine.h"
#include "platform/render/view_math.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"

namespace render {

namespace {

using engine::Key;
using ui::PadAxis;
using ui::PadButton;

// Scancodes name physical key positions, so W, A, S and D stay in the same place on other keyboard
// layouts. Left and right Shift share one key, as do both Ctrl keys and both Enter keys.
std::optional<Key> keyOf(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_H: return Key::H;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_M: return Key::M;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_G: return Key::G;
    case SDL_SCANCODE_B: return Key::B;
    case SDL_SCANCODE_N: return Key::N;
    case SDL_SCANCODE_L: return Key::L;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return Key::Ctrl;
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_F2: return Key::F2;
    case SDL_SCANCODE_F3: return Key::F3;
    default: return std::nullopt;
  }
}

PadButton padButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::None;
  }
}

PadAxis padAxisOf(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
    default: return PadAxis::None;
  }
}

}  // namespace

// SDL's controller support must still be running here, so the pump has to go before SDL is shut
// down.
EventPump::~EventPump() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void EventPump::pump(engine::Engine& engine) {
  ui::UiInput& ui = ui::UiInput::of(engine);
  const int ww = window_.width(), wh = window_.height();
  const int dw = window_.drawableWidth(), dh = window_.drawableHeight();
  // SDL reports the mouse in window units, which differ from drawable pixels on high-density
  // displays.
  auto pixels = [&](float x, float y) { return windowToPixels(x, y, ww, wh, dw, dh); };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine.services().quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Nothing stays held while the player is away.
          ui.releaseAll();
          engine.setFocus(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine.setFocus(true);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat sends further key-down events while a key is held; dropping them leaves one
        // down per press.
        if (e.key.repeat) break;
        if (auto k = keyOf(e.key.keysym.scancode)) {
          if (e.type == SDL_KEYDOWN) ui.keyDown(*k);
          else ui.keyUp(*k);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; skip the mouse copies SDL makes of them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) ui.pointerDown(ui::kMousePointer, pixels(float(e.button.x), float(e.button.y)));
        else ui.pointerUp(ui::kMousePointer, pixels(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Moves are passed on whether or not a button is held.
        ui.pointerMove(ui::kMousePointer, pixels(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions come as fractions of the window.
        engine::Vec2 p{e.tfinger.x * float(dw), e.tfinger.y * float(dh)};
        // Each finger keeps its own pointer id from down to up, so several touches can be followed
        // at once. Positions are scaled by the drawable size: 0.5 across a 1600 pixel width is
        // 800.
        ui::PointerId id = ui::touchPointer(static_cast<std::int64_t>(e.tfinger.fingerId));
        if (e.type == SDL_FINGERDOWN) ui.pointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION) ui.pointerMove(id, p);
        else ui.pointerUp(id, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, while the removal event carries an instance id. The pad is
        // therefore stored under the instance id read from its joystick, or removal could not find
        // it. A pad that fails to open is skipped.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          if (!pads_.count(id)) pads_[id] = pad;
          else SDL_GameControllerClose(pad);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
          pads_.erase(it);
          // An unplugged pad can't send its button-up events, so held input is let go here. This
          // covers keys and pointers too, not just that pad's buttons.
          ui.releaseAll();
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (PadButton b = padButtonOf(e.cbutton.button); b != PadButton::None) {
          if (e.type == SDL_CONTROLLERBUTTONDOWN) ui.padButtonDown(b);
          else ui.padButtonUp(b);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (PadAxis a = padAxisOf(e.caxis.axis); a != PadAxis::None) {
          // SDL axis values run from -32768 to 32767, so the lowest one divides to about -1.00003
          // and is clamped to -1. No dead zone is applied here.
          float v = static_cast<float>(e.caxis.value) / 32767.0f;
          ui.padAxis(a, v < -1 ? -1 : v);
        }
        break;
      default:
        break;
    }
  }
  // Layouts during this frame's updates use the size the frame is drawn at.
  if (dw > 0 && dh > 0) ui::Canvas::setScreenSize({static_cast<float>(dw), static_cast<float>(dh)});
}

}  // namespace render
