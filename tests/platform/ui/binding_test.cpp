// One operation name with two forms (plain and with an index): each caller reaches the form
// its argument fits, whichever form the describe table lists first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace {

class TwoForms : public engine::Component {
  HW_COMPONENT(TwoForms)
 public:
  std::vector<std::string> calls;
  void showIndexed(int i) { calls.push_back("indexed:" + std::to_string(i)); }
  void showPlain() { calls.push_back("plain"); }
};

void TwoForms::describe(engine::Describer<TwoForms>& d) {
  d.operation("Show", &TwoForms::showIndexed).operation("Show", &TwoForms::showPlain);
}
HW_REGISTER(TwoForms)

TEST(BindingTest, EachCallerReachesTheFormItsArgumentFits) {
  engine::Engine engine;
  engine.newEmptyScene();
  auto* forms = engine.createObject("Forms")->addComponent<TwoForms>();
  auto* plain = engine.createObject("Plain")->addComponent<engine::Button>();
  auto* indexed = engine.createObject("Indexed")->addComponent<engine::Button>();
  plain->bind(engine::ButtonEvent::Click, forms, "Show");
  indexed->bind(engine::ButtonEvent::Click, forms, "Show", 1);
  engine.step(1.0f / 60);

  plain->click();
  indexed->click();
  forms->invoke("Show", 0.0f);
  engine.step(1.0f / 60);

  EXPECT_EQ(forms->calls, (std::vector<std::string>{"plain", "indexed:1", "plain"}));
}

}  // namespace
