#include "platform/engine/assets.h"
#include "scenes/vehicle_selection_scene.h"

#include <string>

#include "front-end/menu_widgets.h"
#include "front-end/vehicle_selection.h"
#include "game-state/truck_catalog.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Vec2;
using frontend::vehicleSelection;
namespace w = frontend::widgets;
namespace palette = frontend::widgets::palette;

namespace {

Color lighter(Color c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1}; }

void shape(GameObject* parent, const char* name, Vec2 at, Vec2 size, Color colour, float radius) {
  w::panel(parent, name, at, size, colour, w::kCenter, radius)->raycastTarget = false;
}

// A side view of a tanker in the truck's paint, with its name beneath.
void truckCard(GameObject* display, const gamestate::Truck& truck, int index) {
  GameObject* card = w::element(display, "Truck" + std::to_string(index), {0, 0}, {620, 300});
  shape(card, "Tank", {-60, 40}, {400, 130}, lighter(truck.colour, 0.55f), 60);
  shape(card, "Stripe", {-60, 40}, {400, 22}, truck.colour, 0);
  shape(card, "Chassis", {0, -34}, {560, 24}, {0.2f, 0.2f, 0.22f, 1}, 6);
  shape(card, "Cab", {210, 26}, {140, 150}, truck.colour, 20);
  shape(card, "Window", {232, 56}, {80, 56}, {0.55f, 0.78f, 0.92f, 1}, 10);
  for (float x : {-200.0f, -110.0f, 200.0f}) {
    shape(card, "Wheel", {x, -56}, {70, 70}, {0.08f, 0.08f, 0.09f, 1}, 35);
    shape(card, "Hub", {x, -56}, {28, 28}, {0.7f, 0.7f, 0.72f, 1}, 14);
  }
  w::label(card, "Name", truck.name, {0, -120}, {600, 56}, 40)->bold = true;
  card->setActive(index == 0);
}

engine::Image* statBar(GameObject* parent, const char* name, const char* caption, float y) {
  w::label(parent, std::string(name) + "Caption", caption, {20, y}, {170, 40}, 26, w::kTopLeft)->alignment =
      engine::TextAlign::Left;
  engine::Image* back = w::panel(parent, std::string(name) + "Back", {180, y - 8}, {230, 24}, palette::muted,
                                 w::kTopLeft, 12);
  back->raycastTarget = false;
  engine::Image* bar = w::stretchPanel(&back->gameObject(), name, palette::accent);
  bar->cornerRadius = 12;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->raycastTarget = false;
  bar->setFillAmount(0);
  return bar;
}

GameObject* okDialog(GameObject* canvas, const char* name, const char* title, const char* message,
                     vehicleSelection* garage, const char* op, Vec2 size = {760, 420}) {
  GameObject* d = w::dialog(canvas, name, title, message, size);
  engine::Button* ok = w::button(w::dialogBox(d), "Ok", "OK", {0, 50}, {240, w::kThumb}, palette::accent, w::kBottom);
  w::onClick(ok, garage, op);
  w::shortcut(ok, Key::Enter);
  return d;
}

}  // namespace

void buildVehicleSelectionSceneWith(engine::Scene& scene, const gamestate::TruckCatalog& catalog) {
  frontend::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "VehicleSelectionCanvas");
  auto* garage = canvas->addComponent<vehicleSelection>();
  garage->sound = sound;

  w::label(canvas, "Title", "Garage", {0, -40}, {600, 70}, 54, w::kTop)->bold = true;

  // Cash, top right, with the video that pays for more.
  GameObject* wallet = &w::panel(canvas, "Wallet", {-30, -30}, {300, 84}, palette::card, w::kTopRight, 20)->gameObject();
  w::label(wallet, "Caption", "CASH", {20, 0}, {100, 40}, 24, {0, 0.5f})->alignment = engine::TextAlign::Left;
  garage->cashtext = w::label(wallet, "Amount", "0", {-20, 0}, {170, 50}, 36, {1, 0.5f});
  garage->cashtext->alignment = engine::TextAlign::Right;
  garage->cashtext->bold = true;
  engine::Button* video = w::button(canvas, "WatchVideo", "+500 for a video", {-30, -126}, {300, 80}, palette::good,
                                    w::kTopRight, 26);
  w::onClick(video, garage, "WatchVideo");
  garage->rewardedVideoBtn.push_back(&video->gameObject());

  // The trucks, one on show.
  GameObject* display = w::element(canvas, "Vehicles", {-230, 60}, {620, 320});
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

  GameObject* lockSign = &w::panel(canvas, "VehicleLock", {-230, 110}, {260, 90}, {0.05f, 0.05f, 0.07f, 0.85f},
                                   w::kCenter, 20)->gameObject();
  lockSign->getComponent<engine::Image>()->raycastTarget = false;
  w::label(lockSign, "Text", "LOCKED", {0, 0}, {240, 70}, 44)->bold = true;
  garage->vehiclelock = lockSign;

  engine::Button* prev = w::button(canvas, "Prev", "<", {-570, 60}, {110, 140}, palette::secondary, w::kCenter, 64);
  w::pressAndRelease(prev, garage, "PrevVehicle", "ButtonReleased");
  w::shortcut(prev, Key::Left);
  engine::Button* next = w::button(canvas, "Next", ">", {110, 60}, {110, 140}, palette::secondary, w::kCenter, 64);
  w::pressAndRelease(next, garage, "NextVehicle", "ButtonReleased");
  w::shortcut(next, Key::Right);

  // Stats, right of the truck.
  GameObject* stats = &w::panel(canvas, "Stats", {-30, -230}, {440, 220}, palette::card, w::kTopRight, 20)->gameObject();
  garage->SpeedBar = statBar(stats, "SpeedBar", "Speed", -20);
  garage->engineBar = statBar(stats, "EngineBar", "Engine", -70);
  garage->SteerBar = statBar(stats, "SteerBar", "Steering", -120);
  garage->Powerbar = statBar(stats, "PowerBar", "Power", -170);

  // Buy (with the price) shows while the truck on show is locked; Play beside it.
  engine::Button* buy = w::button(canvas, "Buy", "", {-230, 50}, {360, 110}, palette::good, w::kBottom);
  w::onClick(buy, garage, "BuyBtn");
  w::shortcut(buy, Key::B);
  w::label(&buy->gameObject(), "Caption", "BUY", {0, -8}, {340, 44}, 36, w::kTop)->bold = true;
  garage->vehicleprice = w::label(&buy->gameObject(), "Price", "0", {0, 8}, {340, 44}, 32, w::kBottom);
  garage->Buybtn = &buy->gameObject();

  engine::Button* play = w::button(canvas, "Play", "PLAY", {-40, 100}, {300, 120}, palette::accent, w::kBottomRight, 50);
  w::pressAndRelease(play, garage, "Play", "ButtonReleased");
  w::shortcut(play, Key::P);
  engine::Button* back = w::button(canvas, "Back", "Back", {30, -30}, {180, w::kThumb}, palette::muted, w::kTopLeft);
  w::pressAndRelease(back, garage, "Back", "ButtonReleased");

  garage->lockedDialoge = okDialog(canvas, "LockedDialoge", "Truck locked",
                                   "Buy this truck first, or pick one you own.", garage, "lockedOKBtn");
  garage->cashWaringDialoge = okDialog(canvas, "CashWarningDialoge", "Not enough cash",
                                       "Complete levels or watch a video\nto earn more cash.", garage, "CashWarningBack",
                                       {760, 520});
  engine::Button* warningVideo = w::button(w::dialogBox(garage->cashWaringDialoge), "WatchVideo", "+500 for a video",
                                           {0, 150}, {320, 80}, palette::good, w::kBottom, 26);
  w::onClick(warningVideo, garage, "WatchVideo");
  garage->rewardedVideoBtn.push_back(&warningVideo->gameObject());
  garage->ConratulationDialoge = okDialog(canvas, "ConratulationDialoge", "New truck", "", garage, "Congrats_Ok");
  garage->ConratulationDialoge_text = w::dialogMessage(garage->ConratulationDialoge);

  w::frameRateCorner(canvas);
}

void buildVehicleSelectionScene(engine::Scene& scene) {
  buildVehicleSelectionSceneWith(scene, gamestate::loadTruckCatalog(engine::assetPath("trucks.json")));
}

}  // namespace scenes
