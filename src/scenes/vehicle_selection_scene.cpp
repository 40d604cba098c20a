#include "platform/engine/assets.h"
#include "scenes/vehicle_selection_scene.h"

#include <source_location>
#include <string>

#include "front-end/menu_widgets.h"
#include "front-end/vehicle_selection.h"
#include "game-state/content_refusal.h"
#include "game-state/truck_catalog.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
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

Color lighter(Color c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1}; }

void shape(GameObject* parent, const char* name, Vec2 at, Vec2 size, Color colour, float radius) {
  ui::panel(parent, {.name = name, .at = at, .size = size, .color = colour, .cornerRadius = radius,
                     .raycastTarget = false});
}

// A side view of a tanker in the truck's paint, with its name beneath.
void truckCard(GameObject* display, const gamestate::Truck& truck, int index) {
  GameObject* card = ui::element(display, {.name = "Truck" + std::to_string(index), .size = {620, 300}});
  shape(card, "Tank", {-60, 40}, {400, 130}, lighter(truck.colour, 0.55f), 60);
  shape(card, "Stripe", {-60, 40}, {400, 22}, truck.colour, 0);
  shape(card, "Chassis", {0, -34}, {560, 24}, {0.2f, 0.2f, 0.22f, 1}, 6);
  shape(card, "Cab", {210, 26}, {140, 150}, truck.colour, 20);
  shape(card, "Window", {232, 56}, {80, 56}, {0.55f, 0.78f, 0.92f, 1}, 10);
  for (float x : {-200.0f, -110.0f, 200.0f}) {
    shape(card, "Wheel", {x, -56}, {70, 70}, {0.08f, 0.08f, 0.09f, 1}, 35);
    shape(card, "Hub", {x, -56}, {28, 28}, {0.7f, 0.7f, 0.72f, 1}, 14);
  }
  ui::label(card, {.name = "Name", .at = {0, -120}, .size = {600, 56}, .text = truck.name, .fontSize = 40,
                   .bold = true});
  card->setActive(index == 0);
}

engine::Image* statBar(GameObject* parent, const char* name, const char* caption, float y) {
  ui::label(parent, {.name = std::string(name) + "Caption", .anchor = ui::kTopLeft, .pivot = ui::kTopLeft,
                     .at = {20, y}, .size = {170, 40}, .text = caption, .fontSize = 26,
                     .alignment = engine::TextAlign::Left});
  engine::Image* back = ui::panel(parent, {.name = std::string(name) + "Back", .anchor = ui::kTopLeft,
                                           .pivot = ui::kTopLeft, .at = {180, y - 8}, .size = {230, 24},
                                           .color = palette::muted, .cornerRadius = 12, .raycastTarget = false});
  engine::Image* bar = ui::panel(&back->gameObject(), {.name = name, .stretch = true, .color = palette::accent,
                                                       .cornerRadius = 12, .raycastTarget = false});
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->setFillAmount(0);
  return bar;
}

ui::Dialog okDialog(GameObject* canvas, const char* name, const char* title, const char* message,
                    vehicleSelection* garage, const char* op, Vec2 size = {760, 420},
                    std::source_location where = std::source_location::current()) {
  ui::Dialog d = ui::dialog(canvas, {.name = name, .title = title, .message = message, .size = size});
  engine::Button* ok = ui::button(d.box, {.name = "Ok", .text = "OK", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                          .at = {0, 50}, .color = palette::accent, .key = Key::Enter});
  ok->bind(engine::ButtonEvent::Click, garage, op, {}, where);
  return d;
}

}  // namespace

void buildVehicleSelectionSceneWith(engine::Scene& scene, const gamestate::TruckCatalog& catalog) {
  frontend::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "VehicleSelectionCanvas");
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
                     .text = "CASH", .fontSize = 24, .alignment = engine::TextAlign::Left});
  garage->cashtext = ui::label(wallet, {.name = "Amount", .anchor = ui::kRight, .pivot = ui::kRight, .at = {-20, 0},
                                        .size = {170, 50}, .text = "0", .fontSize = 36, .bold = true,
                                        .alignment = engine::TextAlign::Right});
  engine::Button* video = ui::button(canvas, {.name = "WatchVideo", .text = "+500 for a video",
                                              .anchor = ui::kTopRight, .pivot = ui::kTopRight, .at = {-30, -126},
                                              .size = {300, 80}, .color = palette::good, .fontSize = 26});
  video->bind(engine::ButtonEvent::Click, garage, "WatchVideo");
  garage->rewardedVideoBtn.push_back(&video->gameObject());

  // The trucks, one on show.
  GameObject* display = ui::element(canvas, {.name = "Vehicles", .at = {-230, 60}, .size = {620, 320}});
  for (std::size_t i = 0; i < catalog.trucks.size(); ++i) {
    const gamestate::Truck& t = catalog.trucks[i];
    truckCard(display, t, static_cast<int>(i));
    garage->vehicleprices.push_back(t.price);
    garage->SpeedBarValue.push_back(t.stats.speed);
    garage->EngineBarValue.push_back(t.stats.engine);
    garage->SteerBarValue.push_back(t.stats.steering);
    garage->PowerBarValue.push_back(t.stats.power);
  }
  garage->vehicle = display;

  GameObject* lockSign = &ui::panel(canvas, {.name = "VehicleLock", .at = {-230, 110}, .size = {260, 90},
                                             .color = {0.05f, 0.05f, 0.07f, 0.85f}, .cornerRadius = 20,
                                             .raycastTarget = false})
                              ->gameObject();
  ui::label(lockSign, {.name = "Text", .size = {240, 70}, .text = "LOCKED", .fontSize = 44, .bold = true});
  garage->vehiclelock = lockSign;

  engine::Button* prev = ui::button(canvas, {.name = "Prev", .text = "<", .at = {-570, 60}, .size = {110, 140},
                                             .fontSize = 64, .key = Key::Left});
  ui::pressAndRelease(prev, garage, "PrevVehicle", "ButtonReleased");
  engine::Button* next = ui::button(canvas, {.name = "Next", .text = ">", .at = {110, 60}, .size = {110, 140},
                                             .fontSize = 64, .key = Key::Right});
  ui::pressAndRelease(next, garage, "NextVehicle", "ButtonReleased");

  // Stats, right of the truck.
  GameObject* stats = &ui::panel(canvas, {.name = "Stats", .anchor = ui::kTopRight, .pivot = ui::kTopRight,
                                          .at = {-30, -230}, .size = {440, 220}, .color = palette::card,
                                          .cornerRadius = 20})
                           ->gameObject();
  garage->SpeedBar = statBar(stats, "SpeedBar", "Speed", -20);
  garage->engineBar = statBar(stats, "EngineBar", "Engine", -70);
  garage->SteerBar = statBar(stats, "SteerBar", "Steering", -120);
  garage->Powerbar = statBar(stats, "PowerBar", "Power", -170);

  // Buy (with the price) shows while the truck on show is locked; Play beside it. Both stay
  // above the bottom banner.
  engine::Button* buy = ui::button(canvas, {.name = "Buy", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                            .at = {-230, 100}, .size = {360, 110}, .color = palette::good,
                                            .key = Key::B});
  buy->bind(engine::ButtonEvent::Click, garage, "BuyBtn");
  ui::label(&buy->gameObject(), {.name = "Caption", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -8},
                                 .size = {340, 44}, .text = "BUY", .fontSize = 36, .bold = true});
  garage->vehicleprice = ui::label(&buy->gameObject(), {.name = "Price", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                                        .at = {0, 8}, .size = {340, 44}, .text = "0", .fontSize = 32});
  garage->Buybtn = &buy->gameObject();

  engine::Button* play = ui::button(canvas, {.name = "Play", .text = "PLAY", .anchor = ui::kBottomRight,
                                             .pivot = ui::kBottomRight, .at = {-40, 100}, .size = {300, 120},
                                             .color = palette::accent, .fontSize = 50, .key = Key::P});
  ui::pressAndRelease(play, garage, "Play", "ButtonReleased");
  play->focusFirst = true;  // keyboard and gamepad start here
  engine::Button* back = ui::button(canvas, {.name = "Back", .text = "Back", .anchor = ui::kTopLeft,
                                             .pivot = ui::kTopLeft, .at = {30, -30}, .size = {180, ui::kThumb},
                                             .color = palette::muted});
  ui::pressAndRelease(back, garage, "Back", "ButtonReleased");

  garage->lockedDialoge = okDialog(canvas, "LockedDialoge", "Truck locked",
                                   "Buy this truck first, or pick one you own.", garage, "lockedOKBtn")
                              .root;
  ui::Dialog cash = okDialog(canvas, "CashWarningDialoge", "Not enough cash",
                             "Complete levels or watch a video\nto earn more cash.", garage, "CashWarningBack",
                             {760, 520});
  garage->cashWaringDialoge = cash.root;
  engine::Button* warningVideo = ui::button(cash.box, {.name = "WatchVideo", .text = "+500 for a video",
                                                       .anchor = ui::kBottom, .pivot = ui::kBottom, .at = {0, 150},
                                                       .size = {320, 80}, .color = palette::good, .fontSize = 26});
  warningVideo->bind(engine::ButtonEvent::Click, garage, "WatchVideo");
  garage->rewardedVideoBtn.push_back(&warningVideo->gameObject());
  garage->cashWarningText = cash.message;
  ui::Dialog congrats = okDialog(canvas, "ConratulationDialoge", "New truck", "", garage, "Congrats_Ok");
  garage->ConratulationDialoge = congrats.root;
  garage->ConratulationDialoge_text = congrats.message;

  w::frameRateCorner(canvas);
  engine::SaveNotice::addTo(canvas);
  addStoredChoices(scene);
}

void buildVehicleSelectionScene(engine::Scene& scene) {
  gamestate::TruckCatalog catalog = gamestate::loadTruckCatalog(engine::assetPath("trucks.json"));
  if (!catalog.ok()) return gamestate::refuseToStart(scene, "the garage cannot open: its truck data was refused");
  buildVehicleSelectionSceneWith(scene, catalog);
}

}  // namespace scenes
