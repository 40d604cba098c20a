// Building blocks the front-end scene builders share: canvas, panels, labels, buttons with
// their press/release/click bindings and keyboard shortcuts, modal dialogs, the loading
// panel, the scene's sound manager and the frame-rate corner. Positions and sizes are in
// canvas units of the 1280x720 reference; `anchor` pins an element to a side or corner of
// its parent so the layout holds when the window is resized.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/value.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace frontend {

class SoundManager;

namespace widgets {

namespace palette {
inline constexpr engine::Color background{0.07f, 0.09f, 0.13f, 1};
inline constexpr engine::Color card{0.14f, 0.17f, 0.23f, 1};
inline constexpr engine::Color accent{0.96f, 0.62f, 0.10f, 1};    // primary actions
inline constexpr engine::Color secondary{0.22f, 0.42f, 0.72f, 1};  // other buttons
inline constexpr engine::Color danger{0.78f, 0.22f, 0.20f, 1};
inline constexpr engine::Color good{0.22f, 0.62f, 0.32f, 1};
inline constexpr engine::Color muted{0.35f, 0.37f, 0.42f, 1};
inline constexpr engine::Color shade{0, 0, 0, 0.72f};  // dialog backdrop
inline constexpr engine::Color text{0.96f, 0.96f, 0.98f, 1};
}  // namespace palette

inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kBottomLeft{0, 0};
inline constexpr engine::Vec2 kBottomRight{1, 0};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};

inline constexpr float kThumb = 96;  // the smallest button side a thumb hits reliably

// A root object with a canvas that keeps the design width, and a full-screen background.
engine::GameObject* screenCanvas(engine::Scene& scene, std::string name, engine::Color background = palette::background);

// An element whose pivot sits on `anchor` of its parent, `at` away from it.
engine::GameObject* element(engine::GameObject* parent, std::string name, engine::Vec2 at, engine::Vec2 size,
                            engine::Vec2 anchor = kCenter);
// A filled rectangle; stretch fills the parent.
engine::Image* panel(engine::GameObject* parent, std::string name, engine::Vec2 at, engine::Vec2 size,
                     engine::Color colour, engine::Vec2 anchor = kCenter, float cornerRadius = 16);
engine::Image* stretchPanel(engine::GameObject* parent, std::string name, engine::Color colour);
engine::Text* label(engine::GameObject* parent, std::string name, std::string text, engine::Vec2 at,
                    engine::Vec2 size, int fontSize = 30, engine::Vec2 anchor = kCenter);
// A button: a rounded image with a centred caption child named "Label".
engine::Button* button(engine::GameObject* parent, std::string name, std::string caption, engine::Vec2 at,
                       engine::Vec2 size, engine::Color colour = palette::secondary,
                       engine::Vec2 anchor = kCenter, int fontSize = 32);

// Bindings by operation name of the target's describe table.
void onPress(engine::Button* b, engine::Component* target, std::string_view op, engine::Value arg = {});
void onRelease(engine::Button* b, engine::Component* target, std::string_view op, engine::Value arg = {});
void onClick(engine::Button* b, engine::Component* target, std::string_view op, engine::Value arg = {});
// A handler that takes its button and applies the press effect runs on the press; the
// release handler puts the scale back.
void pressAndRelease(engine::Button* b, engine::Component* target, std::string_view pressOp,
                     std::string_view releaseOp, engine::Value arg = {});
void shortcut(engine::Button* b, engine::Key key, engine::Key altKey = engine::Key::Count);

// A hidden modal dialog: a full-screen backdrop that stops taps to what lies beneath, with
// a centred box (child 0, "Box") holding a title and a message. Returns the backdrop.
engine::GameObject* dialog(engine::GameObject* canvas, std::string name, std::string title, std::string message,
                           engine::Vec2 size = {760, 420});
engine::GameObject* dialogBox(engine::GameObject* dialog);
// The message line of a dialog made above.
engine::Text* dialogMessage(engine::GameObject* dialog);

// A hidden full-screen "Loading..." panel.
engine::GameObject* loadingPanel(engine::GameObject* canvas);

// The scene's sound manager: music on source 1, effects with the button click on source 2.
SoundManager* soundManager(engine::Scene& scene);

// The frame-rate text in the bottom-left corner of the canvas (F3 hides it).
void frameRateCorner(engine::GameObject* canvas);

}  // namespace widgets
}  // namespace frontend
