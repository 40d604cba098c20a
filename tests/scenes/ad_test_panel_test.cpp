// The ad test panel: five quick taps on the main menu's title (or --ad-test) open it; its
// ping button runs the connectivity probe and shows the answer on screen.
#include <memory>
#include <string>
#include <vector>

#include "front-end/main_menu_scipt.h"
#include "monetisation/test_ads.h"
#include "monetisation/test_ping.h"
#include "monetisation/test_ping_view.h"
#include "platform/engine/game_object.h"
#include "platform/packages/net/net_probe.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_input.h"
#include "scene_world.h"
#include "scenes/main_menu_scene.h"

namespace {

using monetisation::TestPing;

// Drives the main menu's ad test panel through button clicks and keys, then checks whether the
// panel is open and what it displays. Each test loads the menu and steps frames so that the menu
// can react. The ping test swaps the network look-up and ping for canned results, so no answer
// depends on a real connection.
class AdTestPanel : public scenetest::SceneWorld {
 protected:
  // The overrides are not part of the engine and would carry over into later tests. Clearing them
  // here also covers a test that an ASSERT ends early.
  ~AdTestPanel() override { net::clearOverrides(); }
  // Looked up afresh on every call, since a pointer kept across a load would belong to the
  // previous scene. The look-up finds the panel while it is closed too.
  engine::GameObject* panel() { return engine.find("MainMenuCanvas/AdTestPanel"); }
  // The frames run after each tap, the last included, so framesBetween is the gap between
  // neighbouring taps: at 90 frames, five taps span 360 frames from first to last.
  void tapTitle(int times, int framesBetween) {
    auto* taps = engine.find("MainMenuCanvas/Title/Taps")->getComponent<ui::Button>();
    for (int i = 0; i < times; ++i) {
      taps->click();
      frames(framesBetween);
    }
  }
};

TEST_F(AdTestPanel, FiveQuickTapsOnTheTitleOpenIt) {
  struct Case {
    const char* what;
    int taps, framesBetween;
    bool opens;
  };
  const Case cases[] = {
      {"five quick taps", 5, 10, true},
      {"four quick taps", 4, 10, false},
      {"five slow taps (1.5 s apart)", 5, 90, false},
  };
  // Each case needs its own load: the first one leaves the panel open, which would make the two
  // that must stay closed fail.
  for (const Case& c : cases) {
    load("MainMenu");
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->activeSelf());
    tapTitle(c.taps, c.framesBetween);
    EXPECT_EQ(panel()->activeSelf(), c.opens) << c.what;
  }
  // Its Close button shuts it.
  load("MainMenu");
  tapTitle(5, 2);
  ASSERT_TRUE(panel()->activeSelf());
  engine.find("MainMenuCanvas/AdTestPanel/Box/Close")->getComponent<ui::Button>()->click();
  EXPECT_FALSE(panel()->activeSelf());
}

// Back closes the panel it is looking at, not the exit dialog hidden under it (which would
// also spend the visit's interstitial).
TEST_F(AdTestPanel, TheBackKeyClosesThePanelFirst) {
  load("MainMenu");
  tapTitle(5, 2);
  ASSERT_TRUE(panel()->activeSelf());
  engine.input().pressBack();
  frames(2);
  EXPECT_FALSE(panel()->activeSelf());
  EXPECT_FALSE(engine.find("MainMenuCanvas/ExitDialogue")->activeSelf());
  auto* menu = engine.findObjectOfType<frontend::MainMenuScipt>();
  ASSERT_NE(menu, nullptr);
  // The field is read by its name through the component's type, and the expected value is wrapped
  // in a Value to match what get returns.
  EXPECT_EQ(menu->type().field("exitadOnce")->get(menu), engine::Value{false});  // no interstitial spent
}

// The title's tap area is for fingers: the keyboard's focus never lands on it, so Enter on
// the menu cannot open the testers' panel.
TEST_F(AdTestPanel, KeyboardFocusNeverReachesTheTitlesTapArea) {
  load("MainMenu");
  ui::UiInput& keys = ui::UiInput::of(engine);
  auto* taps = engine.find("MainMenuCanvas/Title/Taps")->getComponent<ui::Button>();
  ASSERT_NE(keys.focused(), nullptr);
  EXPECT_EQ(keys.focused()->gameObject().name(), "Play");
  // Left and Right are mixed in so that Up can be tried from different controls, and the focus is
  // checked after every key, not just at the end.
  for (engine::Key way : {engine::Key::Up, engine::Key::Up, engine::Key::Left, engine::Key::Up, engine::Key::Right,
                          engine::Key::Up}) {
    keys.keyDown(way);
    keys.keyUp(way);
    frames();
    ASSERT_NE(keys.focused(), nullptr);
    EXPECT_NE(keys.focused(), taps);
  }
}

TEST_F(AdTestPanel, TheAdTestOptionOpensItOnTheNextMainMenuOnly) {
  // The request has to come before the load that uses it. That load consumes it, so the second
  // load, with no new request, must find the panel closed.
  scenes::openAdTestPanelNextTime();
  load("MainMenu");
  EXPECT_TRUE(panel()->activeSelf());
  EXPECT_NE(panel()->getComponent<monetisation::TestAds>(), nullptr);
  load("MainMenu");
  EXPECT_FALSE(panel()->activeSelf());
}

TEST_F(AdTestPanel, PingShowsTheProbesAnswer) {
  struct Case {
    const char* what;
    net::LookupResult lookup;
    net::PingStatus ping;
    std::string answer;  // after the probe host's name
  };
  const net::Address v4{net::Family::IPv4, "203.0.113.7"};
  const net::Address v6{net::Family::IPv6, "2001:db8::7"};
  // The unreachable case lists the IPv6 address first yet expects the IPv4 one in the answer, so
  // the choice goes by family and not by position. The failed look-up is paired with a successful
  // ping to show that the ping result does not count once the look-up has failed.
  const Case cases[] = {
      {"answered", {true, {v4}, ""}, net::PingStatus::Success, " (203.0.113.7): answered"},
      {"unreachable", {true, {v6, v4}, ""}, net::PingStatus::Unreachable, " (203.0.113.7): no answer"},
      {"IPv6 only", {true, {v6}, ""}, net::PingStatus::BadAddress, ": no IPv4 address"},
      {"look-up failed", {false, {}, "no such host"}, net::PingStatus::Success, ": look-up failed (no such host)"},
  };
  for (const Case& c : cases) {
    // These are static and outlive a scene load, so they are reset to keep one case's answer from
    // reaching the next.
    TestPing::status = false;
    TestPing::ipAdd.clear();
    // Both lambdas capture the case by value and ignore their arguments. They must be in place
    // before the Ping button is clicked.
    net::setOverrides({[c](const std::string&) { return c.lookup; },
                       [c](const std::string&, const net::PingOptions&) {
                         net::PingResult r;
                         r.status = c.ping;
                         return r;
                       }});
    scenes::openAdTestPanelNextTime();
    load("MainMenu");
    auto* view = panel()->getComponent<monetisation::TestPingView>();
    engine.find("MainMenuCanvas/AdTestPanel/Box/Ping")->getComponent<ui::Button>()->click();
    // No frame has run since the click, so the waiting text must be set by the click itself; the
    // answer may take up to five frames.
    EXPECT_EQ(view->answer->text, "Pinging " + TestPing::probeHost + " ...") << c.what;
    frames(5);
    EXPECT_EQ(view->answer->text, "Ping " + TestPing::probeHost + c.answer) << c.what;
    // Checked for the failed outcomes as well: a probe that ends without an answer must also leave
    // the view ready.
    EXPECT_FALSE(view->pinging);
  }
}

}  // namespace
