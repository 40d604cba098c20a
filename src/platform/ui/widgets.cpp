/*
 * Builds UI objects from plain definitions. The element, panel, label and button factories go
 * through place(), which adds the child and its rectangle; the last three then put their graphic
 * on that object and copy the remaining fields over. button() reuses label() for its caption, and
 * dialog() is assembled from panel() and label(). makeCanvas() prepares the root object that
 * serves them as parent.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"

namespace ui {

using engine::GameObject;

namespace {

// The placement fields every definition shares.
template <class Def>
engine::GameObject* place(engine::GameObject* parent, const Def& def) {
  engine::GameObject* o = parent->addChild(def.name);
  auto* rt = o->addComponent<ui::RectTransform>();
  // The test is made at compile time, so ButtonDef, which has neither stretch nor inset, still
  // compiles. A stretched element returns early: its anchor, pivot, at and size are ignored.
  if constexpr (requires { def.stretch; }) {
    if (def.stretch) {
      rt->setStretch(def.inset);
      return o;
    }
  }
  rt->anchorMin = rt->anchorMax = def.anchor;
  rt->pivot = def.pivot;
  rt->anchoredPosition = def.at;
  rt->sizeDelta = def.size;
  return o;
}

}  // namespace

engine::GameObject* element(engine::GameObject* parent, const ElementDef& def) { return place(parent, def); }

ui::Image* panel(engine::GameObject* parent, const PanelDef& def) {
  auto* image = place(parent, def)->addComponent<ui::Image>();
  image->color = def.color;
  image->cornerRadius = def.cornerRadius;
  image->raycastTarget = def.raycastTarget;
  image->sprite = def.sprite;
  return image;
}

ui::Text* label(engine::GameObject* parent, const LabelDef& def) {
  auto* t = place(parent, def)->addComponent<ui::Text>();
  t->text = def.text;
  t->fontSize = def.fontSize;
  t->bold = def.bold;
  t->color = def.color;
  t->alignment = def.alignment;
  t->raycastTarget = false;  // a caption never takes the tap from what it labels
  return t;
}

ui::Button* button(engine::GameObject* parent, const ButtonDef& def) {
  engine::GameObject* o = place(parent, def);
  auto* image = o->addComponent<ui::Image>();
  image->color = def.color;
  // The exact comparison works because the constant -1 is passed on unchanged. With the default
  // size {240, 96} it gives 96 * 0.22 = 21.12 units.
  image->cornerRadius = def.cornerRadius == kRoundBySize ? std::min(def.size.x, def.size.y) * 0.22f : def.cornerRadius;
  auto* b = o->addComponent<ui::Button>();
  if (!def.text.empty())
    label(o, {.name = "Label", .stretch = true, .inset = 8, .text = def.text, .fontSize = def.fontSize,
              .bold = def.bold});
  // altKey counts only beside a key: with key left at Count no shortcut is added.
  if (def.key != engine::Key::Count) {
    auto* k = o->addComponent<ui::KeyShortcut>();
    k->key = def.key;
    k->altKey = def.altKey;
  }
  return b;
}

Dialog dialog(engine::GameObject* canvas, const DialogDef& def) {
  Dialog d;
  d.root = &panel(canvas, {.name = def.name, .stretch = true, .color = def.shade})->gameObject();
  d.box = &panel(d.root, {.name = def.boxName, .at = def.at, .size = def.size, .color = def.boxColor,
                          .cornerRadius = def.cornerRadius})
               ->gameObject();
  const float width = def.size.x - 60;
  // Made before the title so that it becomes the box's child 0.
  d.message = label(d.box, {.name = "Message", .at = {0, def.messageRise}, .size = {width, 120}, .text = def.message});
  // y grows upward, so the drop is negated. In the default 420-high box the title spans 100 to 160
  // above the centre and the message -30 to 90, so the two do not overlap.
  d.title = label(d.box, {.name = "Title", .anchor = kTop, .at = {0, -def.titleDrop}, .size = {width, 60},
                          .text = def.title, .fontSize = 40, .bold = true, .color = def.titleColor});
  d.root->setActive(false);
  return d;
}

ui::Canvas* makeCanvas(engine::GameObject& object, int sortingOrder) {
  auto* canvas = object.addComponent<ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->keepWidth = true;
  object.addComponent<ui::RectTransform>()->setStretch();
  return canvas;
}

void pressAndRelease(ui::Button* b, engine::Component* target, std::string_view press, std::string_view release,
                     engine::Value pressArgument, engine::SourceLocation where) {
  // The argument travels with press only; release is bound with an empty value.
  if (!press.empty()) b->bind(ui::ButtonEvent::Press, target, press, std::move(pressArgument), where);
  if (!release.empty()) b->bind(ui::ButtonEvent::Release, target, release, {}, where);
}

}  // namespace ui
