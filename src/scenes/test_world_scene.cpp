/*
 * Builds a self-contained driving range: ground with stripes, a ramp and platform, loose crates, a
 * trigger zone and a truck with touch, key and gamepad controls. buildTestWorldScene resets the
 * shared CarSettings first, then makes the world, the truck, three cameras and the TestWorldPanel.
 * The controls come last because their buttons bind to that panel by operation name. At run time
 * the panel switches between the driving view and the full map and cycles the steering mode
 * through the same CarSettings. TestWorldTrigger reports bodies entering and leaving its zone.
 */
#include "scenes/test_world_scene.h"

#include <string>

#include "level/steering_wheel.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/packages/car-controller/truck_builder.h"
#include "platform/packages/minimap/full_map_view.h"
#include "platform/packages/minimap/mini_map.h"
#include "platform/packages/vehicle-physics/body_pause.h"
#include "platform/packages/vehicle-physics/vehicle_sound.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/pad_controls.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Vec2;
using engine::Vec3;
using render::PrimitiveShape;
namespace palette = ui::palette;

// The test world's own panel: the map view and the steering mode, switched by buttons.
class TestWorldPanel : public engine::Component {
  HW_COMPONENT(TestWorldPanel)
 public:
  // The three camera objects must be set before the first click, since ToggleMap uses them
  // unchecked. modeText may stay null.
  GameObject* mainCamera = nullptr;
  GameObject* mapCamera = nullptr;
  GameObject* miniMap = nullptr;
  ui::Text* modeText = nullptr;

  // The map camera's active flag is the state, so no separate one can drift from it. Opening the
  // map turns off the main camera and mini map and sets the time scale to 0, so the truck does not
  // drive on unseen; closing restores all of it.
  void ToggleMap() {
    bool open = !mapCamera->activeSelf();
    mapCamera->setActive(open);
    mainCamera->setActive(!open);
    miniMap->setActive(!open);
    engine().setTimeScale(open ? 0.0f : 1.0f);
  }
  // Buttons, then tilt, then the wheel, then buttons again.
  void NextSteering() {
    auto& s = carcontroller::CarSettings::of(engine());
    // At most one flag is set at a time, and neither means buttons. From neither, the first call
    // sets tilt, the second clears tilt and sets the wheel, the third clears the wheel. The wheel
    // is tested first, matching the order showMode uses.
    if (s.useSteeringWheelForSteering) {
      s.useSteeringWheelForSteering = false;
    } else if (s.useAccelerometerForSteering) {
      s.useAccelerometerForSteering = false;
      s.useSteeringWheelForSteering = true;
    } else {
      s.useAccelerometerForSteering = true;
    }
    showMode();
  }
  // The label is created without text, so it needs this first write before any button is pressed.
  void start() override { showMode(); }

 private:
  void showMode() {
    const auto& s = carcontroller::CarSettings::of(engine());
    if (modeText)
      modeText->text = s.useSteeringWheelForSteering ? "Steer: wheel"
                       : s.useAccelerometerForSteering ? "Steer: tilt (A/D)"
                                                       : "Steer: buttons";
  }
};

void TestWorldPanel::describe(engine::Describer<TestWorldPanel>& d) {
  // The operation strings are the names the Map and Steering buttons bind to; renaming one here
  // means changing buildControls too.
  d.field("mainCamera", &TestWorldPanel::mainCamera)
      .field("mapCamera", &TestWorldPanel::mapCamera)
      .field("miniMap", &TestWorldPanel::miniMap)
      .field("modeText", &TestWorldPanel::modeText)
      .operation("ToggleMap", &TestWorldPanel::ToggleMap)
      .operation("NextSteering", &TestWorldPanel::NextSteering);
}
HW_REGISTER(TestWorldPanel)

// Lights its marker while a rigid body is inside, and says so in the log.
class TestWorldTrigger : public engine::Component {
  HW_COMPONENT(TestWorldTrigger)
 public:
  render::MeshRenderer* marker = nullptr;
  // Counts colliders, not bodies, because one truck may bring several. With two colliders the
  // count goes 0, 1, 2, 1, 0, and the log gets one line at the first entry and one at the last
  // exit.
  int inside = 0;  // colliders inside now

 private:
  static std::string bodyName(physics::Collider& c) {
    // A collider without a rigid body has no body to name, so its own object's name is used.
    physics::Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->gameObject().name() : c.gameObject().name();
  }

 public:

  void onTriggerEnter(physics::Collider& other) override {
    if (inside++ == 0) engine::Log::info("trigger entered by " + bodyName(other));
    if (marker) marker->color = {0.2f, 0.9f, 0.3f, 0.6f};
  }
  void onTriggerExit(physics::Collider& other) override {
    // Clamping to 0 keeps an exit without a counted entry from driving the number negative, which
    // would stop the next entry from being logged as the first.
    if (--inside <= 0) {
      inside = 0;
      engine::Log::info("trigger left by " + bodyName(other));
      // The same colour buildTrigger gives the marker at the start; change the two together.
      if (marker) marker->color = {0.95f, 0.75f, 0.1f, 0.45f};
    }
  }
};

void TestWorldTrigger::describe(engine::Describer<TestWorldTrigger>& d) {
  d.field("marker", &TestWorldTrigger::marker).field("inside", &TestWorldTrigger::inside);
}
HW_REGISTER(TestWorldTrigger)

namespace {

// A static box: collider and shape.
GameObject* solidBox(engine::Scene& scene, const char* name, Vec3 at, Vec3 size, Vec3 euler, Color color) {
  // `at` is the centre of the box. Collider and shape share one size and one transform, so what is
  // seen is what is hit, tilt included. Without a Rigidbody the box stays where it is put.
  GameObject* o = scene.createObject(name);
  o->transform().setPosition(at);
  o->transform().setEulerAngles(euler);
  o->addComponent<physics::BoxCollider>()->size = size;
  render::addPrimitive(*o, {"Shape", PrimitiveShape::Box, {}, size, {}, color});
  return o;
}

void buildGround(engine::Scene& scene) {
  // One unit thick and centred at -0.5, so the surface lies at y = 0, the level the other heights
  // here count from.
  solidBox(scene, "Ground", {0, -0.5f, 0}, {400, 1, 400}, {}, {0.36f, 0.5f, 0.32f, 1});
  // Road stripes so speed and turning can be seen.
  GameObject* stripes = scene.createObject("Stripes");
  // Nineteen stripes from z = -180 to 180, each 6 long with 14 between them. Their top is at 0.02,
  // just above the ground, so the two surfaces do not flicker through each other.
  for (int i = -9; i <= 9; ++i)
    render::addPrimitive(*stripes, {"Stripe", PrimitiveShape::Box, {0, 0.01f, i * 20.0f}, {0.3f, 0.02f, 6}, {},
                                    {0.92f, 0.92f, 0.88f, 1}, false});
  // A 10 degree ramp up to a platform.
  solidBox(scene, "Ramp", {30, 2.1f, 40}, {12, 1, 30}, {-10, 0, 0}, {0.55f, 0.52f, 0.48f, 1});
  // The heights are matched to the ramp: its half length of 15 at 10 degrees rises about 2.6,
  // which puts the top of its upper end near y = 5.2 and z = 54.7. The platform's top is 4.7 + 0.5
  // = 5.2 and it begins at z = 54.5, so there is no step. Moving or tilting one means working out
  // the other again.
  solidBox(scene, "Platform", {30, 4.7f, 69.5f}, {12, 1, 30}, {}, {0.55f, 0.52f, 0.48f, 1});
}

void buildBoxes(engine::Scene& scene) {
  const Color colors[] = {{0.85f, 0.45f, 0.15f, 1}, {0.2f, 0.45f, 0.85f, 1}, {0.85f, 0.8f, 0.2f, 1}};
  for (int i = 0; i < 6; ++i) {
    GameObject* o = scene.createObject("Crate " + std::to_string(i + 1));
    // Two layers of three: i % 3 picks the column, i / 3 the layer. Crate 5 (i = 4) is at x =
    // -9.8, y = 1.8. The centres at 0.6 and 1.8 suit a crate 1.2 high, so the lower layer rests on
    // the ground and the upper one directly on it.
    o->transform().setPosition({-12.0f + (i % 3) * 2.2f, 0.6f + (i / 3) * 1.2f, 35});
    o->addComponent<physics::BoxCollider>()->size = {1.2f, 1.2f, 1.2f};
    // The Rigidbody is what makes a crate movable, unlike the boxes from solidBox.
    o->addComponent<physics::Rigidbody>()->mass = 150;
    render::addPrimitive(*o, {"Shape", PrimitiveShape::Box, {}, {1.2f, 1.2f, 1.2f}, {}, colors[i % 3]});
  }
}

void buildTrigger(engine::Scene& scene) {
  GameObject* zone = scene.createObject("Test Trigger");
  zone->transform().setPosition({0, 1.5f, 70});
  auto* c = zone->addComponent<physics::BoxCollider>();
  // A trigger reports contacts without blocking, so the truck can drive through. The zone is 3
  // high and centred at 1.5, so it reaches down to the ground.
  c->isTrigger = true;
  c->size = {8, 3, 8};
  auto* t = zone->addComponent<TestWorldTrigger>();
  t->marker = render::addPrimitive(*zone, {"Marker", PrimitiveShape::Box, {}, {8, 3, 8}, {},
                                           {0.95f, 0.75f, 0.1f, 0.45f}, false, true});
}

GameObject* buildControls(engine::Scene& scene, TestWorldPanel* panel) {
  GameObject* canvas = scene.createObject("Controls Canvas");
  ui::makeCanvas(*canvas);
  auto* m = canvas->addComponent<carcontroller::MobileControls>();
  // The test world's plainer buttons.
  auto control = [canvas](ui::ButtonDef def) {
    def.cornerRadius = 16;
    def.fontSize = 26;
    def.bold = false;
    return ui::button(canvas, def);
  };
  m->accelerator = control({.name = "Accelerator", .text = "GAS", .anchor = ui::kBottomRight, .at = {-110, 130},
                            .size = {150, 200}, .color = palette::go, .key = Key::Up, .altKey = Key::W});
  m->brake = control({.name = "Brake", .text = "BRAKE", .anchor = ui::kBottomRight, .at = {-290, 100},
                      .size = {170, 140}, .color = palette::stop, .key = Key::Down, .altKey = Key::S});
  m->handbrake = control({.name = "Handbrake", .text = "P", .anchor = ui::kBottomRight, .at = {-290, 230},
                          .size = {110, 90}, .color = palette::pad, .key = Key::Space});
  m->left = control({.name = "Left", .text = "<", .anchor = ui::kBottomLeft, .at = {110, 110}, .size = {150, 150},
                     .color = palette::pad, .key = Key::Left, .altKey = Key::A});
  m->right = control({.name = "Right", .text = ">", .anchor = ui::kBottomLeft, .at = {280, 110}, .size = {150, 150},
                      .color = palette::pad, .key = Key::Right, .altKey = Key::D});
  // Each driving control now has touch, keyboard and gamepad input on the same button, so
  // MobileControls has one object to read per control.
  ui::bindGamepad(m->accelerator->gameObject(), ui::PadControl::Accelerate);
  ui::bindGamepad(m->brake->gameObject(), ui::PadControl::Brake);
  ui::bindGamepad(m->handbrake->gameObject(), ui::PadControl::Handbrake);
  ui::bindGamepad(m->left->gameObject(), ui::PadControl::Left);
  ui::bindGamepad(m->right->gameObject(), ui::PadControl::Right);
  // A corner radius of 130 on a 260 unit square gives a circle. The wheel occupies the same corner
  // as Left and Right, and MobileControls is given all three.
  GameObject* wheel = &ui::panel(canvas, {.name = "Steering Wheel", .anchor = ui::kBottomLeft, .at = {190, 160},
                                          .size = {260, 260}, .color = palette::wheelRim, .cornerRadius = 130})
                           ->gameObject();
  // 120 long and centred 60 above the hub, so it runs from the middle to 10 units short of the
  // rim. It ignores raycasts so that a drag begun on it still turns the wheel.
  ui::panel(wheel, {.name = "Spoke", .at = {0, 60}, .size = {24, 120}, .color = palette::wheelSpoke,
                    .raycastTarget = false});
  auto* steering = wheel->addComponent<level::SteeringWheel>();
  steering->UI_Element = wheel;
  m->steeringWheel = wheel;
  // The callback holds a reference to the engine and asks for the active wheel's value at each
  // call, so it must not outlive the engine.
  m->wheelValue = [&e = *wheel->engine()] { return level::SteeringWheel::activeValue(e); };

  ui::Button* map = control({.name = "Map Button", .text = "MAP", .anchor = ui::kTopLeft, .at = {90, -60},
                                 .size = {140, 70}, .color = palette::pad, .key = Key::M});
  map->bind(ui::ButtonEvent::Click, panel, "ToggleMap");
  ui::bindGamepad(map->gameObject(), ui::PadControl::Map);
  ui::Button* mode = control({.name = "Steering Button", .text = "STEER", .anchor = ui::kTopLeft,
                                  .at = {250, -60}, .size = {140, 70}, .color = palette::pad, .key = Key::Tab});
  mode->bind(ui::ButtonEvent::Click, panel, "NextSteering");
  panel->modeText = ui::label(canvas, {.name = "Steering Mode", .anchor = ui::kTopLeft, .at = {520, -60},
                                       .size = {360, 50}, .fontSize = 26});
  ui::label(canvas, {.name = "Help", .anchor = ui::kBottom, .at = {0, 24}, .size = {900, 40},
                     .text = "W/Up gas  S/Down brake (reverse when stopped)  A/D steer  Space handbrake  M map  "
                             "Tab steering",
                     .fontSize = 20});
  return canvas;
}

}  // namespace

void buildTestWorldScene(engine::Scene& scene) {
  auto& settings = carcontroller::CarSettings::of(scene.engine());
  // Assigns through the reference, so the shared settings go back to their defaults in place and
  // nothing an earlier scene set carries over. The lines that follow, the tilt key included, rely
  // on this coming first.
  settings = carcontroller::CarSettings{};
  settings.controllerType = carcontroller::ControllerType::Mobile;
  settings.automaticGearSwitch = true;
  // Tilt steering is scaled by the player's stored sensitivity; give it the settings
  // panel's default when the player never set one, so tilt works here too.
  if (!scene.engine().prefs().hasKey(settings.tiltSensitivityKey))
    scene.engine().prefs().setFloat(settings.tiltSensitivityKey, 1.0f);

  GameObject* sun = scene.createObject("Directional Light");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->addComponent<render::Light>();

  buildGround(scene);
  buildBoxes(scene);
  buildTrigger(scene);

  carcontroller::TruckDef def;
  def.name = "Tanker";
  def.position = {0, 0.05f, 0};
  def.clips.engine = audio::AudioClip::loadIfPresent("engine");
  def.clips.brakeRelease = audio::AudioClip::loadIfPresent("busdoor");  // the same hiss of air
  def.clips.engineHigh = audio::AudioClip::loadIfPresent("engine_high");
  def.clips.reverseBeep = audio::AudioClip::loadIfPresent("reverse");
  def.clips.skid = audio::AudioClip::loadIfPresent("squeal");
  def.clips.stopHiss = audio::AudioClip::loadIfPresent("airbrake");
  // The truck must exist before the cameras, as the follow camera and the mini map both take its
  // object as their target.
  carcontroller::Truck truck = carcontroller::buildTruck(scene, def);
  truck.object->setTag("Player");
  truck.object->addComponent<vehiclephysics::VehicleSound>();
  truck.object->addComponent<vehiclephysics::BodyPause>();

  GameObject* cam = scene.createObject("Main Camera");
  cam->addComponent<render::Camera>()->depth = 0;
  cam->addComponent<audio::AudioListener>();
  cam->addComponent<carcontroller::CarCamera>()->setPlayerCar(truck.object);

  GameObject* mini = scene.createObject("MiniMap Camera");
  auto* miniCam = mini->addComponent<render::Camera>();
  miniCam->depth = 1;
  // Fractions of the screen: the right edge is at 0.76 + 0.22 = 0.98 and the upper one at 0.62 +
  // 0.34 = 0.96, a small view in the corner. Its depth of 1 draws it over the main camera's 0.
  miniCam->rect = {0.76f, 0.62f, 0.22f, 0.34f};
  auto* map = mini->addComponent<minimap::MiniMap>();
  map->target = truck.object;
  GameObject* arrow = scene.createObject("MiniMap Marker");
  render::addPrimitive(*arrow, {"Arrow", PrimitiveShape::Box, {}, {5, 0.5f, 9}, {}, {1, 0.2f, 0.1f, 1}, false, true});
  // The small white block at the front end of the arrow shows which way the marker points.
  render::addPrimitive(*arrow, {"Nose", PrimitiveShape::Box, {0, 0, 5}, {2, 0.5f, 2}, {}, {1, 1, 1, 1}, false, true});
  map->marker = arrow;

  GameObject* full = scene.createObject("Map Camera");
  full->addComponent<render::Camera>()->depth = 2;
  auto* view = full->addComponent<minimap::FullMapView>();
  // Around z = 30, a half extent of 120 reaches from -90 to 150, enough for the start, the crates,
  // the ramp and the trigger, though not the whole ground.
  view->halfExtent = 120;
  view->centre = {0, 0, 30};
  // Starts closed; ToggleMap reads this flag, so the first press opens the map.
  full->setActive(false);

  // The panel has an object of its own, so it stays active whichever cameras ToggleMap turns off.
  GameObject* panelObject = scene.createObject("Test World Panel");
  auto* panel = panelObject->addComponent<TestWorldPanel>();
  panel->mainCamera = cam;
  panel->mapCamera = full;
  panel->miniMap = mini;
  buildControls(scene, panel);
}

}  // namespace scenes
