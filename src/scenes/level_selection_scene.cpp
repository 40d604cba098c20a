#include "scenes/level_selection_scene.h"

#include <string>

#include "front-end/level_selection_script.h"
#include "front-end/menu_widgets.h"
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
using engine::Vec2;
using frontend::LevelSelectionScript;
namespace w = frontend::widgets;
namespace palette = ui::palette;

namespace {

constexpr int kColumns = 5;
constexpr Vec2 kCell{200, 140};     // canvas units
// Less the cell size, this leaves a gap of 30 units both ways (230 - 200 and 170 - 140).
constexpr Vec2 kSpacing{230, 170};  // centre to centre

// Levels count from 1 and fill the grid left to right, then downwards. Level 8 gives i = 7, column
// 2, row 1, so its centre is (0, -20); level 1 lands at (-460, 150) and level 15 at (460, -190).
Vec2 cellCentre(int level) {
  const int i = level - 1;
  const int col = i % kColumns;
  const int row = i / kColumns;
  // Taking away half of the last column index centres the columns on x = 0. The division is by
  // 2.0f, so an even column count would keep its half step.
  return {(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kSpacing.x, 150 - static_cast<float>(row) * kSpacing.y};
}

void levelButton(GameObject* grid, LevelSelectionScript* screen, int level) {
  ui::Button* b = ui::button(grid, {.name = "Level" + std::to_string(level), .text = std::to_string(level),
                                        .at = cellCentre(level), .size = kCell, .fontSize = 64});
  ui::pressAndRelease(b, screen, "ButtonPressed", "ButtonReleased");
  b->bind(ui::ButtonEvent::Click, screen, "LevelSelect", level);
  // Keyboard and gamepad start on the furthest open level: a locked one lies under its overlay.
  b->focusFirst = true;
}

// The overlay of a locked level: it covers the level's button (a tap on it explains the
// lock) and carries the button that opens the level by a rewarded video, low enough to
// leave the overlay's centre, where a finger or the keyboard focus takes it, to the overlay.
void lockOverlay(GameObject* locks, LevelSelectionScript* screen, int level) {
  ui::Button* overlay = ui::button(locks, {.name = "Lock" + std::to_string(level), .at = cellCentre(level),
                                               .size = kCell, .color = {0.17f, 0.19f, 0.25f, 0.97f}});
  overlay->bind(ui::ButtonEvent::Click, screen, "LockClicked");
  GameObject* o = &overlay->gameObject();
  ui::label(o, {.name = "Locked", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -12}, .size = {196, 36},
                .text = "Level " + std::to_string(level) + " locked", .fontSize = 22, .bold = true});
  ui::Button* video = ui::button(o, {.name = "WatchVideo", .text = "Watch ad", .anchor = ui::kBottom,
                                         .pivot = ui::kBottom, .at = {0, 6}, .size = {184, 60},
                                         .color = palette::good, .fontSize = 26});
  ui::pressAndRelease(video, screen, "ButtonPressed", "ButtonReleased");
  video->bind(ui::ButtonEvent::Click, screen, "WatchVideoToUnlock", level);
}

}  // namespace

void buildLevelSelectionScene(engine::Scene& scene) {
  gamestate::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "LevelSelectionCanvas");
  auto* screen = canvas->addComponent<LevelSelectionScript>();
  screen->sound = sound;

  ui::label(canvas, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -40}, .size = {900, 70},
                     .text = "Select a level", .fontSize = 54, .bold = true});

  GameObject* grid = ui::element(canvas, {.name = "Levels", .stretch = true});
  for (int level = 1; level <= kLevelCount; ++level) levelButton(grid, screen, level);

  // Drawn after the buttons, so each overlay lies on top of its level.
  GameObject* locks = ui::element(canvas, {.name = "levelsLock", .stretch = true});
  for (int level = 1; level <= kLevelCount; ++level) lockOverlay(locks, screen, level);
  screen->levelsLock = locks;

  // Over the title while it shows: the only strip that no tile, button or ad lies in.
  GameObject* warning = &ui::panel(canvas, {.name = "VideoWarning", .anchor = ui::kTop, .pivot = ui::kTop,
                                            .at = {0, -40}, .size = {800, 70}, .color = palette::card,
                                            .cornerRadius = 12, .raycastTarget = false})
                             ->gameObject();
  ui::label(warning, {.name = "Text", .size = {780, 60}, .text = "No video is ready right now. Please try again later.",
                      .fontSize = 28, .color = palette::accent});
  screen->videoWarningText = warning;
  screen->videoWarningText->setActive(false);

  ui::Button* back = ui::button(canvas, {.name = "Back", .text = "Back", .anchor = ui::kTopLeft,
                                             .pivot = ui::kTopLeft, .at = {30, -30}, .size = {180, ui::kThumb},
                                             .color = palette::muted});
  ui::pressAndRelease(back, screen, "BackClicked", "ButtonReleased");

  ui::Dialog lock = ui::dialog(canvas, {.name = "LockDialog", .title = "Level locked",
                                        .message = "Finish the level before it,\nor watch a video to open it now."});
  ui::Button* ok = ui::button(lock.box, {.name = "Ok", .text = "OK", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                             .at = {0, 50}, .color = palette::accent, .key = Key::Enter});
  ui::pressAndRelease(ok, screen, "LockDialogeOkBtn", "ButtonReleased");
  screen->lockDialog = lock.root;

  w::frameRateCorner(canvas);
  ui::SaveNotice::addTo(canvas);
  screen->loading = w::loadingPanel(canvas);
  addStoredChoices(scene);
}

}  // namespace scenes
