/*
 * Builds the two scenes the runner tests play in, and runs script text against them. SetUp
 * registers the builders on a new engine, and run parses the text, starts at the bench and returns
 * the status with both output streams. The bench's buttons are bound to TestDial operations by the
 * names given in describe, so a click changes a field or writes a log line that a test can look
 * for. Log and TestDial::shared outlive an engine, so SetUp puts both back.
 */
#include "automation/runner_fixture.h"

#include <sstream>

#include "automation/runner.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace automationtest {

int TestDial::shared = 7;

// The strings are the names that bindings use, such as "Set" in addButton's calls; renaming one
// here means changing those too. The private fields are listed as well, under names without the
// underscore.
void TestDial::describe(engine::Describer<TestDial>& d) {
  d.field("level", &TestDial::level)
      .field("ratio", &TestDial::ratio)
      .field("on", &TestDial::on)
      .field("title", &TestDial::title)
      .field("target", &TestDial::target)
      .field("readout", &TestDial::readout)
      .field("values", &TestDial::values)
      .field("things", &TestDial::things)
      .field("secret", &TestDial::secret_)
      .field("frames", &TestDial::frames_)
      .staticField("shared", &TestDial::shared)
      .operation("Bump", &TestDial::Bump)
      .operation("Set", &TestDial::Set)
      .operation("Shrink", &TestDial::Shrink)
      .operation("LogTwice", &TestDial::LogTwice);
}
HW_REGISTER(TestDial)

void TestDial::Bump() {
  ++level;
  engine::Log::info("bumped to " + std::to_string(level));
}
void TestDial::Set(int v) { level = v; }
// Sets a fixed scale and doesn't multiply, so a second call still leaves 0.8, not 0.64.
void TestDial::Shrink(engine::GameObject* button) { button->transform().setLocalScale({0.8f, 0.8f, 0.8f}); }
void TestDial::LogTwice() {
  engine::Log::info("twice");
  engine::Log::info("twice");
}
void TestDial::update() { ++frames_; }

namespace {

// Buttons sit in a row on the canvas, apart, so a finger reaches each at its centre.
ui::Button* addButton(engine::GameObject* parent, const char* name, TestDial* dial, const char* op,
                          engine::Value arg = {}) {
  // The count is taken before the new child is added. Label, Bar and Slider come first, so Go gets
  // 60 + 100 * 3 = 360 and the next button 460; at 90 wide, neighbours stay 10 apart.
  const float x = 60 + 100 * static_cast<float>(parent->children().size());
  engine::GameObject* o = ui::addRectChild(parent, name, {0, 0.5f}, {x, 0}, {90, 80});
  auto* b = o->addComponent<ui::Button>();
  b->bind(ui::ButtonEvent::Click, dial, op, std::move(arg));
  return b;
}

void buildBench(engine::Scene& scene) {
  engine::GameObject* world = scene.createObject("World");
  engine::GameObject* box = world->addChild("Box");
  box->setTag("crate");
  // Shares its name and parent with the first Box; only the tag and the Inner child tell them
  // apart.
  engine::GameObject* box2 = world->addChild("Box");
  box2->addChild("Inner");
  engine::GameObject* hidden = world->addChild("Hidden");
  hidden->setTag("secret");
  hidden->setActive(false);

  engine::GameObject* dialObject = scene.createObject("Dial");
  auto* dial = dialObject->addComponent<TestDial>();
  dial->target = box;
  dial->things = {box, box2};

  // Kept across loads: found once the bench is gone.
  engine::GameObject* keeper = scene.createObject("Keeper");
  // A second TestDial in the scene, told from the first by its title.
  keeper->addComponent<TestDial>()->title = "keeper";
  scene.engine().dontDestroyOnLoad(keeper);

  engine::GameObject* ui = scene.createObject("UI");
  ui->addComponent<ui::Canvas>();
  auto* label = ui->addChild("Label")->addComponent<ui::Text>();
  label->text = "hello";
  dial->readout = label;
  ui->addChild("Bar")->addComponent<ui::Image>()->setFillAmount(0.25f);
  auto* slider = ui->addChild("Slider")->addComponent<ui::Slider>();
  slider->maxValue = 10;
  slider->setValue(4);

  addButton(ui, "Go", dial, "Bump");
  // Bound exactly like SetTwo but inactive, so two buttons call Set with 2 and only one is active.
  // SetNine has no such active twin.
  addButton(ui, "SetTwoHidden", dial, "Set", 2)->gameObject().setActive(false);
  addButton(ui, "SetTwo", dial, "Set", 2);
  addButton(ui, "SetNine", dial, "Set", 9)->gameObject().setActive(false);
  addButton(ui, "Twice", dial, "LogTwice");
  ui::Button* shrink = addButton(ui, "Shrink", dial, "Shrink");
  // addButton has already bound Click, so Shrink answers to two events.
  shrink->bind(ui::ButtonEvent::Press, dial, "Shrink");
  // Two buttons under a sheet that takes taps, and one beside it bound like the first.
  addButton(ui, "Buried", dial, "Set", 5);
  addButton(ui, "Deep", dial, "Set", 6);
  addButton(ui, "Five", dial, "Set", 5);
  // Added after the buttons it covers. Buried, Deep and Five are at 960, 1060 and 1160; the sheet,
  // 200 wide about 1010, spans 910 to 1110 and so leaves Five free. Another widget added before
  // them would shift the buttons but not the sheet.
  ui::addRectChild(ui, "Sheet", {0, 0.5f}, {1010, 0}, {200, 200})
      ->addComponent<ui::Image>();
}

void buildOther(engine::Scene& scene) {
  engine::GameObject* marker = scene.createObject("Marker");
  marker->transform().setPosition({1, 2, 3});
  marker->transform().setEulerAngles({0, 90, 0});
  scene.createObject("Mover");
}

}  // namespace

void RunnerTest::SetUp() {
  engine::Log::setEcho(false);
  engine::Log::clear();
  TestDial::shared = 7;
  engine_ = std::make_unique<engine::Engine>();
  engine_->buildList().add(3, "Bench", buildBench);
  engine_->buildList().add(4, "Other", buildOther);
}

void RunnerTest::TearDown() {
  // The engine goes first, so that anything logged while it is torn down is cleared too.
  engine_.reset();
  engine::Log::clear();
}

// A script that doesn't parse never reaches the engine: its error comes back in err with
// kScriptError. Runs within one test share engine_, so a later run doesn't get a new one.
RunResult RunnerTest::run(const std::string& script, int fps) {
  RunResult r;
  automation::ScriptParse parsed = automation::parseScript(script, "test.scn");
  if (!parsed.ok()) {
    r.status = automation::kScriptError;
    r.err = parsed.error + "\n";
    return r;
  }
  automation::RunConfig config;
  config.fps = fps;
  // Must match the index SetUp gives the bench.
  config.startScene = 3;
  std::ostringstream out, err;
  r.status = automation::runScenario(*engine_, parsed.script, config, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace automationtest
