#include "scenes/main_menu_scene.h"

#include "front-end/game_settings.h"
#include "front-end/main_menu_scipt.h"
#include "front-end/menu_widgets.h"
#include "front-end/shadow_preference.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace scenes {

using engine::GameObject;
using engine::Key;
using engine::Vec2;
using frontend::GameSettings;
using frontend::MainMenuScipt;
namespace w = frontend::widgets;
namespace palette = frontend::widgets::palette;

namespace {

constexpr const char* kNewsLink = "https://haulwise.example.com/news";

// One settings row: its caption on the left and a toggle button with two state icons (the
// first shown while the setting is on) that `op` flips.
engine::Button* toggleRow(GameObject* box, const char* name, const char* caption, float y, GameSettings* settings,
                          const char* op, const char* onText, const char* offText, GameObject** onIcon,
                          GameObject** offIcon) {
  w::label(box, std::string(name) + "Caption", caption, {-170, y}, {360, 60}, 32)->alignment =
      engine::TextAlign::Left;
  engine::Button* b = w::button(box, std::string(name) + "Toggle", "", {190, y}, {240, 80}, palette::muted);
  w::onClick(b, settings, op);
  GameObject* o = &b->gameObject();
  *onIcon = &w::panel(o, "On", {0, 0}, {240, 80}, palette::good, w::kCenter, 18)->gameObject();
  w::label(*onIcon, "Text", onText, {0, 0}, {220, 70}, 30)->bold = true;
  *offIcon = &w::panel(o, "Off", {0, 0}, {240, 80}, palette::danger, w::kCenter, 18)->gameObject();
  w::label(*offIcon, "Text", offText, {0, 0}, {220, 70}, 30)->bold = true;
  // The icons only show the state; taps go to the toggle.
  (*onIcon)->getComponent<engine::Image>()->raycastTarget = false;
  (*offIcon)->getComponent<engine::Image>()->raycastTarget = false;
  return b;
}

GameObject* buildSettingsPanel(GameObject* canvas, frontend::SoundManager* sound, MainMenuScipt* menu) {
  engine::Image* backdrop = w::stretchPanel(canvas, "SettingDialoge", palette::shade);
  GameObject* d = &backdrop->gameObject();
  GameObject* box = &w::panel(d, "Box", {0, 0}, {860, 680}, palette::card, w::kCenter, 24)->gameObject();
  w::label(box, "Title", "Settings", {0, -30}, {600, 70}, 44, w::kTop)->bold = true;

  auto* settings = d->addComponent<GameSettings>();
  settings->sound = sound;
  toggleRow(box, "Sound", "Sound effects", 190, settings, "soundNext", "ON", "OFF", &settings->soundActive,
            &settings->soundInActive);
  toggleRow(box, "Music", "Music", 100, settings, "MusicNext", "ON", "OFF", &settings->musicActive,
            &settings->musicInActive);
  // Transmission: the first icon is automatic, the second manual.
  toggleRow(box, "Transmission", "Gearbox", 10, settings, "TransmissionControl", "AUTO", "MANUAL",
            &settings->Automatic, &settings->Manual);
  toggleRow(box, "Shadow", "Shadows", -80, settings, "ShadowNext", "ON", "OFF", &settings->ShadowOn,
            &settings->ShadowOff);

  w::label(box, "TiltCaption", "Tilt sensitivity", {-170, -170}, {360, 60}, 32)->alignment = engine::TextAlign::Left;
  engine::Image* track = w::panel(box, "TiltSlider", {190, -170}, {300, 56}, palette::muted, w::kCenter, 28);
  auto* fill = w::stretchPanel(&track->gameObject(), "Fill", palette::accent);
  fill->cornerRadius = 28;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->raycastTarget = false;
  auto* slider = track->gameObject().addComponent<engine::Slider>();
  slider->minValue = 0.2f;
  slider->maxValue = 3.0f;
  slider->fillImage = fill;
  slider->bindValueChanged(settings, "TiltSensitivity");
  settings->tiltslider = slider;

  engine::Button* close = w::button(box, "Close", "Close", {0, 30}, {280, w::kThumb}, palette::accent, w::kBottom);
  w::onClick(close, menu, "SettingDialoge_Cancle");
  w::shortcut(close, Key::Enter);
  d->setActive(false);
  return d;
}

GameObject* buildExitDialog(GameObject* canvas, MainMenuScipt* menu) {
  GameObject* d = w::dialog(canvas, "ExitDialogue", "Exit", "Do you really want to leave the game?");
  GameObject* box = w::dialogBox(d);
  engine::Button* yes = w::button(box, "Yes", "Yes", {-150, 50}, {240, w::kThumb}, palette::danger, w::kBottom);
  w::onClick(yes, menu, "yesButton");
  w::shortcut(yes, Key::Enter);
  engine::Button* no = w::button(box, "No", "No", {150, 50}, {240, w::kThumb}, palette::secondary, w::kBottom);
  w::onClick(no, menu, "noButton");
  w::shortcut(no, Key::N);
  return d;
}

}  // namespace

void buildMainMenuScene(engine::Scene& scene) {
  frontend::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "MainMenuCanvas");
  canvas->addComponent<frontend::ShadowPreference>();
  auto* menu = canvas->addComponent<MainMenuScipt>();
  menu->sound = sound;

  w::label(canvas, "Title", "HAULWISE", {0, -90}, {1000, 130}, 104, w::kTop)->bold = true;
  w::label(canvas, "Subtitle", "Oil tanker truck driving", {0, -200}, {800, 50}, 34, w::kTop);

  engine::Button* play = w::button(canvas, "Play", "PLAY", {0, 10}, {420, 140}, palette::accent, w::kCenter, 56);
  w::pressAndRelease(play, menu, "PlayClicked", "buttonUnPress");
  w::shortcut(play, Key::P);

  engine::Button* settings = w::button(canvas, "Settings", "Settings", {-30, -30}, {230, w::kThumb},
                                       palette::secondary, w::kTopRight);
  w::onClick(settings, menu, "SettngBtn");
  w::shortcut(settings, Key::G);
  engine::Button* exit = w::button(canvas, "Exit", "Exit", {30, -30}, {180, w::kThumb}, palette::danger, w::kTopLeft);
  w::onClick(exit, menu, "exitButton");
  w::shortcut(exit, Key::Q);

  // Link row along the bottom.
  const float y = 100;  // clear of the bottom banner (80 units)
  engine::Button* more = w::button(canvas, "MoreApps", "More Games", {-450, y}, {260, w::kThumb},
                                   palette::secondary, w::kBottom, 30);
  w::pressAndRelease(more, menu, "MoreApps", "buttonUnPress");
  engine::Button* rate = w::button(canvas, "RateUs", "Rate Us", {-160, y}, {260, w::kThumb}, palette::good,
                                   w::kBottom, 30);
  w::pressAndRelease(rate, menu, "feedBack", "buttonUnPress");
  engine::Button* news = w::button(canvas, "News", "News", {130, y}, {260, w::kThumb}, palette::secondary,
                                   w::kBottom, 30);
  w::onClick(news, menu, "OpenOtherUrl", std::string(kNewsLink));
  engine::Button* privacy = w::button(canvas, "PrivacyPolicy", "Privacy", {420, y}, {260, w::kThumb},
                                      palette::muted, w::kBottom, 30);
  w::onClick(privacy, menu, "PrivacyPolicy");

  menu->SettingDialoge = buildSettingsPanel(canvas, sound, menu);
  menu->exitDialogue = buildExitDialog(canvas, menu);
  w::frameRateCorner(canvas);
}

}  // namespace scenes
