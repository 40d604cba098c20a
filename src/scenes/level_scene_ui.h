// Small builders for the level scene's canvas: boxes, panels, labels, buttons with their
// keyboard keys, and the dialog frame every level dialog shares.
#pragma once

#include <string>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace scenes::levelui {

struct Palette {
  static constexpr engine::Color panel{0.07f, 0.09f, 0.13f, 0.82f};
  static constexpr engine::Color pad{0.1f, 0.12f, 0.16f, 0.6f};
  static constexpr engine::Color accent{0.96f, 0.62f, 0.1f, 1};
  static constexpr engine::Color go{0.16f, 0.62f, 0.3f, 0.9f};
  static constexpr engine::Color stop{0.74f, 0.18f, 0.14f, 0.9f};
  static constexpr engine::Color neutral{0.25f, 0.32f, 0.42f, 0.9f};
  static constexpr engine::Color lit{1.0f, 0.78f, 0.15f, 0.95f};
};

// An element anchored at `anchor` (fractions of the parent), `at` canvas units from it.
engine::GameObject* box(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 at, engine::Vec2 size);
engine::Image* panel(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                     engine::Vec2 size, engine::Color color, float cornerRadius = 12);
engine::Text* label(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    engine::Vec2 size, const std::string& text, int fontSize = 28, bool bold = false);
// A rounded button with a caption, held by `key` (and `alt`) on the keyboard.
engine::Button* button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                       engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size, engine::Color color,
                       engine::Key key = engine::Key::Count, engine::Key alt = engine::Key::Count, int fontSize = 26);

// A dialog: a full-screen shade with a centred panel (child 0) whose child 0 is its message
// text, and its title. Hidden until a component shows it.
struct Dialog {
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Text* message = nullptr;
};
Dialog dialog(engine::GameObject* canvas, const std::string& name, const std::string& title,
              const std::string& message, engine::Vec2 size = {640, 360}, engine::Vec2 at = {});

}  // namespace scenes::levelui
