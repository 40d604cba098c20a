/*
 * Builds the main menu's object tree in code and wires it to its components. The canvas and its
 * MainMenuScipt come first, because nearly every button binds an operation of that component by
 * name. The settings, exit and ad test panels are built after the visible buttons, and their roots
 * are then stored in the menu's fields. The title's tap counter and the ad test panel refer to
 * each other, so the counter is made first and gets its target afterwards. A file-level flag
 * carries an --ad-test request into the next build of the scene.
 */
#include "scenes/main_menu_scene.h"

#include "platform/engine/source_location.h"

#include "front-end/game_settings.h"
#include "front-end/main_menu_scipt.h"
#include "front-end/menu_widgets.h"
#include "front-end/traffic_setting.h"
#include "monetisation/test_ads.h"
#include "monetisation/test_ping_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/packages/car-controller/steering_input.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/save_notice.h"
#include "platform/ui/taps_to_open.h"
#include "platform/ui/widgets.h"
#include "scenes/stored_choices.h"

namespace scenes {

using engine::GameObject;
using engine::Key;
using engine::Vec2;
using frontend::GameSettings;
using frontend::MainMenuScipt;
namespace w = frontend::widgets;
namespace palette = ui::palette;

namespace {

// Kept outside the scene because the request is made before the menu it concerns exists;
// buildMainMenuScene clears it on use.
bool adTestPanelNext = false;  // --ad-test asked for the panel on the next main menu

constexpr const char* kNewsLink = "https://haulwise.example.com/news";

// The settings rows: a toggle's size and the middle of row i from the box's centre (units).
constexpr Vec2 kToggle{240, 64};
// Row 0 sits at 176 and row 5 at 176 - 350 = -174. The 70 unit step leaves 6 units between toggles
// 64 high. The last toggle ends at -206 and the box at -318, so Close, 16 above that edge, has 96
// units before it touches the row. A seventh row would need a taller box or a smaller step.
constexpr float rowY(int i) { return 176.0f - 70.0f * static_cast<float>(i); }

// One settings row: its caption on the left and a toggle button with two state icons (the
// first shown while the setting is on) that `op` flips.
ui::Button* toggleRow(GameObject* box, const char* name, const char* caption, float y, GameSettings* settings,
                          const char* op, const char* onText, const char* offText, GameObject** onIcon,
                          GameObject** offIcon, engine::SourceLocation where = engine::SourceLocation::current()) {
  // The caption spans x from -350 to 10 and the toggle from 70 to 310, so long captions have 360
  // units before they come near the button.
  ui::label(box, {.name = std::string(name) + "Caption", .at = {-170, y}, .size = {360, 52}, .text = caption,
                  .fontSize = 32, .alignment = ui::TextAlign::Left});
  // The button gets no text of its own; the two icons on top of it supply its face.
  ui::Button* b = ui::button(box, {.name = std::string(name) + "Toggle", .at = {190, y}, .size = kToggle,
                                       .color = palette::muted});
  // The operation is given by name, so a misspelt `op` is not caught by the compiler. Passing
  // `where` on ties the binding to the toggleRow call that asked for the row instead of this
  // shared line.
  b->bind(ui::ButtonEvent::Click, settings, op, {}, where);
  GameObject* o = &b->gameObject();
  // The icons only show the state; taps go to the toggle.
  auto icon = [o](const char* iconName, const char* text, engine::Color colour) {
    // Each icon has the toggle's full size, so the one that shows covers the muted button
    // completely. Both are made at the same place and left active here; the pointers go to
    // GameSettings, which has to tell them apart.
    GameObject* i = &ui::panel(o, {.name = iconName, .size = kToggle, .color = colour, .cornerRadius = 18,
                                   .raycastTarget = false})
                         ->gameObject();
    ui::label(i, {.name = "Text", .size = {220, 56}, .text = text, .fontSize = 28, .bold = true});
    return i;
  };
  *onIcon = icon("On", onText, palette::good);
  *offIcon = icon("Off", offText, palette::danger);
  return b;
}

// Six rows between the title and Close, all in the window's height; the box sits a little
// high, so that its Close button stays above the bottom banner.
GameObject* buildSettingsPanel(GameObject* canvas, gamestate::SoundManager* sound, MainMenuScipt* menu) {
  // The root stretches over the whole canvas as a shade, and the box with the controls sits on it.
  // Hiding the root therefore hides shade, box and GameSettings together.
  GameObject* d = &ui::panel(canvas, {.name = "SettingDialoge", .stretch = true,
                                      .color = palette::shade})->gameObject();
  GameObject* box =
      &ui::panel(d, {.name = "Box", .at = {0, 38}, .size = {860, 636}, .color = palette::card,
                     .cornerRadius = 24})->gameObject();
  ui::label(box, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -30}, .size = {600, 70},
                  .text = "Settings", .fontSize = 44, .bold = true});

  // Made before the rows, since each row binds to this component and writes its two icon pointers
  // straight into its fields.
  auto* settings = d->addComponent<GameSettings>();
  settings->sound = sound;
  toggleRow(box, "Sound", "Sound effects", rowY(0), settings, "soundNext", "ON", "OFF", &settings->soundActive,
            &settings->soundInActive);
  toggleRow(box, "Music", "Music", rowY(1), settings, "MusicNext", "ON", "OFF", &settings->musicActive,
            &settings->musicInActive);
  // Transmission: the first icon is automatic, the second manual.
  toggleRow(box, "Transmission", "Gearbox", rowY(2), settings, "TransmissionControl", "AUTO", "MANUAL",
            &settings->Automatic, &settings->Manual);
  toggleRow(box, "Shadow", "Shadows", rowY(3), settings, "ShadowNext", "ON", "OFF", &settings->ShadowOn,
            &settings->ShadowOff);

  ui::label(box, {.name = "TiltCaption", .at = {-170, rowY(4)}, .size = {360, 52}, .text = "Tilt sensitivity",
                  .fontSize = 32, .alignment = ui::TextAlign::Left});
  // The track is what receives the pointer and carries the Slider. Its fill ignores raycasts,
  // otherwise a press on the coloured part would land on the fill instead.
  ui::Image* track = ui::panel(box, {.name = "TiltSlider", .at = {190, rowY(4)}, .size = {300, 52},
                                         .color = palette::muted, .cornerRadius = 28});
  auto* fill = ui::panel(&track->gameObject(), {.name = "Fill", .stretch = true, .color = palette::accent,
                                                .cornerRadius = 28, .raycastTarget = false});
  fill->fillMethod = ui::FillMethod::Horizontal;
  auto* slider = track->gameObject().addComponent<ui::Slider>();
  // The range comes from the car controller's own constants, so the slider cannot offer a
  // sensitivity outside the limits steering uses. It is set before the value is bound and before
  // GameSettings receives the slider.
  slider->minValue = carcontroller::kTiltSensitivityMin;
  slider->maxValue = carcontroller::kTiltSensitivityMax;
  slider->fillImage = fill;
  slider->bindValueChanged(settings, "TiltSensitivity");
  settings->tiltslider = slider;

  // Traffic: one button that steps through Normal, Light and Off.
  ui::label(box, {.name = "TrafficCaption", .at = {-170, rowY(5)}, .size = {360, 52}, .text = "Traffic",
                  .fontSize = 32, .alignment = ui::TextAlign::Left});
  ui::Button* traffic = ui::button(box, {.name = "TrafficToggle", .text = "NORMAL", .at = {190, rowY(5)},
                                             .size = kToggle, .color = palette::secondary, .fontSize = 28});
  // TrafficSetting sits on the button it serves and not on the panel root like GameSettings. Its
  // label is the button's own Text, found among the children, so "NORMAL" is just the wording the
  // button is created with.
  auto* trafficRow = traffic->gameObject().addComponent<frontend::TrafficSetting>();
  trafficRow->label = traffic->gameObject().getComponentInChildren<ui::Text>();
  traffic->bind(ui::ButtonEvent::Click, trafficRow, "TrafficNext");

  ui::Button* close = ui::button(box, {.name = "Close", .text = "Close", .anchor = ui::kBottom,
                                           .pivot = ui::kBottom, .at = {0, 16}, .size = {280, ui::kThumb},
                                           .color = palette::accent, .key = Key::Enter});
  // Close goes to the menu and not to GameSettings, because the menu holds the pointer to this
  // panel.
  close->bind(ui::ButtonEvent::Click, menu, "SettingDialoge_Cancle");
  d->setActive(false);
  return d;
}

GameObject* buildExitDialog(GameObject* canvas, MainMenuScipt* menu) {
  // The helper returns two objects: the buttons go into `box`, while `root` is handed back so that
  // the menu holds the dialog as a whole.
  ui::Dialog d = ui::dialog(canvas, {.name = "ExitDialogue", .title = "Exit",
                                     .message = "Do you really want to leave the game?"});
  // Yes takes Enter and No takes N; the offsets of -150 and 150 put them on either side of the
  // box's middle.
  ui::Button* yes = ui::button(d.box, {.name = "Yes", .text = "Yes", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                           .at = {-150, 50}, .color = palette::danger, .key = Key::Enter});
  yes->bind(ui::ButtonEvent::Click, menu, "yesButton");
  ui::Button* no = ui::button(d.box, {.name = "No", .text = "No", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                          .at = {150, 50}, .key = Key::N});
  no->bind(ui::ButtonEvent::Click, menu, "noButton");
  return d.root;
}

// The ad test panel for testers: every ad operation of TestAds on a button, and the
// connectivity probe with its answer. Hidden; five quick taps on the title (or --ad-test)
// open it.
GameObject* buildAdTestPanel(GameObject* canvas, ui::TapsToOpen* door) {
  // TestAds and TestPingView live on this root, so they go inactive with the panel.
  GameObject* d = &ui::panel(canvas, {.name = "AdTestPanel", .stretch = true, .color = palette::shade})->gameObject();
  auto* ads = d->addComponent<monetisation::TestAds>();
  GameObject* box = &ui::panel(d, {.name = "Box", .at = {0, 50}, .size = {940, 600}, .color = palette::card,
                                   .cornerRadius = 24})->gameObject();
  ui::label(box, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -24}, .size = {600, 60},
                  .text = "Ad test", .fontSize = 40, .bold = true});
  // One row of the button table. An empty `argument` goes with the plain form of an operation; the
  // "2" buttons reuse the same operation with the argument 1.
  struct Entry {
    const char* name;
    const char* text;
    const char* op;
    engine::Value argument;
  };
  const Entry entries[] = {
      {"Banner", "Banner", "showbanner", {}},
      {"Banner2", "Banner 2", "showbanner", 1},
      {"HideBanners", "Hide banners", "hidebanner", {}},
      {"MRec", "MRec", "showmRecbanner", {}},
      {"HideMRec", "Hide MRec", "hidemRecbanner", {}},
      {"Interstitial", "Interstitial", "showInterstitial", {}},
      {"Interstitial2", "Interstitial 2", "showInterstitial", 1},
      {"Rewarded", "Rewarded", "showrewardedVideo", {}},
      {"RewardedGift", "Rewarded gift", "showrewardedVideoWithparameter", {}},
  };
  for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
    const Entry& e = entries[i];
    // Three columns 300 apart and rows 84 apart, filled from the left: entry 4 is column 1, row 1,
    // at (0, 66). Nine entries end at y = -18, and Ping continues the step at -102. A tenth entry
    // would land beside Ping at (-300, -102) and an eleventh exactly on it, so move Ping down
    // before adding that many.
    const Vec2 at{-300.0f + 300.0f * static_cast<float>(i % 3), 150.0f - 84.0f * static_cast<float>(i / 3)};
    ui::button(box, {.name = e.name, .text = e.text, .at = at, .size = {280, 72}, .fontSize = 28})
        ->bind(ui::ButtonEvent::Click, ads, e.op, e.argument);
  }
  auto* ping = d->addComponent<monetisation::TestPingView>();
  ui::button(box, {.name = "Ping", .text = "Ping", .at = {0, -102}, .size = {280, 72}, .color = palette::good,
                   .fontSize = 28})
      ->bind(ui::ButtonEvent::Click, ping, "Ping");
  ping->answer = ui::label(box, {.name = "PingAnswer", .at = {0, -166}, .size = {900, 40},
                                 .text = "Ping: not tried yet", .fontSize = 22});
  // Close goes through the tap counter that opens the panel. Its target is still unset at this
  // point; buildMainMenuScene assigns it as soon as this function returns.
  ui::button(box, {.name = "Close", .text = "Close", .anchor = ui::kBottom, .pivot = ui::kBottom, .at = {0, 20},
                   .size = {280, 80}, .color = palette::accent})
      ->bind(ui::ButtonEvent::Click, door, "Close");
  d->setActive(false);
  return d;
}

}  // namespace

// Records the request and nothing more: a menu that is already built stays as it is.
void openAdTestPanelNextTime() { adTestPanelNext = true; }

void buildMainMenuScene(engine::Scene& scene) {
  gamestate::SoundManager* sound = w::soundManager(scene);
  GameObject* canvas = w::screenCanvas(scene, "MainMenuCanvas");
  // The controller sits on the canvas itself, so it stays active while the panels below it are
  // shown and hidden.
  auto* menu = canvas->addComponent<MainMenuScipt>();
  menu->sound = sound;

  ui::Text* title = ui::label(canvas, {.name = "Title", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -90},
                                           .size = {1000, 130}, .text = "HAULWISE", .fontSize = 104, .bold = true});
  // Five quick taps on the title open the ad test panel (made below, over everything else).
  ui::Button* taps = ui::button(&title->gameObject(), {.name = "Taps", .size = {560, 130}, .color = {0, 0, 0, 0}});
  taps->focusable = false;  // Enter five times on a focused title must not open it
  // The button over the title has zero alpha, so it is invisible but still takes taps. It passes
  // each click to this component, which does the counting.
  auto* door = taps->gameObject().addComponent<ui::TapsToOpen>();
  taps->bind(ui::ButtonEvent::Click, door, "Tapped");
  ui::label(canvas, {.name = "Subtitle", .anchor = ui::kTop, .pivot = ui::kTop, .at = {0, -200}, .size = {800, 50},
                     .text = "Oil tanker truck driving", .fontSize = 34});

  ui::Button* play = ui::button(canvas, {.name = "Play", .text = "PLAY", .at = {0, 10}, .size = {420, 140},
                                             .color = palette::accent, .fontSize = 56, .key = Key::P});
  // Play names two operations, one for the press and one for the release, where a plain bind
  // reacts to the click alone.
  ui::pressAndRelease(play, menu, "PlayClicked", "buttonUnPress");
  play->focusFirst = true;  // keyboard and gamepad start here

  ui::Button* settings = ui::button(canvas, {.name = "Settings", .text = "Settings", .anchor = ui::kTopRight,
                                                 .pivot = ui::kTopRight, .at = {-30, -30}, .size = {230, ui::kThumb},
                                                 .key = Key::G});
  settings->bind(ui::ButtonEvent::Click, menu, "SettngBtn");
  ui::Button* exit = ui::button(canvas, {.name = "Exit", .text = "Exit", .anchor = ui::kTopLeft,
                                             .pivot = ui::kTopLeft, .at = {30, -30}, .size = {180, ui::kThumb},
                                             .color = palette::danger, .key = Key::Q});
  exit->bind(ui::ButtonEvent::Click, menu, "exitButton");

  // Link row along the bottom, clear of the bottom banner (80 units).
  auto link = [canvas](const char* name, const char* text, float x, engine::Color colour) {
    // The row's lower edge is at 100, 20 units above the banner. The callers step x by 290 for
    // buttons 260 wide, which leaves gaps of 30.
    return ui::button(canvas, {.name = name, .text = text, .anchor = ui::kBottom, .pivot = ui::kBottom,
                               .at = {x, 100}, .size = {260, ui::kThumb}, .color = colour, .fontSize = 30});
  };
  ui::pressAndRelease(link("MoreApps", "More Games", -450, palette::secondary), menu, "MoreApps", "buttonUnPress");
  ui::pressAndRelease(link("RateUs", "Rate Us", -160, palette::good), menu, "feedBack", "buttonUnPress");
  // The address travels as the bound argument, so the operation itself needs no knowledge of this
  // page.
  link("News", "News", 130, palette::secondary)
      ->bind(ui::ButtonEvent::Click, menu, "OpenOtherUrl", std::string(kNewsLink));
  link("PrivacyPolicy", "Privacy", 420, palette::muted)->bind(ui::ButtonEvent::Click, menu, "PrivacyPolicy");

  // These come after the buttons because later children lie over earlier ones; built first, an
  // open panel would have the menu's buttons on top of it.
  menu->SettingDialoge = buildSettingsPanel(canvas, sound, menu);
  menu->exitDialogue = buildExitDialog(canvas, menu);
  // Completes the link in both directions: the panel's Close already points at the door, and now
  // the door knows what to open.
  door->target = buildAdTestPanel(canvas, door);
  menu->adTestPanel = door->target;
  if (adTestPanelNext) {
    adTestPanelNext = false;  // once: later visits of the menu start closed
    door->target->setActive(true);
  }
  w::frameRateCorner(canvas);
  ui::SaveNotice::addTo(canvas);
  addStoredChoices(scene);
}

}  // namespace scenes
