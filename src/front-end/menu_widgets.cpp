#include "front-end/menu_widgets.h"


#include "front-end/canvas_fit.h"
#include "front-end/fps_display.h"
#include "game-state/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"


namespace frontend::widgets {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* screenCanvas(engine::Scene& scene, std::string name, Color background) {
  GameObject* canvas = scene.createObject(std::move(name));
  canvas->addComponent<engine::Canvas>();
  canvas->addComponent<CanvasFit>();
  engine::Image* bg = stretchPanel(canvas, "Background", background);
  bg->raycastTarget = false;
  return canvas;
}

GameObject* element(GameObject* parent, std::string name, Vec2 at, Vec2 size, Vec2 anchor) {
  GameObject* o = parent->addChild(std::move(name));
  auto* rt = o->addComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return o;
}

engine::Image* panel(GameObject* parent, std::string name, Vec2 at, Vec2 size, Color colour, Vec2 anchor,
                     float cornerRadius) {
  auto* image = element(parent, std::move(name), at, size, anchor)->addComponent<engine::Image>();
  image->color = colour;
  image->cornerRadius = cornerRadius;
  return image;
}

engine::Image* stretchPanel(GameObject* parent, std::string name, Color colour) {
  GameObject* o = parent->addChild(std::move(name));
  o->addComponent<engine::RectTransform>()->setStretch();
  auto* image = o->addComponent<engine::Image>();
  image->color = colour;
  return image;
}

engine::Text* label(GameObject* parent, std::string name, std::string text, Vec2 at, Vec2 size, int fontSize,
                    Vec2 anchor) {
  auto* t = element(parent, std::move(name), at, size, anchor)->addComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = palette::text;
  t->raycastTarget = false;
  return t;
}

engine::Button* button(GameObject* parent, std::string name, std::string caption, Vec2 at, Vec2 size,
                       Color colour, Vec2 anchor, int fontSize) {
  engine::Image* image = panel(parent, std::move(name), at, size, colour, anchor, 18);
  GameObject* o = &image->gameObject();
  auto* b = o->addComponent<engine::Button>();
  if (!caption.empty()) {
    GameObject* l = o->addChild("Label");
    l->addComponent<engine::RectTransform>()->setStretch(8);
    auto* t = l->addComponent<engine::Text>();
    t->text = std::move(caption);
    t->fontSize = fontSize;
    t->bold = true;
    t->color = palette::text;
    t->raycastTarget = false;
  }
  return b;
}

void onPress(engine::Button* b, engine::Component* target, std::string_view op, engine::Value arg) {
  b->bind(engine::ButtonEvent::Press, target, op, std::move(arg));
}
void onRelease(engine::Button* b, engine::Component* target, std::string_view op, engine::Value arg) {
  b->bind(engine::ButtonEvent::Release, target, op, std::move(arg));
}
void onClick(engine::Button* b, engine::Component* target, std::string_view op, engine::Value arg) {
  b->bind(engine::ButtonEvent::Click, target, op, std::move(arg));
}

void pressAndRelease(engine::Button* b, engine::Component* target, std::string_view pressOp,
                     std::string_view releaseOp, engine::Value arg) {
  onPress(b, target, pressOp, std::move(arg));
  onRelease(b, target, releaseOp);
}

void shortcut(engine::Button* b, engine::Key key, engine::Key altKey) {
  auto* k = b->gameObject().addComponent<engine::KeyShortcut>();
  k->key = key;
  k->altKey = altKey;
}

GameObject* dialog(GameObject* canvas, std::string name, std::string title, std::string message, Vec2 size) {
  engine::Image* backdrop = stretchPanel(canvas, std::move(name), palette::shade);
  GameObject* d = &backdrop->gameObject();
  engine::Image* box = panel(d, "Box", {0, 0}, size, palette::card, kCenter, 24);
  GameObject* b = &box->gameObject();
  label(b, "Title", std::move(title), {0, -50}, {size.x - 60, 60}, 40, kTop)->bold = true;
  label(b, "Message", std::move(message), {0, 30}, {size.x - 60, 120}, 28, kCenter);
  d->setActive(false);
  return d;
}

GameObject* dialogBox(GameObject* d) { return d->child(0); }

engine::Text* dialogMessage(GameObject* d) { return dialogBox(d)->findChild("Message")->getComponent<engine::Text>(); }

GameObject* loadingPanel(GameObject* canvas) {
  engine::Image* shade = stretchPanel(canvas, "Loading", palette::background);
  GameObject* o = &shade->gameObject();
  label(o, "Text", "Loading...", {0, 0}, {600, 80}, 48)->bold = true;
  o->setActive(false);
  return o;
}

SoundManager* soundManager(engine::Scene& scene) {
  GameObject* o = scene.createObject("SoundManager");
  auto* music = o->addChild("Music")->addComponent<audio::AudioSource>();
  music->loop = true;
  auto* effects = o->addChild("Effects")->addComponent<audio::AudioSource>();
  auto* sm = o->addComponent<SoundManager>();
  sm->source1 = music;
  sm->source2 = effects;
  sm->buttonclick = audio::AudioClip::load("buttonclick");
  sm->HornSoundclip = audio::AudioClip::load("horn");
  sm->blinksound = audio::AudioClip::load("indicator");
  sm->busdoorOpen = audio::AudioClip::load("busdoor");
  for (const char* radio : {"radio1", "radio2", "radio3"}) sm->radiosounds.push_back(audio::AudioClip::load(radio));
  return sm;
}

void frameRateCorner(GameObject* canvas) {
  engine::Text* t = label(canvas, "FrameRate", "", {16, 6}, {300, 28}, 20, kBottomLeft);
  t->alignment = engine::TextAlign::Left;
  t->color = {0.75f, 0.8f, 0.85f, 0.9f};
  // On the canvas, not on the text: hiding the text must not stop the display.
  canvas->addComponent<FPSDisplay>()->fpsText = t;
}

}  // namespace frontend::widgets
