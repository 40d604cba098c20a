// Keyboard and gamepad on the level's dialogs: the focus starts on the dialog's main button,
// outlined from the start, and the first arrow towards the dialog's middle moves to another
// button of the same dialog (it used to jump to the pause button). On the rate-us question,
// which has no Enter key of its own, Enter presses the focused "not now".
#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "scene_world.h"

namespace {

using engine::GameObject;

class LevelDialogFocus : public scenetest::SceneWorld {};

bool inside(const GameObject* o, const GameObject* box) {
  for (; o; o = o->parent())
    if (o == box) return true;
  return false;
}

struct Start {
  const char* dialog;
  const char* button;
};
const Start kStarts[] = {
    {"Objective Dialog", "OK"},           {"Pause Dialog", "Resume"},       {"Control Dialog", "Buttons"},
    {"Fuel Dialog", "Watch Video"},       {"Level Complete Dialog", "Next"}, {"Level Fail Dialog", "Restart"},
    {"Time Up Dialog", "Restart"},        {"Rate Us Dialog", "Not Now"},
};

TEST_F(LevelDialogFocus, StartsOnTheMainButtonAndMovesWithinTheDialog) {
  load("Level");
  GameObject* dialogs = engine.activeScene()->find("Dialog Canvas");
  ASSERT_NE(dialogs, nullptr);
  ui::UiInput& input = ui::UiInput::of(engine);
  for (const auto& d : dialogs->children()) d->setActive(false);
  for (const Start& s : kStarts) {
    SCOPED_TRACE(s.dialog);
    GameObject* dialog = dialogs->findChild(s.dialog);
    ASSERT_NE(dialog, nullptr);
    GameObject* box = dialog->findChild("Panel");
    ASSERT_NE(box, nullptr);
    GameObject* main = box->findChild(s.button);
    ASSERT_NE(main, nullptr);
    int buttons = 0;
    for (const auto& child : box->children()) buttons += child->getComponent<ui::Button>() != nullptr;
    dialog->setActive(true);
    input.setFocus(nullptr);
    frames(1);
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(&input.focused()->gameObject(), main) << "focus on " << input.focused()->gameObject().name();
    if (buttons > 1) {
      const float towardsMiddle = box->getComponent<ui::RectTransform>()->canvasRect().center().x -
                                  main->getComponent<ui::RectTransform>()->canvasRect().center().x;
      input.navigate(towardsMiddle < 0 ? ui::NavDirection::Left : ui::NavDirection::Right);
      ASSERT_NE(input.focused(), nullptr);
      EXPECT_NE(&input.focused()->gameObject(), main);
      EXPECT_TRUE(inside(&input.focused()->gameObject(), box))
          << "the arrow went to " << input.focused()->gameObject().name();
    }
    dialog->setActive(false);
  }
}

TEST_F(LevelDialogFocus, EnterAnswersTheRateUsQuestionNotNow) {
  load("Level");
  GameObject* rate = engine.activeScene()->find("Dialog Canvas")->findChild("Rate Us Dialog");
  ASSERT_NE(rate, nullptr);
  rate->setActive(true);
  frames(1);
  ui::UiInput& input = ui::UiInput::of(engine);
  input.keyDown(engine::Key::Enter);
  frames(1);
  input.keyUp(engine::Key::Enter);
  frames(1);
  EXPECT_FALSE(rate->activeSelf());
  EXPECT_TRUE(static_cast<engine::TestServices&>(engine.services()).openedUrls.empty());
}

}  // namespace
