#include "scenes/mode_selection_scene.h"

#include "front-end/menu_widgets.h"
#include "front-end/mode_indicator.h"
#include "front-end/mode_selection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace scenes {

using engine::GameObject;
using engine::Key;
namespace w = frontend::widgets;
namespace palette = frontend::widgets::palette;

namespace {

// A large mode card with a caption, a line about the mode and a "SELECTED" mark.
engine::Button* modeCard(GameObject* canvas, const char* name, const char* title, const char* about, float x,
                         GameObject** mark) {
  engine::Button* card = w::button(canvas, name, "", {x, 20}, {440, 320}, palette::card);
  GameObject* o = &card->gameObject();
  w::label(o, "Title", title, {0, -40}, {400, 70}, 48, w::kTop)->bold = true;
  w::label(o, "About", about, {0, 0}, {400, 100}, 26);
  engine::Image* m = w::panel(o, "Selected", {0, 30}, {260, 56}, palette::accent, w::kBottom, 28);
  m->raycastTarget = false;
  w::label(&m->gameObject(), "Text", "SELECTED", {0, 0}, {240, 50}, 28)->bold = true;
  *mark = &m->gameObject();
  return card;
}

}  // namespace

void buildModeSelectionScene(engine::Scene& scene) {
  frontend::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "ModeSelectionCanvas");
  auto* mode = canvas->addComponent<frontend::ModeSelection>();
  mode->sound = sound;

  w::label(canvas, "Title", "Choose a mode", {0, -50}, {900, 80}, 60, w::kTop)->bold = true;

  auto* indicator = canvas->addComponent<frontend::ModeIndicator>();
  engine::Button* career = modeCard(canvas, "Career", "Career", "Fill and deliver oil,\nlevel by level.", -250,
                                    &indicator->careerMark);
  w::onClick(career, mode, "CareerMode");
  w::shortcut(career, Key::C);
  engine::Button* free = modeCard(canvas, "FreeMode", "Free Mode", "Drive the city with\nplenty of time.", 250,
                                  &indicator->freeMark);
  w::onClick(free, mode, "FreeMOde");
  w::shortcut(free, Key::F);

  engine::Button* play = w::button(canvas, "Play", "PLAY", {0, 96}, {360, 110}, palette::accent, w::kBottom, 50);
  w::onClick(play, mode, "Play");
  w::shortcut(play, Key::P);
  engine::Button* back = w::button(canvas, "Back", "Back", {30, -30}, {180, w::kThumb}, palette::muted, w::kTopLeft);
  w::onClick(back, mode, "Back");

  w::frameRateCorner(canvas);
  mode->loading = w::loadingPanel(canvas);
}

}  // namespace scenes
