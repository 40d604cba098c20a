// Banners and the medium rectangle: views created at a screen position that load at once,
// refresh on a timer and are shown or hidden by the game.
#include <algorithm>

#include "platform/packages/ads-sdk/ad_unit.h"

namespace ads {

void Sdk::createView(AdFormat format, const std::string& adUnitId, ScreenPosition position) {
  note("create", format, adUnitId, std::string(toString(position)));
  Unit& u = unit(format, adUnitId);
  // Stored before the check for an existing view, because that is what lets a second create move
  // it.
  u.position = position;
  if (u.created) return;  // created twice: moved, not loaded again
  u.created = true;
  // A held format has an ad at once, without waiting for the load latency; the usual load still
  // starts below.
  if (held_[static_cast<int>(format)]) {
    u.hasAd = true;
    u.creative++;
  }
  // A view destroyed and created again while its old load is running does not start a second one;
  // the running load's answer serves the new view.
  if (u.state == Unit::State::Idle) startLoad(u);
}

void Sdk::setViewShown(AdFormat format, const std::string& adUnitId, bool shown) {
  note(shown ? "show" : "hide", format, adUnitId);
  Unit* u = nullptr;
  for (auto& each : units_) {
    // Only created views match, and no unit is made here, so showing an unknown id just logs a
    // line.
    if (each->format == format && each->id == adUnitId && each->created) u = each.get();
  }
  if (!u) {
    say(std::string(toString(format)) + " " + adUnitId + " not created");
    return;
  }
  u->shown = shown;
}

void Sdk::destroyView(AdFormat format, const std::string& adUnitId) {
  note("destroy", format, adUnitId);
  for (auto& u : units_) {
    if (u->format != format || u->id != adUnitId) continue;
    // The unit itself stays in the list with its position, background and creative count; clearing
    // these flags takes it off the overlay and out of the refresh loop.
    u->created = false;
    u->shown = false;
    u->hasAd = false;
    u->nextRefresh = -1;
    u->extras.clear();
    // A load in flight is answered and then forgotten: its view is gone.
  }
}

void Sdk::createBanner(const std::string& id, BannerPosition position) {
  createView(AdFormat::Banner, id, position);
}

void Sdk::setBannerExtraParameter(const std::string& id, const std::string& key,
                                  const std::string& value) {
  note("extra", AdFormat::Banner, id, key + "=" + value);
  // unit() makes the record when it is missing, so extras can be set before createBanner; they
  // last until the banner is destroyed.
  unit(AdFormat::Banner, id).extras[key] = value;
}

void Sdk::setBannerBackgroundColor(const std::string& id, engine::Color color) {
  note("background", AdFormat::Banner, id,
       std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," +
           std::to_string(color.a));
  unit(AdFormat::Banner, id).background = color;
}

void Sdk::showBanner(const std::string& id) { setViewShown(AdFormat::Banner, id, true); }
void Sdk::hideBanner(const std::string& id) { setViewShown(AdFormat::Banner, id, false); }
void Sdk::destroyBanner(const std::string& id) { destroyView(AdFormat::Banner, id); }

void Sdk::createMRec(const std::string& id, AdViewPosition position) {
  createView(AdFormat::MRec, id, position);
}
void Sdk::showMRec(const std::string& id) { setViewShown(AdFormat::MRec, id, true); }
void Sdk::hideMRec(const std::string& id) { setViewShown(AdFormat::MRec, id, false); }
void Sdk::destroyMRec(const std::string& id) { destroyView(AdFormat::MRec, id); }

void Sdk::clickView(const std::string& adUnitId) {
  for (auto& u : units_) {
    // A click counts only on a view that is shown and has an ad. If a banner and a medium
    // rectangle share an id, the first such unit in the list takes it.
    if (isFullscreen(u->format) || u->id != adUnitId || !u->shown || !u->hasAd) continue;
    AdViewEvents& ev = u->format == AdFormat::MRec ? events.mrec : events.banner;
    const AdInfo info = infoFor(*u);
    // The id and info are copied because delivery comes at a later pump; the event is held by
    // reference, being a member of this Sdk.
    post([&ev, adUnitId, info] { ev.clicked.raise(adUnitId, info); });
    return;
  }
}

OverlayState Sdk::overlay() const {
  OverlayState o;
  for (const auto& u : units_) {
    // A shown view that has no ad yet is still listed, with hasAd false.
    if (isFullscreen(u->format) || !u->created || !u->shown) continue;
    o.views.push_back({u->id, u->format, u->position, u->background, u->hasAd, u->creative});
  }
  if (shown_.active) {
    FullscreenState& f = o.fullscreen;
    f.shown = true;
    f.format = shown_.format;
    f.adUnitId = shown_.adUnitId;
    f.placement = shown_.info.placement;
    f.elapsed = now_ - shown_.since;
    if (shown_.format == AdFormat::Interstitial) {
      // With a wait of 5 s, an ad shown for 2 s reports 3, and one shown for 6 s reports 0 rather
      // than a negative time.
      f.closableIn = std::max(0.0, settings_.interstitialCloseAfter - f.elapsed);
    }
    if (shown_.format == AdFormat::Rewarded) {
      f.rewardGranted = shown_.rewardGranted;
      // Counts down to the same moment at which advance() grants the reward.
      f.rewardIn = shown_.rewardGranted ? 0 : std::max(0.0, settings_.rewardedLength - f.elapsed);
    }
  }
  o.consentDialog = consentDialog_;
  o.mediationDebugger = debugger_;
  return o;
}

}  // namespace ads
