// The window's event translation, fed with SDL events pushed onto SDL's queue (the events
// subsystem runs without a display; no window is opened).
#include "platform/render/event_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/test_services.h"
#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

namespace render {
namespace {

// Pushed events wait in SDL's queue until frame() pumps them, so a test queues what should arrive
// together, calls frame() and then reads the engine. The window is declared before the pump
// because the pump is constructed from it.
struct EventPumpTest : testsupport::WorldFixture {
  Window window;  // never opened: pointer positions pass through unscaled
  EventPump pump{window};
  engine::TestServices* services = nullptr;

  static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  void SetUp() override {
    frameTime = 1.0f / 60;
    services = enginetest::useTestServices(engine);
    engine.newEmptyScene();
    // SDL's queue belongs to the process and outlives a fixture, so events left by an earlier test
    // are dropped before this one pushes its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Only the scancode is filled in and the key symbol stays zero, so the pump has to tell keys by
  // scancode. SDL copies the event as it is pushed, so a local one will do.
  void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
  }
  // Window events first, as the window's frame loop pumps them.
  void frame() {
    pump.pump(engine);
    frames();
  }
};

TEST_F(EventPumpTest, EscapeAndTheAndroidBackKeyAreTheDeviceBackKey) {
  // Both codes run on one engine, so the check after the first release also shows that the second
  // key does not inherit its state.
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    key(SDL_KEYDOWN, code);
    frame();
    EXPECT_TRUE(engine.input().backKeyDown()) << code;
    key(SDL_KEYUP, code);
    frame();
    EXPECT_FALSE(engine.input().backKeyDown()) << code;
  }
}

TEST_F(EventPumpTest, KeysAreHeldUntilReleasedAndRepeatsAreIgnored) {
  struct Case {
    SDL_Scancode code;
    engine::Key key;
  };
  // The right-hand shift is expected as plain Shift: the engine's key does not say which side was
  // pressed.
  const Case cases[] = {{SDL_SCANCODE_W, engine::Key::W}, {SDL_SCANCODE_UP, engine::Key::Up},
                        {SDL_SCANCODE_RSHIFT, engine::Key::Shift}, {SDL_SCANCODE_F2, engine::Key::F2}};
  for (const auto& c : cases) {
    key(SDL_KEYDOWN, c.code);
    frame();
    EXPECT_TRUE(engine.input().keyDown(c.key));
    EXPECT_TRUE(engine.input().keyHeld(c.key));
    key(SDL_KEYDOWN, c.code, true);  // held long enough for the system to repeat it
    frame();
    EXPECT_FALSE(engine.input().keyDown(c.key)) << "a repeat is not a new press";
    EXPECT_TRUE(engine.input().keyHeld(c.key));
    key(SDL_KEYUP, c.code);
    frame();
    EXPECT_TRUE(engine.input().keyUp(c.key));
    EXPECT_FALSE(engine.input().keyHeld(c.key));
  }
}

TEST_F(EventPumpTest, ClosingTheWindowQuitsAndFocusReachesTheEngine) {
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Queued behind the focus loss and pumped with it: a key press must not bring the focus back.
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  frame();
  EXPECT_FALSE(engine.focused());
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frame();
  EXPECT_TRUE(engine.focused());
  // Checked before SDL_QUIT is pushed, so the request seen at the end can only come from that
  // event and not from a focus change.
  EXPECT_FALSE(services->quitRequested());
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  frame();
  EXPECT_TRUE(services->quitRequested());
}

TEST_F(EventPumpTest, LosingFocusLetsGoOfHeldKeys) {
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  frame();
  ASSERT_TRUE(engine.input().keyHeld(engine::Key::W));
  // No key-up is pushed here, so only the focus event can have released the key.
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frame();
  EXPECT_FALSE(engine.input().keyHeld(engine::Key::W)) << "the accelerator would stay pressed";
}

TEST_F(EventPumpTest, MouseButtonsPressTheButtonUnderThePointer) {
  engine::GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<ui::Canvas>();
  engine::GameObject* go = canvas->addChild("Go");
  go->addComponent<ui::RectTransform>()->setCentered({0, 0}, {200, 100});
  go->addComponent<ui::Image>();
  auto* button = go->addComponent<ui::Button>();
  ui::Canvas::setScreenSize({1280, 720});
  // A frame passes before the first press, so the new canvas and button are in place when the
  // pointer arrives at 640, 360, the middle of the 1280 x 720 screen.
  frame();

  mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  frame();
  EXPECT_TRUE(button->isPressed());
  mouse(SDL_MOUSEBUTTONUP, 640, 360);
  frame();
  EXPECT_FALSE(button->isPressed());

  mouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // the top-left corner is empty
  frame();
  EXPECT_FALSE(button->isPressed());
  mouse(SDL_MOUSEBUTTONUP, 20, 20);
  frame();
}

}  // namespace
}  // namespace render
