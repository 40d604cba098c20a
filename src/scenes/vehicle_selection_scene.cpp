/*
 * Builds the garage screen as objects and components, then leaves its running to them. The
 * catalogue supplies both the models on the turntable and the lists of prices, stats and names,
 * matched by index. The vehicleSelection component on the canvas is the hub: it is handed the
 * labels, bars, dialogs and buttons it works on, and most buttons call its operations by name,
 * while the turning controls go straight to the turntable. The showroom therefore has to exist
 * before the controls, and the component before any button is bound to it.
 */
#include "platform/engine/assets.h"
#include "scenes/vehicle_selection_scene.h"

#include "platform/engine/source_location.h"
#include <string>

#include "front-end/menu_widgets.h"
#include "front-end/turntable.h"
#include "front-end/vehicle_selection.h"
#include "game-state/content_refusal.h"
#include "game-state/truck_catalog.h"
#include "models/showroom_model.h"
#include "models/truck_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/save_notice.h"
#include "platform/ui/widgets.h"
#include "scenes/stored_choices.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Vec2;
using frontend::vehicleSelection;
namespace w = frontend::widgets;
namespace palette = ui::palette;

namespace {

// A truck as the showroom shows it: its model on its wheels, lamps dark, name beneath.
void truckDisplay(GameObject* vehicles, const gamestate::Truck& truck, int index) {
  GameObject* o = vehicles->addChild("Truck" + std::to_string(index));
  models::TruckModel m = models::buildTruckModel(truck.look);
  render::addModel(*o, "Body", m.body);
  // Each axle gets two wheels, one either side of the centre line and raised by the wheel radius.
  // Axles 0 and 3 take the front wheel model and the others the rear one, so the order of m.axles
  // matters.
  for (std::size_t a = 0; a < m.axles.size(); ++a)
    for (float side : {-1.0f, 1.0f})
      render::addModel(*o, "Wheel", a == 0 || a == 3 ? m.frontWheel : m.rearWheel,
                       {side * models::kTruckTrackHalf, models::kTruckWheelRadius, m.axles[a]});
  // Truck 0 alone starts active. The others are built but hidden, so putting another on show takes
  // no new model.
  o->setActive(index == 0);
}

// The showroom and its turntable, seen from a camera placed so that the truck stands left
// of the stats panel; the turntable's disc carries the display models.
GameObject* showroom(engine::Scene& scene, const gamestate::TruckCatalog& catalog, frontend::Turntable*& table) {
  // These settings are static and not part of the scene, so they are reset before this scene sets
  // its own; a reset after the next two lines would undo them.
  render::RenderSettings::reset();
  render::RenderSettings::ambientLight = {0.5f, 0.52f, 0.58f, 1};
  render::RenderSettings::fog = false;
  GameObject* room = scene.createObject("Showroom");
  render::addModel(*room, "Room", models::showroomMesh(), {}, {}, false);
  render::addModel(*room, "Lamps", models::showroomLampsMesh(), {}, {}, false)->unlit = true;
  render::addModel(*room, "Plinth", models::turntablePlinthMesh());
  GameObject* disc = room->addChild("Turntable");
  disc->transform().setLocalEulerAngles({0, 0, 0});
  render::addModel(*disc, "Disc", models::turntableDiscMesh());
  // Handed back through the reference parameter, because the drag area and the turn buttons need
  // the turntable as their target.
  table = disc->addComponent<frontend::Turntable>();
  GameObject* vehicles = disc->addChild("Vehicles");
  // The trucks hang under the disc so that they turn with it, and stand 0.012 above its top to
  // keep the wheels clear of the surface.
  vehicles->transform().setLocalPosition({0, models::kTurntableTop + 0.012f, 0});
  // Children are added in catalogue order: child i of Vehicles is truck i, which the lists filled
  // later rely on.
  for (std::size_t i = 0; i < catalog.trucks.size(); ++i) truckDisplay(vehicles, catalog.trucks[i], static_cast<int>(i));

  GameObject* sun = scene.createObject("Showroom Light");
  sun->transform().setEulerAngles({52, 30, 0});
  auto* light = sun->addComponent<render::Light>();
  light->color = {1, 0.96f, 0.9f, 1};
  light->intensity = 0.9f;
  light->shadowStrength = 0.55f;
  GameObject* eye = scene.createObject("Showroom Camera");
  // Position and target share x = 4.2, so the view runs straight along z and the turntable at x =
  // 0 falls left of centre. The drop from 5.2 to 1.1 over 17.5 tilts it about 13 degrees down.
  eye->transform().setPosition({4.2f, 5.2f, -17.5f});
  eye->transform().lookAt({4.2f, 1.1f, 0});
  auto* cam = eye->addComponent<render::Camera>();
  cam->fieldOfView = 44;
  cam->backgroundColor = {0.2f, 0.22f, 0.26f, 1};
  return vehicles;
}

// One stat row: a caption, a muted track and an accent bar stretched over the track. The row hangs
// from the parent's top left, y being negative downwards. The 40 high caption and the 24 high
// track share a centre at y - 20, which is why the track starts 8 lower. Returns the bar, whose
// fill amount shows the value.
ui::Image* statBar(GameObject* parent, const char* name, const char* caption, float y) {
  ui::label(parent, {.name = std::string(name) + "Caption", .anchor = ui::kTopLeft, .pivot = ui::kTopLeft,
                     .at = {20, y}, .size = {170, 40}, .text = caption, .fontSize = 26,
                     .alignment = ui::TextAlign::Left});
  ui::Image* back = ui::panel(parent, {.name = std::string(name) + "Back", .anchor = ui::kTopLeft,
                                           .pivot = ui::kTopLeft, .at = {180, y - 8}, .size = {230, 24},
                                           .color = palette::muted, .cornerRadius = 12, .raycastTarget = false});
  ui::Image* bar = ui::panel(&back->gameObject(), {.name = name, .stretch = true, .color = palette::accent,
                                                       .cornerRadius = 12, .raycastTarget = false});
  bar->fillMethod = ui::FillMethod::Horizontal;
  // Empty until the garage component sets a value.
  bar->setFillAmount(0);
  return bar;
}

// A dialog whose OK button, also on Enter, calls the operation named `op` on the garage. `where`
// is defaulted in the parameter list so that it is taken at the call, and the binding carries the
// caller's place instead of this helper's.
ui::Dialog okDialog(GameObject* canvas, const char* name, const char* title, const char* message,
                    vehicleSelection* garage, const char* op, Vec2 size = {760, 420},
                    engine::SourceLocation where = engine::SourceLocation::current()) {
  ui::Dialog d = ui::dialog(canvas, {.name = name, .title = title, .message = message, .size = size});
  ui::Button* ok = ui::button(d.box, {.name = "Ok", .text = "OK", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                          .at = {0, 50}, .color = palette::accent, .key = Key::Enter});
  ok->bind(ui::ButtonEvent::Click, garage, op, {}, where);
  return d;
}

}  // namespace

void buildVehicleSelectionSceneWith(engine::Scene& scene, const gamestate::TruckCatalog& catalog) {
  gamestate::SoundManager* sound = w::soundManager(scene);
  frontend::Turntable* table = nullptr;
  // Fills `table` as well as returning the parent of the trucks; both are used below.
  GameObject* vehicles = showroom(scene, catalog, table);
  GameObject* canvas = w::screenCanvas(scene, "VehicleSelectionCanvas", Color::clear());
  // Behind every button: a drag across the showroom turns the truck.
  GameObject* dragArea = &ui::panel(canvas, {.name = "TurnByHand", .stretch = true, .color = Color::clear()})
                              ->gameObject();
  // Added before the other controls because later children of the canvas lie in front; created
  // last, this full-screen panel would take their presses.
  dragArea->addComponent<frontend::TurntableDrag>()->turntable = table;
  auto* garage = canvas->addComponent<vehicleSelection>();
  garage->sound = sound;

  ui::label(canvas, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -40}, .size = {600, 70},
                     .text = "Garage", .fontSize = 54, .bold = true});

  // Cash, top right, with the video that pays for more.
  GameObject* wallet = &ui::panel(canvas, {.name = "Wallet", .anchor = ui::kTopRight, .pivot = ui::kTopRight,
                                           .at = {-30, -30}, .size = {300, 84}, .color = palette::card,
                                           .cornerRadius = 20})
                            ->gameObject();
  ui::label(wallet, {.name = "Caption", .anchor = ui::kLeft, .pivot = ui::kLeft, .at = {20, 0}, .size = {100, 40},
                     .text = "CASH", .fontSize = 24, .alignment = ui::TextAlign::Left});
  garage->cashtext = ui::label(wallet, {.name = "Amount", .anchor = ui::kRight, .pivot = ui::kRight, .at = {-20, 0},
                                        .size = {170, 50}, .text = "0", .fontSize = 36, .bold = true,
                                        .alignment = ui::TextAlign::Right});
  ui::Button* video = ui::button(canvas, {.name = "WatchVideo", .text = "+500 for a video",
                                              .anchor = ui::kTopRight, .pivot = ui::kTopRight, .at = {-30, -126},
                                              .size = {300, 80}, .color = palette::good, .fontSize = 26});
  video->bind(ui::ButtonEvent::Click, garage, "WatchVideo");
  // Both watch-video buttons go into this list, this one first and the one in the cash dialog
  // second, so the garage can treat them alike.
  garage->rewardedVideoBtn.push_back(&video->gameObject());

  // The trucks, one on show on the turntable.
  for (const gamestate::Truck& t : catalog.trucks) {
    // Parallel lists, one entry per truck in each. Catalogue entry 2 is the child "Truck2",
    // vehicleprices[2], SpeedBarValue[2] and, further down, names[2]; skipping or sorting in one
    // place would show a truck with another's figures.
    garage->vehicleprices.push_back(t.price);
    garage->SpeedBarValue.push_back(t.stats.speed);
    garage->EngineBarValue.push_back(t.stats.engine);
    garage->SteerBarValue.push_back(t.stats.steering);
    garage->PowerBarValue.push_back(t.stats.power);
  }
  // The parent of all the display models, not a single truck.
  garage->vehicle = vehicles;
  auto* caption = canvas->addComponent<frontend::GarageCaption>();
  caption->vehicles = vehicles;
  caption->text = ui::label(canvas, {.name = "TruckName", .at = {-230, -105}, .size = {520, 60}, .text = "",
                                     .fontSize = 40, .bold = true});
  // Same order as the children of Vehicles, so a name can be found by the index of its truck.
  for (const gamestate::Truck& t : catalog.trucks) caption->names.push_back(t.name);
  // Turning by hand: held buttons at the turntable's foot, or the up and down arrows.
  ui::Button* turnLeft = ui::button(canvas, {.name = "TurnLeft", .text = "<<", .at = {-400, -105},
                                                 .size = {90, 70}, .color = palette::muted, .fontSize = 30,
                                                 .key = Key::Down});
  // Press starts the turn and release stops it. Left and right arrows already belong to Prev and
  // Next, hence down and up here.
  ui::pressAndRelease(turnLeft, table, "TurnLeft", "TurnStop");
  ui::Button* turnRight = ui::button(canvas, {.name = "TurnRight", .text = ">>", .at = {-60, -105},
                                                  .size = {90, 70}, .color = palette::muted, .fontSize = 30,
                                                  .key = Key::Up});
  ui::pressAndRelease(turnRight, table, "TurnRight", "TurnStop");

  // Not a raycast target, so a drag that begins on the sign still reaches the panel behind it.
  GameObject* lockSign = &ui::panel(canvas, {.name = "VehicleLock", .at = {-230, 110}, .size = {260, 90},
                                             .color = {0.05f, 0.05f, 0.07f, 0.85f}, .cornerRadius = 20,
                                             .raycastTarget = false})
                              ->gameObject();
  ui::label(lockSign, {.name = "Text", .size = {240, 70}, .text = "LOCKED", .fontSize = 44, .bold = true});
  garage->vehiclelock = lockSign;

  // Prev at x = -570 and Next at 110 lie evenly about -230, the x of the truck's name, the lock
  // sign and Buy; the turn buttons at -400 and -60 do too. Move them together.
  ui::Button* prev = ui::button(canvas, {.name = "Prev", .text = "<", .at = {-570, 60}, .size = {110, 140},
                                             .fontSize = 64, .key = Key::Left});
  // Prev, Next, Play and Back each have their own press operation but share ButtonReleased for the
  // release.
  ui::pressAndRelease(prev, garage, "PrevVehicle", "ButtonReleased");
  ui::Button* next = ui::button(canvas, {.name = "Next", .text = ">", .at = {110, 60}, .size = {110, 140},
                                             .fontSize = 64, .key = Key::Right});
  ui::pressAndRelease(next, garage, "NextVehicle", "ButtonReleased");

  // Stats, right of the truck.
  GameObject* stats = &ui::panel(canvas, {.name = "Stats", .anchor = ui::kTopRight, .pivot = ui::kTopRight,
                                          .at = {-30, -230}, .size = {440, 220}, .color = palette::card,
                                          .cornerRadius = 20})
                           ->gameObject();
  // Rows are 50 apart. The last caption runs from -170 to -210, inside the 220 high panel; a fifth
  // row would need a taller one.
  garage->SpeedBar = statBar(stats, "SpeedBar", "Speed", -20);
  garage->engineBar = statBar(stats, "EngineBar", "Engine", -70);
  garage->SteerBar = statBar(stats, "SteerBar", "Steering", -120);
  garage->Powerbar = statBar(stats, "PowerBar", "Power", -170);

  // Buy (with the price) shows while the truck on show is locked; Play beside it. Both stay
  // above the bottom banner.
  ui::Button* buy = ui::button(canvas, {.name = "Buy", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                            .at = {-230, 100}, .size = {360, 110}, .color = palette::good,
                                            .key = Key::B});
  buy->bind(ui::ButtonEvent::Click, garage, "BuyBtn");
  ui::label(&buy->gameObject(), {.name = "Caption", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -8},
                                 .size = {340, 44}, .text = "BUY", .fontSize = 36, .bold = true});
  // The price is a label of its own, so the garage can rewrite it and leave "BUY" alone.
  garage->vehicleprice = ui::label(&buy->gameObject(), {.name = "Price", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                                        .at = {0, 8}, .size = {340, 44}, .text = "0", .fontSize = 32});
  // The labels are children of the button, so hiding this object hides caption and price with it.
  garage->Buybtn = &buy->gameObject();

  ui::Button* play = ui::button(canvas, {.name = "Play", .text = "PLAY", .anchor = ui::kBottomRight,
                                             .pivot = ui::kBottomRight, .at = {-40, 100}, .size = {300, 120},
                                             .color = palette::accent, .fontSize = 50, .key = Key::P});
  ui::pressAndRelease(play, garage, "Play", "ButtonReleased");
  play->focusFirst = true;  // keyboard and gamepad start here
  ui::Button* back = ui::button(canvas, {.name = "Back", .text = "Back", .anchor = ui::kTopLeft,
                                             .pivot = ui::kTopLeft, .at = {30, -30}, .size = {180, ui::kThumb},
                                             .color = palette::muted});
  ui::pressAndRelease(back, garage, "Back", "ButtonReleased");

  // Its message is fixed, so the root alone is kept.
  garage->lockedDialoge = okDialog(canvas, "LockedDialoge", "Truck locked",
                                   "Buy this truck first, or pick one you own.", garage, "lockedOKBtn")
                              .root;
  // Taller than the default 420 to make room for the video button, which sits at 150 above the OK
  // button at 50.
  ui::Dialog cash = okDialog(canvas, "CashWarningDialoge", "Not enough cash",
                             "Complete levels or watch a video\nto earn more cash.", garage, "CashWarningBack",
                             {760, 520});
  garage->cashWaringDialoge = cash.root;
  ui::Button* warningVideo = ui::button(cash.box, {.name = "WatchVideo", .text = "+500 for a video",
                                                       .anchor = ui::kBottom, .pivot = ui::kBottom, .at = {0, 150},
                                                       .size = {320, 80}, .color = palette::good, .fontSize = 26});
  warningVideo->bind(ui::ButtonEvent::Click, garage, "WatchVideo");
  garage->rewardedVideoBtn.push_back(&warningVideo->gameObject());
  // Kept besides the root so that the garage can replace the default wording.
  garage->cashWarningText = cash.message;
  // Built with an empty message; the label is handed over below for the garage to fill.
  ui::Dialog congrats = okDialog(canvas, "ConratulationDialoge", "New truck", "", garage, "Congrats_Ok");
  garage->ConratulationDialoge = congrats.root;
  garage->ConratulationDialoge_text = congrats.message;

  w::frameRateCorner(canvas);
  ui::SaveNotice::addTo(canvas);
  addStoredChoices(scene);
}

void buildVehicleSelectionScene(engine::Scene& scene) {
  gamestate::TruckCatalog catalog = gamestate::loadTruckCatalog(engine::assetPath("trucks.json"));
  // Checked before anything is built: a refused catalogue ends in refuseToStart with no part of
  // the garage in the scene.
  if (!catalog.ok()) return gamestate::refuseToStart(scene, "the garage cannot open: its truck data was refused");
  buildVehicleSelectionSceneWith(scene, catalog);
}

}  // namespace scenes
