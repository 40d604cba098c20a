// A tiny UI scene for the input tests: canvases with buttons laid out in canvas units, and
// a component that records which of its operations the buttons called, with what.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/quiet_log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "support/world_fixture.h"

namespace uitest {

class Recorder : public engine::Component {
  HW_COMPONENT(Recorder)
 public:
  std::vector<std::string> calls;  // "press:NAME", "release:NAME", "click:NAME"
  void pressed(engine::GameObject* button) { calls.push_back("press:" + name(button)); }
  void released(engine::GameObject* button) { calls.push_back("release:" + name(button)); }
  void clicked(engine::GameObject* button) { calls.push_back("click:" + name(button)); }
  void hideSelf(engine::GameObject* button) {
    calls.push_back("hide:" + name(button));
    button->setActive(false);
  }

 private:
  static std::string name(engine::GameObject* o) { return o ? o->name() : "none"; }
};

class UiFixture : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    ui::Canvas::setScreenSize({1280, 720});
    engine.newEmptyScene();
    recorderObject = engine.createObject("Recorder");
    rec = recorderObject->addComponent<Recorder>();
    ui = &ui::UiInput::of(engine);
  }
  void TearDown() override {
    ui::Canvas::setScreenSize({1280, 720});
  }

  engine::GameObject* canvas(const std::string& name, int order = 0) {
    engine::GameObject* o = engine.createObject(name);
    o->addComponent<ui::Canvas>()->sortingOrder = order;
    o->addComponent<ui::RectTransform>()->setStretch();
    return o;
  }
  // A button centred at (x, y) canvas units (origin bottom-left) of size w x h, with an
  // image, bound to the recorder on press, release and click.
  ui::Button* button(engine::GameObject* parent, const std::string& name, float x, float y, float w = 100,
                         float h = 100) {
    auto* b = panel(parent, name, x, y, w, h)->addComponent<ui::Button>();
    b->bind(ui::ButtonEvent::Press, rec, "pressed");
    b->bind(ui::ButtonEvent::Release, rec, "released");
    b->bind(ui::ButtonEvent::Click, rec, "clicked");
    return b;
  }
  // An image centred at (x, y) canvas units (origin bottom-left) of size w x h.
  engine::GameObject* panel(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    engine::GameObject* o = parent->addChild(name);
    auto* rt = o->addComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    o->addComponent<ui::Image>();
    return o;
  }
  // Canvas units (y up) of a 1280x720 screen to window pixels (y down).
  static engine::Vec2 px(float x, float y) { return {x, 720 - y}; }
  std::vector<std::string> takeCalls() {
    auto out = rec->calls;
    rec->calls.clear();
    return out;
  }

  engine::GameObject* recorderObject = nullptr;
  Recorder* rec = nullptr;
  ui::UiInput* ui = nullptr;
};

using Calls = std::vector<std::string>;

}  // namespace uitest
