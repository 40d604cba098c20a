// The widget kit every screen is built with. Each widget comes from a plain definition with
// defaults, handed to one factory:
//   ui::ButtonDef def;  def.name = "Play";  def.text = "PLAY";  ui::button(canvas, def);
// or, in one line, ui::button(canvas, {.name = "Play", .text = "PLAY", .size = {420, 140}}).
// Positions and sizes are canvas units of the 1280x720 reference. An element's `pivot`
// (its own point, fractions of its size) sits `at` from the `anchor` point of its parent's
// rectangle: anchor = pivot = top-right pins its corner there, a centre pivot centres it.
#pragma once

#include "platform/engine/source_location.h"
#include <string>
#include <string_view>

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/value.h"
#include "platform/ui/graphic.h"
#include "platform/ui/palette.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace ui {
class Button;
class Canvas;
}  // namespace ui

namespace ui {

using engine::Color;
using engine::Key;
using engine::Vec2;

inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};
inline constexpr engine::Vec2 kLeft{0, 0.5f};
inline constexpr engine::Vec2 kRight{1, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kBottomLeft{0, 0};
inline constexpr engine::Vec2 kBottomRight{1, 0};

inline constexpr float kThumb = 96;  // canvas units: the smallest button side a thumb hits reliably
inline constexpr float kRoundBySize = -1;  // a button corner radius of 0.22 of its shorter side

// A bare element: a named child with a rectangle.
struct ElementDef {
  std::string name{};
  engine::Vec2 anchor = kCenter;
  engine::Vec2 pivot = kCenter;
  engine::Vec2 at{};            // canvas units from the anchor to the pivot
  engine::Vec2 size{100, 100};  // canvas units
  bool stretch = false;  // fill the parent instead, less `inset` canvas units on every side
  float inset = 0;
};

// A filled rectangle.
struct PanelDef {
  std::string name{};
  engine::Vec2 anchor = kCenter;
  engine::Vec2 pivot = kCenter;
  engine::Vec2 at{};
  engine::Vec2 size{100, 100};
  bool stretch = false;
  float inset = 0;
  engine::Color color = palette::card;
  float cornerRadius = 0;      // canvas units
  bool raycastTarget = true;   // false: taps go through to what lies beneath
  std::string sprite{};          // a shape or picture; empty draws a plain rectangle
};

// A line (or lines) of text, centred in its rectangle unless aligned otherwise.
struct LabelDef {
  std::string name{};
  engine::Vec2 anchor = kCenter;
  engine::Vec2 pivot = kCenter;
  engine::Vec2 at{};
  engine::Vec2 size{400, 50};
  bool stretch = false;
  float inset = 0;
  std::string text{};
  int fontSize = 28;  // canvas units
  bool bold = false;
  engine::Color color = palette::text;
  ui::TextAlign alignment = ui::TextAlign::Center;
};

// A button: a rounded image taking taps, an optional caption child "Label" and optional
// keyboard keys that hold it.
struct ButtonDef {
  std::string name{};
  std::string text{};  // the caption; empty makes no "Label" child
  engine::Vec2 anchor = kCenter;
  engine::Vec2 pivot = kCenter;
  engine::Vec2 at{};
  engine::Vec2 size{240, kThumb};
  engine::Color color = palette::secondary;
  float cornerRadius = 18;  // canvas units, or kRoundBySize
  int fontSize = 32;        // canvas units
  bool bold = true;
  engine::Key key = engine::Key::Count;  // Key::Count: none
  engine::Key altKey = engine::Key::Count;
};

// A hidden modal dialog: a full-screen backdrop that stops taps to what lies beneath, with a
// box (the backdrop's child 0) holding the message (the box's child 0) and the title.
struct DialogDef {
  std::string name{};
  std::string title{};
  std::string message{};
  engine::Vec2 at{};              // of the box, from the screen's centre
  engine::Vec2 size{760, 420};    // of the box
  engine::Color shade = palette::shade;
  std::string boxName = "Box";
  engine::Color boxColor = palette::card;
  float cornerRadius = 24;
  engine::Color titleColor = palette::text;
  float titleDrop = 80;    // canvas units from the box's top edge down to the title's middle
  float messageRise = 30;  // canvas units from the box's centre up to the message's middle
};
struct Dialog {
  engine::GameObject* root = nullptr;  // the backdrop
  engine::GameObject* box = nullptr;
  ui::Text* title = nullptr;
  ui::Text* message = nullptr;
};

engine::GameObject* element(engine::GameObject* parent, const ElementDef& def);
ui::Image* panel(engine::GameObject* parent, const PanelDef& def);
ui::Text* label(engine::GameObject* parent, const LabelDef& def);
ui::Button* button(engine::GameObject* parent, const ButtonDef& def);
Dialog dialog(engine::GameObject* canvas, const DialogDef& def);

// Makes `object` the root of a UI tree drawn in `sortingOrder` (higher on top). Such a
// canvas keeps the whole 1280-unit design width on narrow windows (Canvas::keepWidth), so
// every canvas and the ads over them share the same units at every window size.
ui::Canvas* makeCanvas(engine::GameObject& object, int sortingOrder = 0);

// The common pair: `press` on pointer down and `release` on pointer up (either may be empty).
void pressAndRelease(ui::Button* b, engine::Component* target, std::string_view press,
                     std::string_view release, engine::Value pressArgument = {},
                     engine::SourceLocation where = engine::SourceLocation::current());

}  // namespace ui
