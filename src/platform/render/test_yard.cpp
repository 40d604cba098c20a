/*
 * Builds a fixed scene from primitives, a sun, two cameras and HUD elements, and works out two
 * ground points for checking the tower's shadow. buildTestYard fills the scene it is given, with
 * addTruck and addHud for the parts made of many pieces. testYardProbes needs no scene: it follows
 * the light from the tower's top to the ground, so it can be called before or after the build.
 * Both use the same sun angles, tower base and tower height, which keeps the probes in step with
 * the scene.
 */
#include "platform/render/test_yard.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/gui_label.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace render {

namespace {

using engine::Color;
using engine::Vec3;

constexpr Vec3 kSunEuler{45, 120, 0};
constexpr Vec3 kTowerBase{9, 0, 6};
constexpr float kTowerHeight = 7;

Vec3 sunDirection() { return engine::Quat::euler(kSunEuler) * Vec3::forward(); }

void addTruck(engine::Scene& scene) {
  engine::GameObject* truck = scene.createObject("Truck");
  truck->transform().setLocalPosition({-1, 0, 2});
  truck->transform().setLocalEulerAngles({0, 20, 0});
  const Color red{0.78f, 0.16f, 0.12f, 1}, steel{0.72f, 0.74f, 0.78f, 1}, dark{0.12f, 0.12f, 0.13f, 1};
  addPrimitive(*truck, {"Chassis", PrimitiveShape::Box, {0, 0.9f, 0}, {2.2f, 0.4f, 9}, {}, dark});
  addPrimitive(*truck, {"Cab", PrimitiveShape::Box, {0, 2.0f, 3.4f}, {2.3f, 2.2f, 2.0f}, {}, red});
  // The cab's front face is at z = 3.4 + 1.0 = 4.4; the glass spans 4.385 to 4.435, so it stands
  // out a little and does not share a plane with the cab.
  addPrimitive(*truck, {"Windscreen", PrimitiveShape::Box, {0, 2.5f, 4.41f}, {2.0f, 0.9f, 0.05f}, {},
                        {0.2f, 0.3f, 0.4f, 1}});
  // The size is in the cylinder's own axes, before the turn about x: 6.0 is the length, which the
  // turn lays along the truck.
  addPrimitive(*truck, {"Tank", PrimitiveShape::Cylinder, {0, 2.25f, -1.1f}, {2.3f, 6.0f, 2.3f}, {90, 0, 0}, steel});
  for (int i = 0; i < 6; ++i) {
    // Three axles of two wheels: i = 0, 1 at the front, then 2, 3 and 4, 5 close together at the
    // back, even i on the negative x side.
    float z = i < 2 ? 3.3f : (i < 4 ? -2.4f : -3.6f);
    float x = (i % 2 == 0) ? -1.15f : 1.15f;
    addPrimitive(*truck, {"Wheel", PrimitiveShape::Cylinder, {x, 0.55f, z}, {1.1f, 0.4f, 1.1f}, {0, 0, 90}, dark});
  }
  addPrimitive(*truck, {"Lamp", PrimitiveShape::Sphere, {0.8f, 1.3f, 4.45f}, {0.3f, 0.3f, 0.1f}, {},
                        {1, 0.95f, 0.6f, 1}, false, true});
}

void addHud(engine::Scene& scene) {
  engine::GameObject* hud = scene.createObject("HUD");
  hud->addComponent<ui::Canvas>();

  engine::GameObject* title = hud->addChild("Title");
  auto* rt = title->addComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->anchoredPosition = {24, -16};
  rt->sizeDelta = {420, 48};
  auto* text = title->addComponent<ui::Text>();
  text->text = "haulwise 36 km/h";
  text->fontSize = 34;
  text->alignment = ui::TextAlign::Left;

  engine::GameObject* gauge = hud->addChild("Gauge");
  rt = gauge->addComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {110, 110};
  rt->sizeDelta = {150, 150};
  auto* ring = gauge->addComponent<ui::Image>();
  ring->sprite = "circle";
  ring->color = {0.1f, 0.8f, 0.3f, 0.9f};
  ring->fillMethod = ui::FillMethod::Radial360;
  ring->setFillAmount(0.65f);

  // A needle turned 36 degrees clockwise about its foot, as the speedometer turns it.
  engine::GameObject* needle = gauge->addChild("Needle");
  rt = needle->addComponent<ui::RectTransform>();
  // The anchors at the gauge's centre and the pivot on the needle's bottom edge put its foot at
  // that centre, and the renderer turns an element about its pivot.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {8, 70};
  needle->transform().setLocalEulerAngles({0, 0, -36});
  needle->addComponent<ui::Image>()->color = {0.9f, 0.1f, 0.1f, 1};

  engine::GameObject* slider = hud->addChild("Slider");
  rt = slider->addComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0};
  rt->anchoredPosition = {0, 50};
  rt->sizeDelta = {360, 32};
  // No image or text is added to the slider, so the renderer draws its built-in track, fill and
  // knob.
  slider->addComponent<ui::Slider>()->setValueWithoutNotify(0.4f);

  engine::GameObject* button = hud->addChild("Go");
  rt = button->addComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 0};
  rt->anchoredPosition = {-120, 80};
  rt->sizeDelta = {180, 80};
  auto* face = button->addComponent<ui::Image>();
  face->sprite = "rounded";
  face->color = {0.95f, 0.6f, 0.1f, 1};
  button->addComponent<ui::Button>();
  engine::GameObject* label = button->addChild("Label");
  label->addComponent<ui::RectTransform>()->setStretch();
  auto* go = label->addComponent<ui::Text>();
  go->text = "GO";
  go->fontSize = 36;
  go->bold = true;
  go->color = Color::black();
}

// Asks for an immediate-mode label on every GUI pass.
class YardLabel : public engine::Component {
  HW_COMPONENT(YardLabel)
 public:
  void onGUI() override {
    GuiStyle style;
    style.fontSize = 18;
    style.textColor = {0, 0, 0.5f, 1};
    style.alignment = GuiAnchor::UpperRight;
    Gui::label(engine(), {0, 0, 1260, 40}, "test yard", style);
  }
};

}  // namespace

void YardLabel::describe(engine::Describer<YardLabel>&) {}
HW_REGISTER(YardLabel)

YardProbes testYardProbes() {
  Vec3 d = sunDirection();
  Vec3 top = kTowerBase + Vec3{0, kTowerHeight, 0};
  // Stepping back along d by top.y / d.y cancels the height: top.y - d.y * (top.y / d.y) = 0. The
  // sun must not be level, as d.y would then be 0.
  Vec3 tip = top - d * (top.y / d.y);  // where the top's shadow meets the ground
  tip.y = 0;
  Vec3 along = tip - kTowerBase;
  Vec3 middle = kTowerBase + along * 0.5f;
  // Beside the shadow's middle, well clear of its edge (the tower is 2 m wide), on the side
  // that faces the driving camera so the tower cannot hide it.
  Vec3 side = Vec3{along.z, 0, -along.x}.normalized();
  // side is at right angles to the shadow, since along.x * along.z - along.z * along.x = 0. The
  // 3.5 m step clears the tower's half diagonal of about 1.4 m.
  return {middle, middle + side * 3.5f};
}

void buildTestYard(engine::Scene& scene) {
  engine::GameObject* sun = scene.createObject("Sun");
  sun->transform().setLocalEulerAngles(kSunEuler);
  sun->addComponent<Light>();

  engine::GameObject* world = scene.createObject("World");
  addPrimitive(*world, {"Ground", PrimitiveShape::Plane, {0, 0, 0}, {160, 1, 160}, {}, {0.46f, 0.56f, 0.36f, 1}});
  // The slab's top is at 0.01 + 0.01 = 0.02, just above the ground plane, so the two do not
  // flicker through each other.
  addPrimitive(*world, {"Road", PrimitiveShape::Box, {-1, 0.01f, 0}, {8, 0.02f, 160}, {}, {0.3f, 0.3f, 0.32f, 1}});
  addPrimitive(*world, {"Tower", PrimitiveShape::Box, kTowerBase + Vec3{0, kTowerHeight / 2, 0},
                        {2, kTowerHeight, 2}, {}, {0.85f, 0.82f, 0.7f, 1}});
  // y is the centre's height and also half the crate's height: 0.75 gives a crate 1.5 tall, 1.5
  // gives one 3 tall, and each stands on the ground.
  const Vec3 crates[] = {{6, 0.75f, -4}, {-7, 0.75f, 9}, {4, 0.75f, 16}, {-9, 1.5f, -2}};
  for (Vec3 c : crates)
    addPrimitive(*world, {"Crate", PrimitiveShape::Box, c, {1.5f, c.y * 2, 1.5f}, {0, 25, 0}, {0.6f, 0.42f, 0.2f, 1}});
  addPrimitive(*world, {"Ball", PrimitiveShape::Sphere, {-5, 1, 14}, {2, 2, 2}, {}, {0.2f, 0.4f, 0.85f, 1}});
  addTruck(scene);

  engine::GameObject* cam = scene.createObject("Main Camera");
  cam->transform().setLocalPosition({-11, 7, -13});
  cam->transform().lookAt({2, 1, 5});
  cam->addComponent<Camera>();

  engine::GameObject* map = scene.createObject("Map Camera");
  map->transform().setLocalPosition({0, 80, 2});
  map->transform().setLocalEulerAngles({90, 0, 0});
  auto* mc = map->addComponent<Camera>();
  mc->orthographic = true;
  mc->orthographicSize = 22;
  mc->depth = 1;
  mc->rect = {0.76f, 0.68f, 0.22f, 0.29f};
  mc->backgroundColor = {0.1f, 0.1f, 0.12f, 1};

  addHud(scene);
  scene.createObject("Label")->addComponent<YardLabel>();
}

}  // namespace render
