// Scheduled calls by operation name: fired once after their delay of scaled time, pending
// until then, cancelled by name or all at once, dropped with their object.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/unknown_name.h"

namespace {

using enginetest::EngineTest;

// Fire and Again count into an outside tally so a test can read it after destruction.
class Timed : public engine::Component {
  // The body declares no describe(), yet one is defined for the class below, so the declaration
  // has to come from this macro.
  HW_COMPONENT(Timed)
 public:
  void Fire() { ++*fired; }
  void Again() {
    ++*fired;
    // Each run counts first and then schedules the next one while the tally is below 3, so a
    // single outside call leads to three runs in total.
    if (*fired < 3) invoke("Again", 0.1f);
  }
  void Other() { ++*others; }
  int own = 0, ownOthers = 0;
  // Points at the component's own counter until a test swaps in a local variable, which it must do
  // before destroying the object.
  int* fired = &own;
  int* others = &ownOthers;
};

void Timed::describe(engine::Describer<Timed>& d) {
  d.operation("Fire", &Timed::Fire).operation("Again", &Timed::Again).operation("Other", &Timed::Other);
}
HW_REGISTER(Timed)

struct InvokeCase {
  const char* name;
  float delay;
  float timeScale;
  int frames;  // of 0.1 s
  // Runs expected once `frames` frames have passed; the test then plays further frames and checks
  // separately that no second run follows.
  int fired;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class InvokeTest : public EngineTest, public ::testing::WithParamInterface<InvokeCase> {
 protected:
  Timed* timed(const char* name = "T") { return engine.createObject(name)->addComponent<Timed>(); }
};

TEST_P(InvokeTest, FiresOnceAfterItsDelayOfScaledTime) {
  const InvokeCase& k = GetParam();
  Timed* t = timed();
  engine.setTimeScale(k.timeScale);
  t->invoke("Fire", k.delay);
  EXPECT_TRUE(t->isInvoking("Fire")) << k.name;
  EXPECT_TRUE(t->isInvoking()) << k.name;
  EXPECT_FALSE(t->isInvoking("Other")) << k.name;
  frames(k.frames, 0.1f);
  EXPECT_EQ(*t->fired, k.fired) << k.name;
  // A call is pending exactly as long as it has not run, so the one expected count decides both
  // checks.
  EXPECT_EQ(t->isInvoking("Fire"), k.fired == 0) << k.name;
  // Twenty more frames are 2 s, or 1 s at half speed, well past the 0.3 s delay: the rows that had
  // not fired yet do so now, and only the paused one stays at 0.
  frames(20, 0.1f);
  EXPECT_EQ(*t->fired, k.timeScale > 0 ? 1 : 0) << k.name << ": never twice";
}

// Rows sit on both sides of the due moment. At half speed each 0.1 s frame adds 0.05 s, so five
// frames give 0.25 s, short of 0.3 s, and the sixth reaches it.
INSTANTIATE_TEST_SUITE_P(Table, InvokeTest,
                         ::testing::Values(InvokeCase{"not yet", 0.3f, 1, 2, 0},
                                           InvokeCase{"due", 0.3f, 1, 3, 1},
                                           InvokeCase{"zero delay: next frame", 0, 1, 1, 1},
                                           InvokeCase{"negative delay: next frame", -5, 1, 1, 1},
                                           InvokeCase{"half speed", 0.3f, 0.5f, 5, 0},
                                           InvokeCase{"half speed, due", 0.3f, 0.5f, 6, 1},
                                           InvokeCase{"paused", 0.3f, 0, 50, 0}),
                         enginetest::CaseName());

class InvokeMiscTest : public EngineTest {
 protected:
  Timed* timed(const char* name = "T") { return engine.createObject(name)->addComponent<Timed>(); }
};

TEST_F(InvokeMiscTest, CancelByNameOrAll) {
  Timed* t = timed();
  t->invoke("Fire", 0.1f);
  t->invoke("Other", 0.1f);
  t->cancelInvoke("Fire");
  EXPECT_FALSE(t->isInvoking("Fire"));
  EXPECT_TRUE(t->isInvoking());
  frames(2, 0.1f);
  EXPECT_EQ(t->own, 0);
  EXPECT_EQ(t->ownOthers, 1);
  t->invoke("Fire", 0.1f);
  t->invoke("Other", 0.1f);
  t->cancelInvoke();
  EXPECT_FALSE(t->isInvoking());
  frames(2, 0.1f);
  // Both counters keep their values from the first half, so the 1 below is the earlier run and not
  // a new one.
  EXPECT_EQ(t->own, 0);
  EXPECT_EQ(t->ownOthers, 1);
}

TEST_F(InvokeMiscTest, SameNameTwiceFiresTwice) {
  Timed* t = timed();
  t->invoke("Fire", 0.1f);
  t->invoke("Fire", 0.2f);
  // One frame reaches the 0.1 s call but not the 0.2 s one, so the name is still pending after its
  // first run.
  frames(1, 0.1f);
  EXPECT_EQ(t->own, 1);
  EXPECT_TRUE(t->isInvoking("Fire"));
  frames(1, 0.1f);
  EXPECT_EQ(t->own, 2);
  EXPECT_FALSE(t->isInvoking());
}

TEST_F(InvokeMiscTest, OperationMayScheduleItselfAgain) {
  Timed* t = timed();
  t->invoke("Again", 0.1f);
  // Three runs need far fewer than ten frames; the rest would expose a fourth.
  frames(10, 0.1f);
  EXPECT_EQ(t->own, 3);
}

// A misspelt name fails at its call under test (and in scenarios); the game logs that line
// once and schedules nothing.
TEST_F(InvokeMiscTest, UnknownNameFailsAtItsLineOrIsLoggedInTheGame) {
  Timed* t = timed();
  // Gives back the exception's text, or a fixed phrase when nothing was thrown, so a missing
  // exception shows up as a plain text mismatch.
  auto failure = [](auto use) -> std::string {
    try {
      use();
    } catch (const engine::UnknownName& e) {
      return e.what();
    }
    return "no failure";
  };
  // The message must name the caller's line. Each call below therefore shares one source line with
  // its __LINE__, which wrapping by the formatter could split.
  const std::string at = "tests/platform/engine/invoke_test.cpp:";
  // clang-format off
  EXPECT_EQ(failure([&] { t->invoke("Missing", 0.1f); }), at + std::to_string(__LINE__) + ": invoke: Timed has no operation named 'Missing'");
  EXPECT_EQ(failure([&] { t->isInvoking("Fier"); }), at + std::to_string(__LINE__) + ": invoke: Timed has no operation named 'Fier'");
  EXPECT_EQ(failure([&] { t->cancelInvoke("Oter"); }), at + std::to_string(__LINE__) + ": invoke: Timed has no operation named 'Oter'");
  // clang-format on
  EXPECT_TRUE(errors().empty());

  engine::setUnknownNames(engine::UnknownNames::Log);
  // Keep the __LINE__ statement directly below this call: it subtracts 1 to get the call's own
  // line, so anything put between the two breaks the expected text.
  t->invoke("Missing", 0.1f);
  const int line = __LINE__ - 1;
  // Put back before the checks, because a failing ASSERT leaves the test at once.
  engine::setUnknownNames(engine::UnknownNames::Fail);
  EXPECT_FALSE(t->isInvoking());
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0], at + std::to_string(line) + ": invoke: Timed has no operation named 'Missing'");
}

TEST_F(InvokeMiscTest, DroppedWhenItsObjectIsDestroyed) {
  // Destroyed before the call is due, and in the very frame it falls due.
  for (int dueFrame : {3, 1}) {
    SCOPED_TRACE(dueFrame);
    int fired = 0;
    Timed* t = timed();
    t->fired = &fired;
    t->invoke("Fire", 0.1f * static_cast<float>(dueFrame));
    // The component goes with its object, so from here on only the local tally is read, not `t`.
    engine.destroy(&t->gameObject());
    frames(5, 0.1f);
    EXPECT_EQ(fired, 0);
  }
}

TEST_F(InvokeMiscTest, CallsGoOnWhileTheComponentIsDisabled) {
  Timed* t = timed();
  t->invoke("Fire", 0.1f);
  t->setEnabled(false);
  frames(2, 0.1f);
  EXPECT_EQ(t->own, 1);
}

TEST_F(InvokeMiscTest, DescribeTableListsTheOperations) {
  const engine::TypeInfo* info = engine::TypeRegistry::find("Timed");
  ASSERT_NE(info, nullptr);
  // Compares addresses: the lookup by name and the class itself must lead to the same description
  // object.
  EXPECT_EQ(info, &Timed::staticType());
  ASSERT_NE(info->operation("Again"), nullptr);
  EXPECT_EQ(info->operation("again"), nullptr) << "names are exact";
}

}  // namespace
