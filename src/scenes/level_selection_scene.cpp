#include "scenes/level_selection_scene.h"

#include <string>

#include "front-end/level_selection_script.h"
#include "front-end/menu_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace scenes {

using engine::GameObject;
using engine::Key;
using engine::Vec2;
using frontend::LevelSelectionScript;
namespace w = frontend::widgets;
namespace palette = frontend::widgets::palette;

namespace {

constexpr int kColumns = 5;
constexpr Vec2 kCell{200, 140};     // canvas units
constexpr Vec2 kSpacing{230, 170};  // centre to centre

Vec2 cellCentre(int level) {
  const int i = level - 1;
  const int col = i % kColumns;
  const int row = i / kColumns;
  return {(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kSpacing.x, 150 - static_cast<float>(row) * kSpacing.y};
}

void levelButton(GameObject* grid, LevelSelectionScript* screen, int level) {
  engine::Button* b = w::button(grid, "Level" + std::to_string(level), std::to_string(level), cellCentre(level), kCell,
                                palette::secondary, w::kCenter, 64);
  w::onPress(b, screen, "ButtonPressed");
  w::onRelease(b, screen, "ButtonReleased");
  w::onClick(b, screen, "LevelSelect", level);
}

// The overlay of a locked level: it covers the level's button (a tap on it explains the
// lock) and carries the button that opens the level by a rewarded video.
void lockOverlay(GameObject* locks, LevelSelectionScript* screen, int level) {
  engine::Button* overlay = w::button(locks, "Lock" + std::to_string(level), "", cellCentre(level), kCell,
                                      {0.17f, 0.19f, 0.25f, 0.97f});
  w::onClick(overlay, screen, "LockClicked");
  GameObject* o = &overlay->gameObject();
  w::label(o, "Locked", "Level " + std::to_string(level) + " locked", {0, -12}, {196, 36}, 22, w::kTop)->bold = true;
  engine::Button* video = w::button(o, "WatchVideo", "Watch ad", {0, 6}, {184, 72}, palette::good, w::kBottom, 26);
  w::onPress(video, screen, "ButtonPressed");
  w::onRelease(video, screen, "ButtonReleased");
  w::onClick(video, screen, "WatchVideoToUnlock", level);
}

}  // namespace

void buildLevelSelectionScene(engine::Scene& scene) {
  frontend::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "LevelSelectionCanvas");
  auto* screen = canvas->addComponent<LevelSelectionScript>();
  screen->sound = sound;

  w::label(canvas, "Title", "Select a level", {0, -40}, {900, 70}, 54, w::kTop)->bold = true;

  GameObject* grid = canvas->addChild("Levels");
  grid->addComponent<engine::RectTransform>()->setStretch();
  for (int level = 1; level <= kLevelCount; ++level) levelButton(grid, screen, level);

  // Drawn after the buttons, so each overlay lies on top of its level.
  GameObject* locks = canvas->addChild("levelsLock");
  locks->addComponent<engine::RectTransform>()->setStretch();
  for (int level = 1; level <= kLevelCount; ++level) lockOverlay(locks, screen, level);
  screen->levelsLock = locks;

  engine::Text* warning =
      w::label(canvas, "VideoWarning", "No video is ready right now. Please try again later.", {0, 36}, {1000, 50}, 30,
               w::kBottom);
  warning->color = palette::accent;
  screen->videoWarningText = &warning->gameObject();
  screen->videoWarningText->setActive(false);

  engine::Button* back = w::button(canvas, "Back", "Back", {30, -30}, {180, w::kThumb}, palette::muted, w::kTopLeft);
  w::pressAndRelease(back, screen, "BackClicked", "ButtonReleased");

  GameObject* lock = w::dialog(canvas, "LockDialog", "Level locked",
                               "Finish the level before it,\nor watch a video to open it now.");
  engine::Button* ok = w::button(w::dialogBox(lock), "Ok", "OK", {0, 50}, {240, w::kThumb}, palette::accent, w::kBottom);
  w::pressAndRelease(ok, screen, "LockDialogeOkBtn", "ButtonReleased");
  w::shortcut(ok, Key::Enter);
  screen->lockDialog = lock;

  w::frameRateCorner(canvas);
  screen->loading = w::loadingPanel(canvas);
}

}  // namespace scenes
