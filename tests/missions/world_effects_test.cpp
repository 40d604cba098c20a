// The self-running effects: the chevron marker's blink, the typewriter, the spinning coin
// and the wheels, and the task line a stop level types.
#include "missions/mission_world.h"
#include "missions/rotate_coin.h"
#include "missions/rotate_tyres.h"

namespace missiontest {
namespace {

using missions::TextTyping;

// Checks the small effects that run by themselves, some on the level's own objects and some on
// objects made for the test. Blink and typing are sampled after set stretches of time or frames
// and compared with the exact pattern or text; coin and wheel are measured by the angle between
// two rotations. A level is started first in each test, so the effects are updated by the same
// frames as the game.
class WorldEffectsTest : public MissionWorld {
 protected:
  // Which of a marker's three parts is hidden (-1 none or several).
  static int hiddenPart(GameObject* marker) {
    int hidden = -1, count = 0;
    // Both halves of the comma expression belong to the if: hidden keeps the last part found and
    // count tells whether it was the only one.
    for (int i = 0; i < 3; ++i)
      if (!marker->child(i)->activeSelf()) hidden = i, ++count;
    return count == 1 ? hidden : -1;
  }
  // Builds a typewriter apart from the level's own, with its text on the same object. Typed
  // characters are added behind what is already there, and speed is the wait in seconds between
  // two of them.
  TextTyping* typewriter(float speed, const std::string& already = "") {
    GameObject* o = engine.createObject("Typewriter");
    auto* t = o->addComponent<TextTyping>();
    t->text = o->addComponent<ui::Text>();
    t->text->text = already;
    t->textSpeed = speed;
    return t;
  }
};

TEST_F(WorldEffectsTest, TheMarkerHidesOnePartAtATimeEveryHalfSecondAndFreezesWhenPaused) {
  startAt(8);
  GameObject* marker = stop->child(0);
  std::vector<int> pattern;
  for (int k = 0; k < 5; ++k) {
    // Sampled before the wait, so the first entry is the state at the start. The hidden part goes
    // to the end and back, 0 1 2 1 0, and does not jump from 2 to 0.
    pattern.push_back(hiddenPart(marker));
    run(0.5);
  }
  EXPECT_EQ(pattern, (std::vector<int>{0, 1, 2, 1, 0}));
  engine.setTimeScale(0);
  const int frozen = hiddenPart(marker);
  frames(100);
  EXPECT_EQ(hiddenPart(marker), frozen);
}

TEST_F(WorldEffectsTest, AMarkerShownAgainKeepsItsLastPattern) {
  startAt(2);
  GameObject* marker = station->child(0);
  run(0.5);
  // After half a second the marker has moved on from part 0 to part 1, so a pattern that was kept
  // can be told from one that began again.
  ASSERT_EQ(hiddenPart(marker), 1);
  marker->setActive(false);
  run(1);
  marker->setActive(true);
  run(2);
  EXPECT_EQ(hiddenPart(marker), 1);
}

TEST_F(WorldEffectsTest, TypingAppendsACharacterPerWaitAndKeepsItsCountAcrossCalls) {
  struct Call {
    std::string text;
    int framesAfter;
  };
  struct Case {
    const char* name;
    float speed;  // s
    std::string already;
    std::vector<Call> calls;
    std::string shows;
  };
  // The count carries over between calls: "ab" leaves it at 2, so "xyz" goes on at its third
  // character and the text becomes "abz". After "abc" the count is 3, and "xyz" has nothing left
  // to add. In the UTF-8 row three frames give three characters, which are four bytes, so a
  // character is never cut in half.
  const Case cases[] = {
      {"empty string", 0.1f, "", {{"", 10}}, ""},
      {"appended to what is shown", 0.1f, "> ", {{"haul", 16}}, "> hau"},
      {"speed 0: one a frame", 0, "", {{"abcdef", 3}}, "abc"},
      {"a second call goes on at the count", 0.05f, "", {{"ab", 20}, {"xyz", 20}}, "abz"},
      {"a second call no longer than the count adds nothing", 0.05f, "", {{"abc", 20}, {"xyz", 20}}, "abc"},
      {"UTF-8 characters typed whole", 0, "", {{"Gr\xc3\xbc\xc3\x9f", 3}}, "Gr\xc3\xbc"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    startAt(2);
    TextTyping* t = typewriter(k.speed, k.already);
    for (const Call& c : k.calls) {
      t->StartTyping(c.text);
      frames(c.framesAfter);
    }
    EXPECT_EQ(t->text->text, k.shows);
  }
}

TEST_F(WorldEffectsTest, TwoChainsTypeAtTwiceTheRateAndTheFirstToFinishStopsBoth) {
  startAt(2);
  TextTyping* t = typewriter(0.1f);
  t->StartTyping("abcdef");
  t->StartTyping("abcdef");
  // Both chains wait 0.1 s before their first character and share one count, so the first wait
  // gives "a" and "b", not "a" twice. After the third wait all six are shown; the checks after
  // that make sure that neither chain types on.
  run(0.11);
  EXPECT_EQ(t->text->text, "ab");
  run(0.3);
  EXPECT_EQ(t->text->text, "abcdef");
  EXPECT_EQ(field<int>(t, "count"), 6);
  run(0.5);
  EXPECT_EQ(t->text->text, "abcdef");
}

TEST_F(WorldEffectsTest, AStopLevelTypesItsTaskIntoTheObjectiveDialog) {
  startAt(11);
  const std::string task = "Pick up 6 passengers, then park at the drop-off";
  // A character at least every 0.05 s: never early, whole within a wait rounded to frames.
  run(0.05 * static_cast<double>(task.size()) - 0.1);
  EXPECT_LT(typing->text->text.size(), task.size());
  // The task has 47 characters, so it cannot be whole before 2.35 s and is still short at 2.25 s.
  // Another 1.41 s is allowed here for waits that are rounded up to whole frames.
  ASSERT_TRUE(runUntil([&] { return typing->text->text == task; }, 0.03 * static_cast<double>(task.size())));
  EXPECT_EQ(typing->text->gameObject().parent(), lv.objective->child(0));
  EXPECT_FALSE(typing->gameObject().parent() == lv.objective);
}

TEST_F(WorldEffectsTest, ATankerLevelTypesNothingAndHidesThePickUpBar) {
  startAt(3);
  run(1);
  EXPECT_EQ(typing->text->text, "");
  EXPECT_FALSE(shown(pickupBar));
}

TEST_F(WorldEffectsTest, TheCoinFollowsTheTimeScaleAndTheWheelsDoNot) {
  startAt(2);
  auto* coin = engine.createObject("Coin")->addComponent<missions::RotateCoin>();
  coin->rotationvalue = 90;
  auto* wheel = engine.createObject("Wheel")->addComponent<missions::rotateTyres>();
  EXPECT_FLOAT_EQ(wheel->speed, 50);
  frames();
  engine.setTimeScale(0.5f);
  const engine::Quat coinBefore = coin->transform().localRotation();
  const engine::Quat wheelBefore = wheel->transform().localRotation();
  frames();
  // 90 degrees at half time scale is 45 in a single frame, while the wheel turns its full 50 at
  // any scale, even when the game is paused.
  EXPECT_NEAR(engine::angleBetween(coinBefore, coin->transform().localRotation()), 45, 0.01);
  EXPECT_NEAR(engine::angleBetween(wheelBefore, wheel->transform().localRotation()), 50, 0.01);
  engine.setTimeScale(0);
  const engine::Quat coinPaused = coin->transform().localRotation();
  const engine::Quat wheelPaused = wheel->transform().localRotation();
  frames();
  EXPECT_NEAR(engine::angleBetween(coinPaused, coin->transform().localRotation()), 0, 0.01);
  EXPECT_NEAR(engine::angleBetween(wheelPaused, wheel->transform().localRotation()), 50, 0.01);
}

TEST_F(WorldEffectsTest, AMillionTurnsStayAUnitRotation) {
  startAt(2);
  auto* coin = engine.createObject("Coin")->addComponent<missions::RotateCoin>();
  coin->rotationvalue = 7.3f;
  auto* wheel = engine.createObject("Wheel")->addComponent<missions::rotateTyres>();
  // The updates are called directly, so a million turns do not need a million frames of the whole
  // scene.
  for (int i = 0; i < 1000000; ++i) {
    coin->update();
    wheel->update();
  }
  for (const engine::Quat q : {coin->transform().localRotation(), wheel->transform().localRotation()}) {
    // Rounding errors add up when a rotation is multiplied again and again; the squared length has
    // to stay within 0.0001 of 1, or the objects would begin to distort.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4);
  }
}

}  // namespace
}  // namespace missiontest
