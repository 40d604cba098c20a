// The player's notice of progress that could not be saved: shown when a write fails or a
// screen opens while progress is only in memory, for a few real seconds, gone once saved.
#include "platform/ui/save_notice.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

// A store whose disk fails on demand.
class FailingPrefs : public engine::MemoryPrefStore {
 public:
  std::string problem;
  int failures = 0;
  void setInt(std::string_view key, int value) override {
    MemoryPrefStore::setInt(key, value);
    if (!problem.empty()) ++failures;
  }
  std::string saveProblem() const override { return problem; }
  int failedWrites() const override { return failures; }
  void startWith(std::string notice) { startNotice_ = std::move(notice); }
};

class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest() {
    auto p = std::make_unique<FailingPrefs>();
    prefs = p.get();
    engine.setPrefs(std::move(p));
  }
  void open() {
    engine.newEmptyScene();
    engine::GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<ui::Canvas>();
    canvas->addComponent<ui::RectTransform>()->setStretch();
    notice = ui::SaveNotice::addTo(canvas);
    step(1);
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(0.1f);
  }
  bool shown() const { return notice->toast->activeInHierarchy(); }

  engine::Engine engine;
  FailingPrefs* prefs = nullptr;
  ui::SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, AFailedWriteShowsWhyForAFewRealSeconds) {
  open();
  EXPECT_FALSE(shown());
  prefs->problem = "No space left on device";
  prefs->setInt("cash", 2000);
  step(1);
  ASSERT_TRUE(shown());
  EXPECT_EQ(notice->message->text, "Progress could not be saved: No space left on device");
  // The level's end stops time; the notice still goes.
  engine.setTimeScale(0);
  step(static_cast<int>(ui::SaveNotice::kShowSeconds * 10) - 2);
  EXPECT_TRUE(shown());
  step(3);
  EXPECT_FALSE(shown());
  prefs->setInt("cash", 4000);  // fails again: said again
  step(1);
  EXPECT_TRUE(shown());
}

TEST_F(SaveNoticeTest, ANewScreenRepeatsItUntilSavedAndASaveHidesIt) {
  prefs->problem = "prefs.txt cannot be read (Permission denied)";
  prefs->failures = 1;
  open();
  EXPECT_TRUE(shown()) << "progress is only in memory";
  prefs->problem.clear();  // the next write reached the disk
  step(1);
  EXPECT_FALSE(shown());
  open();
  EXPECT_FALSE(shown());
}

// A damaged store set aside at start is said on the first screen, for its few seconds, on
// a toast tall enough for its two lines, and not again on the next screen.
TEST_F(SaveNoticeTest, ADamagedStoreIsSaidOnceOnTheFirstScreen) {
  const std::string said = "Saved progress could not be read; it was kept aside as\nprefs.txt.damaged-x; starting afresh";
  prefs->startWith(said);
  open();
  ASSERT_TRUE(shown());
  EXPECT_EQ(notice->message->text, said);
  const ui::Rect box = notice->toast->getComponent<ui::RectTransform>()->canvasRect();
  EXPECT_GE(box.h, 2 * 26.0f);
  step(30);  // 3 s: everything is saved, yet it stays its time
  EXPECT_TRUE(shown());
  step(40);
  EXPECT_FALSE(shown());
  open();
  EXPECT_FALSE(shown());
}

}  // namespace
