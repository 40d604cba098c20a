/*
 * Assembles a small canvas and ties its widgets to one probe, which is created first so that the
 * buttons have a target. Control runs from a button to the probe by operation name, so the strings
 * given to bind() must match the probe's methods. In the other direction the probe holds pointers
 * to the counter text, the bar and the panel.
 */
#include "scenes/engine_test_scene.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "scenes/engine_test_probe.h"

namespace scenes {

namespace {

ui::Text* label(engine::GameObject* parent, std::string name, engine::Vec2 at, std::string text) {
  return ui::label(parent, {.name = std::move(name), .at = at, .text = std::move(text)});
}

ui::Button* button(engine::GameObject* parent, std::string name, engine::Vec2 at, std::string caption) {
  return ui::button(parent, {.name = std::move(name), .text = std::move(caption), .at = at, .size = {240, 70},
                             .color = {0.2f, 0.4f, 0.8f, 1}, .cornerRadius = 0, .fontSize = 28, .bold = false});
}

}  // namespace

void buildEngineTestScene(engine::Scene& scene) {
  engine::GameObject* probeObject = scene.createObject("Probe");
  auto* probe = probeObject->addComponent<EngineTestProbe>();

  engine::GameObject* canvas = scene.createObject("Canvas");
  ui::makeCanvas(*canvas);

  label(canvas, "Title", {0, 300}, "Engine test");
  probe->counterText = label(canvas, "Counter", {0, 220}, "clicks: 0");

  probe->bar = ui::panel(canvas, {.name = "Bar", .at = {0, 140}, .size = {600, 30}, .color = engine::Color::white()});
  probe->bar->fillMethod = ui::FillMethod::Horizontal;
  // Starts empty; at the probe's default fillStep of 0.1 per half second, ten ticks or five
  // seconds of scaled time fill it.
  probe->bar->setFillAmount(0);

  button(canvas, "AddButton", {-300, 0}, "Add")->bind(ui::ButtonEvent::Click, probe, "AddClick");
  // The 5 goes along with the binding and arrives as AddAmount's int.
  button(canvas, "FiveButton", {0, 0}, "+5")->bind(ui::ButtonEvent::Click, probe, "AddAmount", 5);

  ui::Button* toggle = button(canvas, "ToggleButton", {300, 0}, "Panel");
  toggle->bind(ui::ButtonEvent::Press, probe, "PressEffect");
  toggle->bind(ui::ButtonEvent::Release, probe, "ReleaseEffect");
  toggle->bind(ui::ButtonEvent::Click, probe, "TogglePanel");

  engine::GameObject* panel =
      &ui::panel(canvas, {.name = "Panel", .at = {0, -200}, .size = {700, 200},
                          .color = {0, 0, 0, 0.6f}})->gameObject();
  label(panel, "Message", {0, 40}, "panel open");
  button(panel, "HundredButton", {0, -40}, "+100")->bind(ui::ButtonEvent::Click, probe, "AddAmount", 100);
  // Switching off the object itself hides its caption and the +100 button with it.
  panel->setActive(false);
  probe->panel = panel;
}

}  // namespace scenes
