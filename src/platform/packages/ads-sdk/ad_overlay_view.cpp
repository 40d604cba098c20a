// The overlay's widgets and how each frame's SDK state maps onto them.
#include "platform/packages/ads-sdk/ad_overlay_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ad_text_fit.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace ads {

// The buttons are bound to these operations by name, so each string here must agree with the one
// passed to bind in build() or update().
void AdOverlay::describe(engine::Describer<AdOverlay>& d) {
  d.operation("CloseAd", &AdOverlay::CloseAd)
      .operation("ClickAd", &AdOverlay::ClickAd)
      .operation("ClickView", &AdOverlay::ClickView)
      .operation("ConsentYes", &AdOverlay::ConsentYes)
      .operation("ConsentNo", &AdOverlay::ConsentNo)
      .operation("CloseDebugger", &AdOverlay::CloseDebugger);
}
HW_REGISTER(AdOverlay)

namespace {

using engine::Color;
using engine::Vec2;

// House ads the simulated network serves; a view cycles through them as it refreshes.
constexpr const char* kHouseAds[] = {
    "Haulwise: new tankers in the garage",
    "Fill up faster: try free mode",
    "Snow routes are open",
    "Rate Haulwise - it helps a lot",
};
// Indexed with the same number as kHouseAds, so it needs at least as many entries as there are
// texts.
constexpr Color kCreativeColors[] = {
    {0.95f, 0.62f, 0.13f, 1}, {0.18f, 0.55f, 0.85f, 1}, {0.30f, 0.70f, 0.35f, 1}, {0.80f, 0.25f, 0.30f, 1}};

constexpr float kTextInset = 40;  // canvas units kept free left and right of a text
constexpr float kTitleWidth = 1240;  // the longest house ad on one line across a 1280 screen
constexpr const char* kConsentQuestion =
    "Haulwise and its ad partners would like to use data about this device to show ads "
    "that suit you. Do you agree?";

// The text laid out in lines that fit across `width`, and its box sized to match.
void setFitted(ui::Text* t, std::string_view text, Vec2 box) {
  t->text = breakIntoLines(text, charsAcross(box.x - kTextInset, t->fontSize));
  if (auto* rt = t->gameObject().getComponent<ui::RectTransform>()) rt->sizeDelta = box;
}

engine::GameObject* page(engine::GameObject* parent, const char* name, Color color) {
  return &ui::panel(parent, {.name = name, .stretch = true, .color = color})->gameObject();
}

ui::Text* label(engine::GameObject* parent, const char* name, Vec2 at, Vec2 size, int fontSize) {
  return ui::label(parent, {.name = name, .at = at, .size = size, .fontSize = fontSize});
}

ui::Button* button(engine::GameObject* parent, const char* name, Vec2 at, Vec2 size, const char* text) {
  return ui::button(parent, {.name = name, .text = text, .at = at, .size = size, .color = ui::palette::adButton,
                             .cornerRadius = 8, .fontSize = 26, .bold = false});
}

std::string seconds(double s) { return std::to_string(static_cast<int>(std::ceil(s))); }

}  // namespace

// The root goes into the persistent scene, so the overlay and its widgets stay in place when the
// game loads another scene.
AdOverlay* AdOverlay::create(engine::Engine& engine) {
  engine::GameObject* root = engine.persistentScene().createObject("AdOverlay");
  return root->addComponent<AdOverlay>();
}

// Looked up on each call instead of being stored; the result can be null, and the callers here
// check for that.
Sdk* AdOverlay::sdk() const { return ads::find(engine()); }

void AdOverlay::awake() { build(); }

void AdOverlay::build() {
  engine::GameObject& root = gameObject();
  ui::makeCanvas(root, kSortingOrder);

  // Banners and medium rectangles first, so the pages below draw over them.
  for (int i = 0; i < kMaxViews; ++i) {
    ViewSlot v;
    // Placed and coloured each frame from the SDK's state.
    v.frame = ui::panel(&root, {.name = "View" + std::to_string(i), .color = Color::white()});
    v.object = &v.frame->gameObject();
    // A finger may tap a banner; the keyboard and gamepad focus never lands on one, so Enter
    // or pad A meant for a dialog beside it cannot click the ad.
    v.object->addComponent<ui::Button>()->focusable = false;
    v.creative = ui::panel(v.object, {.name = "Creative", .stretch = true, .inset = 2, .color = Color::white(),
                                      .raycastTarget = false});
    v.label = label(&v.creative->gameObject(), "Text", {0, 0}, kBannerSize, 22);
    v.object->setActive(false);
    views_.push_back(v);
  }

  // Full-screen ad: a dark page that takes every click, a title, the countdown, a close button.
  fullscreen_ = page(&root, "Fullscreen", ui::palette::adPage);
  auto* pageButton = fullscreen_->addComponent<ui::Button>();
  pageButton->bind(ui::ButtonEvent::Click, this, "ClickAd");
  pageButton->focusable = false;  // the keyboard's focus goes to the close button only
  fullTitle_ = label(fullscreen_, "Title", {0, 80}, {kTitleWidth, 90}, 56);
  fullInfo_ = label(fullscreen_, "Info", {0, -40}, {1000, 60}, 30);
  ui::Button* close = button(fullscreen_, "Close", {560, 300}, {120, 60}, "X");
  close->bind(ui::ButtonEvent::Click, this, "CloseAd");
  close->focusFirst = true;  // Enter and pad A close the ad too, once it may close
  closeLabel_ = close->gameObject().findChild("Label")->getComponent<ui::Text>();
  fullscreen_->setActive(false);

  consent_ = page(&root, "Consent", {0, 0, 0, 0.85f});
  setFitted(label(consent_, "Question", {0, 80}, {1000, 120}, 32), kConsentQuestion, {1000, 120});
  button(consent_, "Agree", {-140, -60}, {220, 70}, "Agree")->bind(ui::ButtonEvent::Click, this, "ConsentYes");
  button(consent_, "Decline", {140, -60}, {220, 70}, "No, thanks")
      ->bind(ui::ButtonEvent::Click, this, "ConsentNo");
  consent_->setActive(false);

  debugger_ = page(&root, "Debugger", {0.1f, 0.1f, 0.2f, 0.95f});
  debuggerText_ = label(debugger_, "Units", {0, 40}, {1100, 500}, 24);
  button(debugger_, "Close", {0, -300}, {200, 60}, "Close")->bind(ui::ButtonEvent::Click, this, "CloseDebugger");
  debugger_->setActive(false);
}

void AdOverlay::update() {
  Sdk* s = sdk();
  if (!s) return;
  const OverlayState o = s->overlay();

  const std::size_t shownViews = std::min(o.views.size(), views_.size());
  for (std::size_t i = 0; i < shownViews; ++i) {
    const AdViewState& v = o.views[i];
    ViewSlot& slot = views_[i];
    auto* rt = slot.object->getComponent<ui::RectTransform>();
    const Vec2 a = anchorOf(v.position);
    rt->anchorMin = rt->anchorMax = rt->pivot = a;
    rt->anchoredPosition = {};
    const Vec2 size = viewSize(v.format);
    rt->sizeDelta = size;
    slot.frame->color = v.background;
    const std::size_t pick = static_cast<std::size_t>(v.creative) % std::size(kHouseAds);
    slot.creative->color = kCreativeColors[pick];
    slot.creative->gameObject().setActive(v.hasAd);
    setFitted(slot.label, kHouseAds[pick], size);
    auto* b = slot.object->getComponent<ui::Button>();
    if (b->onClick.empty()) b->bind(ui::ButtonEvent::Click, this, "ClickView", v.adUnitId);
    else b->onClick[0].argument = v.adUnitId;
    slot.object->setActive(true);
  }
  for (std::size_t i = shownViews; i < views_.size(); ++i) views_[i].object->setActive(false);

  const FullscreenState& f = o.fullscreen;
  fullscreen_->setActive(f.shown);
  if (f.shown) {
    switch (f.format) {
      case AdFormat::Rewarded: fullTitle_->text = "Rewarded video"; break;
      default:
        setFitted(fullTitle_, kHouseAds[static_cast<std::size_t>(f.elapsed / 5) % std::size(kHouseAds)],
                  {kTitleWidth, 90});
        break;
    }
    if (f.format == AdFormat::Rewarded) {
      fullInfo_->text = f.rewardGranted ? "Reward earned" : "Reward in " + seconds(f.rewardIn) + " s";
    } else {
      fullInfo_->text = "House ad";
    }
    closeLabel_->text = f.closableIn > 0 ? seconds(f.closableIn) : "X";
  }
  consent_->setActive(o.consentDialog && !f.shown);
  debugger_->setActive(o.mediationDebugger && !f.shown);
  if (o.mediationDebugger) {
    std::string text = "Mediation debugger - House network\n";
    std::vector<std::string> seen;
    for (const auto& r : s->requests()) {
      if (r.call != "create" && r.call != "load") continue;
      std::string line = std::string(toString(r.format)) + "  " + r.adUnitId;
      if (std::find(seen.begin(), seen.end(), line) != seen.end()) continue;
      seen.push_back(line);
      text += line + "\n";
    }
    debuggerText_->text = text;
  }
}

// Like the other click handlers, this only passes the click to the SDK and changes no widget; the
// outcome shows when update() next reads the overlay state.
void AdOverlay::CloseAd() {
  if (Sdk* s = sdk()) s->closeFullscreen();
}

void AdOverlay::ClickAd() {
  if (Sdk* s = sdk()) s->clickFullscreen();
}

// The ad unit id is the argument that update() stored in the slot's click binding.
void AdOverlay::ClickView(std::string adUnitId) {
  if (Sdk* s = sdk()) s->clickView(adUnitId);
}

// The page stays up until the SDK stops reporting the consent dialog, not merely until the click.
void AdOverlay::ConsentYes() {
  if (Sdk* s = sdk()) s->answerConsentDialog(true);
}

void AdOverlay::ConsentNo() {
  if (Sdk* s = sdk()) s->answerConsentDialog(false);
}

void AdOverlay::CloseDebugger() {
  if (Sdk* s = sdk()) s->closeMediationDebugger();
}

}  // namespace ads
