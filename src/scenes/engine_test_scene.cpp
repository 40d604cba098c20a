#include "scenes/engine_test_scene.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/engine_test_probe.h"

namespace scenes {

namespace {

engine::GameObject* widget(engine::GameObject* parent, std::string name, engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject* o = parent->addChild(std::move(name));
  o->addComponent<engine::RectTransform>()->setCentered(at, size);
  return o;
}

engine::Text* label(engine::GameObject* parent, std::string name, engine::Vec2 at, std::string text) {
  auto* t = widget(parent, std::move(name), at, {400, 50})->addComponent<engine::Text>();
  t->text = std::move(text);
  return t;
}

engine::Button* button(engine::GameObject* parent, std::string name, engine::Vec2 at, std::string caption) {
  engine::GameObject* o = widget(parent, std::move(name), at, {240, 70});
  o->addComponent<engine::Image>()->color = {0.2f, 0.4f, 0.8f, 1};
  label(o, "Label", {0, 0}, std::move(caption));
  return o->addComponent<engine::Button>();
}

}  // namespace

void buildEngineTestScene(engine::Scene& scene) {
  engine::GameObject* probeObject = scene.createObject("Probe");
  auto* probe = probeObject->addComponent<EngineTestProbe>();

  engine::GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  canvas->addComponent<engine::RectTransform>()->setStretch();

  label(canvas, "Title", {0, 300}, "Engine test");
  probe->counterText = label(canvas, "Counter", {0, 220}, "clicks: 0");

  engine::GameObject* bar = widget(canvas, "Bar", {0, 140}, {600, 30});
  probe->bar = bar->addComponent<engine::Image>();
  probe->bar->fillMethod = engine::FillMethod::Horizontal;
  probe->bar->setFillAmount(0);

  button(canvas, "AddButton", {-300, 0}, "Add")->bind(engine::ButtonEvent::Click, probe, "AddClick");
  button(canvas, "FiveButton", {0, 0}, "+5")->bind(engine::ButtonEvent::Click, probe, "AddAmount", 5);

  engine::Button* toggle = button(canvas, "ToggleButton", {300, 0}, "Panel");
  toggle->bind(engine::ButtonEvent::Press, probe, "PressEffect");
  toggle->bind(engine::ButtonEvent::Release, probe, "ReleaseEffect");
  toggle->bind(engine::ButtonEvent::Click, probe, "TogglePanel");

  engine::GameObject* panel = widget(canvas, "Panel", {0, -200}, {700, 200});
  panel->addComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  label(panel, "Message", {0, 40}, "panel open");
  button(panel, "HundredButton", {0, -40}, "+100")->bind(engine::ButtonEvent::Click, probe, "AddAmount", 100);
  panel->setActive(false);
  probe->panel = panel;
}

}  // namespace scenes
