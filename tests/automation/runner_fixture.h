// Shared by the runner tests: a small build list (a bench scene with objects, widgets,
// buttons and a component with fields of every kind; a second scene with a marker) and a
// helper that plays a script text on a fresh engine and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace ui {
class Text;
}  // namespace ui

namespace automationtest {

class TestDial : public engine::Component {
  HW_COMPONENT(TestDial)
 public:
  int level = 3;
  float ratio = 0.25f;
  bool on = true;
  std::string title = "dial";
  engine::GameObject* target = nullptr;
  ui::Text* readout = nullptr;
  std::vector<float> values{1.5f, 2.5f};
  std::vector<engine::GameObject*> things;
  static int shared;

  void Bump();
  void Set(int v);
  void Shrink(engine::GameObject* button);
  void LogTwice();
  void update() override;

 private:
  int secret_ = 42;
  int frames_ = 0;
};

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Plays the text as "test.scn", starting in the bench scene (index 3).
  RunResult run(const std::string& script, int fps = 60);

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace automationtest
