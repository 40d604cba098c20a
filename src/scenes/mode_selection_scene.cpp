/*
 * Builds the mode selection screen: two large cards, a Play button and Back, all bound by name to
 * one ModeSelection component on the canvas. A card's click only chooses the mode, and Play is the
 * separate step that goes on with it. A ModeIndicator on the same canvas receives each card's
 * "SELECTED" mark, so showing the choice is kept apart from making it. The loading panel is added
 * after the controls and handed to ModeSelection.
 */
#include "scenes/mode_selection_scene.h"

#include "front-end/menu_widgets.h"
#include "front-end/mode_indicator.h"
#include "front-end/mode_selection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/save_notice.h"
#include "platform/ui/widgets.h"
#include "scenes/stored_choices.h"

namespace scenes {

using engine::GameObject;
using engine::Key;
namespace w = frontend::widgets;
namespace palette = ui::palette;

namespace {

// A large mode card with a caption, a line about the mode and a "SELECTED" mark.
ui::Button* modeCard(GameObject* canvas, const char* name, const char* title, const char* about, float x, Key key,
                         GameObject** mark) {
  // Cards are 440 wide and placed at -250 and 250, so they run from -470 to -30 and from 30 to 470
  // with 60 units between them.
  ui::Button* card = ui::button(canvas, {.name = name, .at = {x, 20}, .size = {440, 320}, .color = palette::card,
                                             .key = key});
  GameObject* o = &card->gameObject();
  ui::label(o, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -40}, .size = {400, 70},
                .text = title, .fontSize = 48, .bold = true});
  ui::label(o, {.name = "About", .size = {400, 100}, .text = about, .fontSize = 26});
  // The mark ignores raycasts so that a tap on it still reaches the card. It is left active here;
  // its object goes out through `mark` for the indicator to handle.
  ui::Image* m = ui::panel(o, {.name = "Selected", .anchor = ui::kBottom, .pivot = ui::kBottom, .at = {0, 30},
                                   .size = {260, 56}, .color = palette::accent, .cornerRadius = 28,
                                   .raycastTarget = false});
  ui::label(&m->gameObject(), {.name = "Text", .size = {240, 50}, .text = "SELECTED", .fontSize = 28, .bold = true});
  *mark = &m->gameObject();
  return card;
}

}  // namespace

void buildModeSelectionScene(engine::Scene& scene) {
  gamestate::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "ModeSelectionCanvas");
  auto* mode = canvas->addComponent<frontend::ModeSelection>();
  mode->sound = sound;

  ui::label(canvas, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -50}, .size = {900, 80},
                     .text = "Choose a mode", .fontSize = 60, .bold = true});

  // Made before the cards because modeCard writes the marks directly into its fields.
  auto* indicator = canvas->addComponent<frontend::ModeIndicator>();
  ui::Button* career = modeCard(canvas, "Career", "Career", "Fill and deliver oil,\nlevel by level.", -250, Key::C,
                                    &indicator->careerMark);
  career->bind(ui::ButtonEvent::Click, mode, "CareerMode");
  ui::Button* free = modeCard(canvas, "FreeMode", "Free Mode", "Drive the city with\nplenty of time.", 250, Key::F,
                                  &indicator->freeMark);
  // The operation name must be spelt exactly as ModeSelection registers it, odd capitals included.
  free->bind(ui::ButtonEvent::Click, mode, "FreeMOde");

  // Its lower edge at 96 keeps it above the 80 unit strip of the bottom banner.
  ui::Button* play = ui::button(canvas, {.name = "Play", .text = "PLAY", .anchor = ui::kBottom,
                                             .pivot = ui::kBottom,
                                             .at = {0, 96}, .size = {360, 110}, .color = palette::accent,
                                             .fontSize = 50, .key = Key::P});
  play->bind(ui::ButtonEvent::Click, mode, "Play");
  play->focusFirst = true;  // keyboard and gamepad start here
  ui::Button* back = ui::button(canvas, {.name = "Back", .text = "Back", .anchor = ui::kTopLeft,
                                             .pivot = ui::kTopLeft, .at = {30, -30}, .size = {180, ui::kThumb},
                                             .color = palette::muted});
  back->bind(ui::ButtonEvent::Click, mode, "Back");

  w::frameRateCorner(canvas);
  ui::SaveNotice::addTo(canvas);
  // Added after the cards and buttons so that it lies over them when shown.
  mode->loading = w::loadingPanel(canvas);
  addStoredChoices(scene);
}

}  // namespace scenes
