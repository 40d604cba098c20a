// The window's event pump, run once before each frame: quit, window focus, size, and
// keyboard, mouse, touch and gamepad events handed to the UI input router (which feeds
// the engine's Input and presses the back key on Escape and the pad's back buttons).
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <map>

namespace engine {
class Engine;
}  // namespace engine

namespace render {

class Window;

class EventPump {
 public:
  explicit EventPump(Window& window) : window_(window) {}
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Handles every waiting event; window close asks the engine's services to quit.
  void pump(engine::Engine& engine);

 private:
  Window& window_;
  std::map<int, void*> pads_;  // open game controllers by joystick instance id
};

}  // namespace render
