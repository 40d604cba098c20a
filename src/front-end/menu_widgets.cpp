/*
 * Builds the parts that menu scenes have in common and hands most of them back as pointers, so the
 * caller can wire them further; nothing is remembered here between calls. The canvas has to come
 * first, because the loading panel and the frame-rate text are created under the object it
 * returns. The sound manager hangs on a scene root of its own and needs no canvas.
 */
#include "front-end/menu_widgets.h"

#include "front-end/canvas_fit.h"
#include "front-end/fps_display.h"
#include "game-state/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace frontend::widgets {

using engine::Color;
using engine::GameObject;

GameObject* screenCanvas(engine::Scene& scene, std::string name, Color background) {
  GameObject* canvas = scene.createObject(std::move(name));
  ui::makeCanvas(*canvas);
  canvas->addComponent<CanvasFit>();
  // Stretched over the whole canvas but no raycast target, so the background takes no pointer
  // events.
  ui::panel(canvas, {.name = "Background", .stretch = true, .color = background, .raycastTarget = false});
  return canvas;
}

GameObject* loadingPanel(GameObject* canvas) {
  GameObject* o = &ui::panel(canvas, {.name = "Loading", .stretch = true,
                                      .color = ui::palette::background})->gameObject();
  ui::label(o, {.name = "Text", .size = {600, 80}, .text = "Loading...", .fontSize = 48, .bold = true});
  // Hidden only once its text is in place; showing or hiding this one object later covers both.
  o->setActive(false);
  return o;
}

gamestate::SoundManager* soundManager(engine::Scene& scene) {
  GameObject* o = scene.createObject("SoundManager");
  // Music and effects get a child object and a source each, so looping applies to the music alone.
  auto* music = o->addChild("Music")->addComponent<audio::AudioSource>();
  music->loop = true;
  auto* effects = o->addChild("Effects")->addComponent<audio::AudioSource>();
  auto* sm = o->addComponent<gamestate::SoundManager>();
  sm->source1 = music;
  sm->source2 = effects;
  sm->buttonclick = audio::AudioClip::load("buttonclick");
  sm->HornSoundclip = audio::AudioClip::load("horn");
  sm->blinksound = audio::AudioClip::load("indicator");
  sm->busdoorOpen = audio::AudioClip::load("busdoor");
  // The list order sets the index: radio1 is entry 0 and radio3 is entry 2.
  for (const char* radio : {"radio1", "radio2", "radio3"}) sm->radiosounds.push_back(audio::AudioClip::load(radio));
  return sm;
}

void frameRateCorner(GameObject* canvas, engine::Vec2 at) {
  // At the top: the bottom strip belongs to the banner.
  ui::Text* t = ui::label(canvas, {.name = "FrameRate",
                                       .anchor = ui::kTopLeft,
                                       .pivot = ui::kTopLeft,
                                       .at = at,
                                       .size = {300, 26},
                                       .fontSize = 20,
                                       .color = {0.92f, 0.95f, 0.98f, 1},
                                       .alignment = ui::TextAlign::Left});
  t->outline = {0, 0, 0, 0.85f};  // readable over bright sky and concrete as over the menus
  // On the canvas, not on the text: hiding the text must not stop the display.
  canvas->addComponent<FPSDisplay>()->fpsText = t;
}

}  // namespace frontend::widgets
