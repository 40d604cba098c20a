// The gamepad's share of the on-screen driving controls, the same in every scene that has
// them: triggers for the pedals, the left stick for steering, face and shoulder buttons for
// the rest.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace ui {

enum class PadControl { Accelerate, Brake, Handbrake, Left, Right, Horn, Camera, Map, Pause };

// Completes the KeyShortcut on the button's object (adding one when there is none) so the
// gamepad holds that button as a finger would.
void bindGamepad(engine::GameObject& button, PadControl control);

}  // namespace ui
