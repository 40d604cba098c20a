/*
 * Builds canvas elements in layers: each panel, label and button starts as a plain rectangle child
 * and gets its graphic on top. The dialog combines these pieces under a full-screen root and
 * returns pointers to the parts callers fill in or show. Nothing is kept between calls; the
 * objects hang under the parent passed in.
 */
#include "scenes/level_scene_ui.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"

namespace scenes::levelui {

using engine::GameObject;
using engine::Vec2;

GameObject* box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
  return engine::addRectChild(parent, name, anchor, at, size);
}

engine::Image* panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size,
                     engine::Color color, float cornerRadius) {
  auto* img = box(parent, name, anchor, at, size)->addComponent<engine::Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  img->raycastTarget = false;
  return img;
}

engine::Text* label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size,
                    const std::string& text, int fontSize, bool bold) {
  auto* t = box(parent, name, anchor, at, size)->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bold = bold;
  // Keeps a caption from taking the touch meant for the button beneath it.
  t->raycastTarget = false;
  return t;
}

engine::Button* button(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                       Vec2 at, Vec2 size, engine::Color color, engine::Key key, engine::Key alt, int fontSize) {
  GameObject* o = box(parent, name, anchor, at, size);
  auto* img = o->addComponent<engine::Image>();
  img->color = color;
  // Scaled by the shorter side, so a 200 by 100 button gets a radius of 22.
  img->cornerRadius = std::min(size.x, size.y) * 0.22f;
  if (!caption.empty()) label(o, "Label", {0.5f, 0.5f}, {}, size, caption, fontSize, true);
  auto* b = o->addComponent<engine::Button>();
  // Key::Count stands for no key; `alt` is then ignored too, even if given.
  if (key != engine::Key::Count) {
    auto* k = o->addComponent<engine::KeyShortcut>();
    k->key = key;
    k->altKey = alt;
  }
  return b;
}

Dialog dialog(GameObject* canvas, const std::string& name, const std::string& title, const std::string& message,
              Vec2 size, Vec2 at) {
  Dialog d;
  d.root = canvas->addChild(name);
  auto* rt = d.root->addComponent<engine::RectTransform>();
  rt->setStretch();
  auto* shade = d.root->addComponent<engine::Image>();
  shade->color = {0, 0, 0, 0.35f};  // also keeps touches from reaching the HUD below
  d.panel = &panel(d.root, "Panel", {0.5f, 0.5f}, at, size, Palette::panel, 22)->gameObject();
  // Made before the title so that it is the panel's child 0. The default 640 by 360 dialog gives
  // it 580 by 144.
  d.message = label(d.panel, "Message", {0.5f, 0.5f}, {0, 10}, {size.x - 60, size.y * 0.4f}, message, 28);
  label(d.panel, "Title", {0.5f, 1}, {0, -44}, {size.x - 40, 60}, title, 40, true)->color = Palette::accent;
  d.root->setActive(false);
  return d;
}

}  // namespace scenes::levelui
