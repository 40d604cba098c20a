// One operation name with two forms (plain and with an index): each caller reaches the form
// its argument fits, whichever form the describe table lists first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/unknown_name.h"
#include "platform/ui/button.h"
#include "platform/ui/widgets.h"

namespace {

// Records which form of the operation ran, and with what index, so a test can compare the whole
// sequence of calls.
class TwoForms : public engine::Component {
  HW_COMPONENT(TwoForms)
 public:
  std::vector<std::string> calls;
  void showIndexed(int i) { calls.push_back("indexed:" + std::to_string(i)); }
  void showPlain() { calls.push_back("plain"); }
};

void TwoForms::describe(engine::Describer<TwoForms>& d) {
  // The indexed form is listed first on purpose: a lookup that took the first entry with a
  // matching name would send the plain callers to it, and the test would show that.
  d.operation("Show", &TwoForms::showIndexed).operation("Show", &TwoForms::showPlain);
}
HW_REGISTER(TwoForms)

TEST(BindingTest, EachCallerReachesTheFormItsArgumentFits) {
  engine::Engine engine;
  engine.newEmptyScene();
  auto* forms = engine.createObject("Forms")->addComponent<TwoForms>();
  auto* plain = engine.createObject("Plain")->addComponent<ui::Button>();
  auto* indexed = engine.createObject("Indexed")->addComponent<ui::Button>();
  plain->bind(ui::ButtonEvent::Click, forms, "Show");
  indexed->bind(ui::ButtonEvent::Click, forms, "Show", 1);
  engine.step(1.0f / 60);

  plain->click();
  indexed->click();
  // This call is expected to reach the plain form although a float follows the name; a float does
  // not select the form that takes an int.
  forms->invoke("Show", 0.0f);
  // The calls are compared after one more step, so work that invoke leaves to the frame is counted
  // as well.
  engine.step(1.0f / 60);

  EXPECT_EQ(forms->calls, (std::vector<std::string>{"plain", "indexed:1", "plain"}));
}

// A misspelt operation in a binding stops the scene's build at the binding's line under test
// and in scenarios; the game loads the scene with one error line and the button unbound.
int gMisspeltLine = 0;
// Makes one good binding before the bad one, so that the logging run below can show that the good
// one survives.
void buildMisspelt(engine::Scene& scene) {
  auto* forms = scene.createObject("Forms")->addComponent<TwoForms>();
  auto* b = scene.createObject("Button")->addComponent<ui::Button>();
  b->bind(ui::ButtonEvent::Click, forms, "Show");
  // The offset counts to the very next line, so the misspelt bind must stay directly below this
  // assignment.
  gMisspeltLine = __LINE__ + 1;
  b->bind(ui::ButtonEvent::Click, forms, "Shwo");
}

// Builds the same scene twice: first with unknown names failing, where the exception carries file,
// line and operation, then with them logged, where the build goes through.
TEST(BindingTest, MisspeltOperationFailsTheSceneBuildAtTheBindingLine) {
  engine::Log::setEcho(false);
  // The error list is compared as a whole further down, so entries left by earlier tests have to
  // go first.
  engine::Log::clear();
  engine::Engine engine;
  engine.buildList().add(0, "Misspelt", buildMisspelt);
  try {
    engine.loadSceneNow(0);
    ADD_FAILURE() << "the scene was built";
  } catch (const engine::UnknownName& e) {
    EXPECT_EQ(std::string(e.what()), "tests/platform/ui/binding_test.cpp:" + std::to_string(gMisspeltLine) +
                                         ": binding: TwoForms has no operation 'Shwo'");
  }

  // This mode is global. It goes back to Fail before the checks, so that an ASSERT that returns
  // early cannot leave later tests in Log mode.
  engine::setUnknownNames(engine::UnknownNames::Log);
  engine.loadSceneNow(0);
  engine.step(1.0f / 60);
  engine::setUnknownNames(engine::UnknownNames::Fail);
  std::vector<std::string> errors;
  for (const auto& l : engine::Log::lines())
    if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
  // Exactly one error is expected over both loads, so the load that threw must not have logged one
  // too.
  EXPECT_EQ(errors, (std::vector<std::string>{"tests/platform/ui/binding_test.cpp:" + std::to_string(gMisspeltLine) +
                                              ": binding: TwoForms has no operation 'Shwo'"}));
  auto* button = engine.findObjectOfType<ui::Button>(true);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->onClick.size(), 1u) << "the good binding stays, the bad one is dropped";
  engine::Log::clear();
}

// Helpers that bind for their caller name the caller's line.
TEST(BindingTest, PressAndReleaseNamesItsCallersLine) {
  engine::Engine engine;
  engine.newEmptyScene();
  auto* forms = engine.createObject("Forms")->addComponent<TwoForms>();
  auto* b = engine.createObject("Button")->addComponent<ui::Button>();
  // The offset counts to the pressAndRelease call two lines down; keep that distance when editing.
  // "Show" exists, so the error is about "Hide", and it must name this call's line rather than one
  // inside the helper.
  const int line = __LINE__ + 2;
  try {
    ui::pressAndRelease(b, forms, "Show", "Hide");
    ADD_FAILURE() << "bound";
  } catch (const engine::UnknownName& e) {
    EXPECT_EQ(std::string(e.what()),
              "tests/platform/ui/binding_test.cpp:" + std::to_string(line) + ": binding: TwoForms has no operation 'Hide'");
  }
}

}  // namespace
