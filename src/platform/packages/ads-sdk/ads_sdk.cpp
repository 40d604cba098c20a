// The simulated network's core: start-up, consent, full-screen ads, the frequency cap and
// the event queue that the frame pumps.
#include "platform/packages/ads-sdk/ads_sdk.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/packages/ads-sdk/ad_unit.h"

namespace ads {

namespace {

// What one impression of each format pays, in USD, so revenue events carry a number.
double revenueOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return 0.0002;
    case AdFormat::MRec: return 0.0005;
    case AdFormat::Interstitial: return 0.004;
    case AdFormat::Rewarded: return 0.012;
    case AdFormat::AppOpen: return 0.003;
  }
  return 0;
}

// Banner and MRec would fall through to the interstitial events, so this is for full-screen
// formats only.
FullscreenEvents& fullscreenEvents(SdkEvents& e, AdFormat format) {
  if (format == AdFormat::Rewarded) return e.rewarded;
  if (format == AdFormat::AppOpen) return e.appOpen;
  return e.interstitial;
}

}  // namespace

// The generator is seeded once, so the same seed and the same sequence of loads fail in the same
// places.
Sdk::Sdk(Settings settings) : settings_(settings), consent_(settings.userHasConsent), rng_(settings.seed) {}

Sdk::~Sdk() = default;

void Sdk::say(const std::string& line) const {
  if (settings_.verbose) engine::Log::info("[ads] " + line);
}

// The public calls note themselves before their checks, so refused calls are recorded too.
void Sdk::note(std::string call, AdFormat format, const std::string& adUnitId, std::string detail) {
  // Bounded: a long session must not grow it without end; the oldest half goes.
  if (requests_.size() >= kMaxRequests) requests_.erase(requests_.begin(), requests_.begin() + kMaxRequests / 2);
  requests_.push_back({now_, std::move(call), format, adUnitId, std::move(detail)});
}

// Handlers do not run here; they wait for pump(), so a game call never re-enters the game through
// an event. The lock covers just the queue.
void Sdk::post(std::function<void()> deliver) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(deliver));
}

std::size_t Sdk::queuedEvents() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

// ---- Start-up and privacy --------------------------------------------------------------

void Sdk::setSdkKey(std::string key) { key_ = std::move(key); }

// Starting takes two steps: this sets the due time, and advance() marks the SDK started and raises
// the event once that time is reached. A repeated call in between is ignored.
void Sdk::initializeSdk() {
  note("initialize", AdFormat::Banner, {});
  if (key_.empty()) {
    say("initialise refused: no SDK key");
    return;
  }
  if (initialized_) {
    // Late callers hear that the SDK has started, as the first ones did.
    SdkConfiguration config{settings_.consentRules, {}, false};
    post([this, config] { events.initialized.raise(config); });
    return;
  }
  if (initializing_) return;
  initializing_ = true;
  // now_ is the time of the latest pump, so delays are measured from there and not from the moment
  // of the call.
  initDue_ = now_ + settings_.initLatency;
  say("initialising");
}

void Sdk::showConsentDialog() {
  note("consentDialog", AdFormat::Banner, {});
  consentDialog_ = true;
  say("consent dialog shown");
}

void Sdk::answerConsentDialog(bool consent) {
  // An answer without an open question leaves the stored consent as it was.
  if (!consentDialog_) return;
  consentDialog_ = false;
  consent_ = consent;
}

void Sdk::showMediationDebugger() {
  note("debugger", AdFormat::Banner, {});
  debugger_ = true;
  if (!settings_.verbose) return;
  say("mediation debugger: " + std::to_string(units_.size()) + " ad units");
  for (const auto& u : units_) {
    say(std::string("  ") + std::string(toString(u->format)) + " " + u->id +
        (u->state == Unit::State::Loaded || u->hasAd ? " loaded" : ""));
  }
}

void Sdk::closeMediationDebugger() { debugger_ = false; }

// ---- Units and loads -------------------------------------------------------------------------

Sdk::Unit& Sdk::unit(AdFormat format, const std::string& adUnitId) {
  // The format is part of the key: one id used for two formats makes two separate units.
  for (auto& u : units_) {
    if (u->format == format && u->id == adUnitId) return *u;
  }
  auto u = std::make_unique<Unit>();
  u->format = format;
  u->id = adUnitId;
  u->order = units_.size();
  // Units are held by pointer, so a Unit& given out earlier stays valid when the list grows.
  units_.push_back(std::move(u));
  return *units_.back();
}

// Unlike unit(), this never adds a record, so asking whether an ad is ready leaves the list
// unchanged.
const Sdk::Unit* Sdk::findUnit(AdFormat format, const std::string& adUnitId) const {
  for (const auto& u : units_) {
    if (u->format == format && u->id == adUnitId) return u.get();
  }
  return nullptr;
}

// Revenue stays 0 here; the callers that report an impression fill it in.
AdInfo Sdk::infoFor(const Unit& u) const {
  AdInfo info;
  info.adUnitId = u.id;
  info.format = u.format;
  return info;
}

// The answer is settled when the load is asked for, so "the next N loads fail" counts
// requests in the order the game made them.
void Sdk::startLoad(Unit& u) {
  u.state = Unit::State::Loading;
  u.due = now_ + settings_.loadLatency;
  // Failure is assumed first, and only the last branch below clears it.
  u.willFail = true;
  const int f = static_cast<int>(u.format);
  if (u.id.empty()) {
    u.failure = {ErrorCode::InvalidAdUnitId, "Invalid ad unit id", "House: empty ad unit id"};
  } else if (!initialized_) {
    u.failure = {ErrorCode::SdkNotInitialized, "SDK not initialized", "House: not started"};
  } else if (online && !online()) {
    u.failure = {ErrorCode::NoNetwork, "No network", "House: offline"};
  } else if (failNext_[f] > 0) {
    // The checks above come first, so a load refused for an empty id, a missing start or no
    // network does not use up one of the planned failures.
    failNext_[f]--;
    u.failure = {ErrorCode::NoFill, "No fill", "House: no fill"};
  } else if (settings_.failureRate > 0 &&
             std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.failureRate) {
    // A draw below the rate fails: at 0.25, a draw of 0.1 fails and 0.25 passes. With a rate of 0
    // no number is drawn.
    u.failure = {ErrorCode::NoFill, "No fill", "House: no fill"};
  } else {
    u.willFail = false;
    u.failure = {};
  }
}

void Sdk::finishLoad(Unit& u) {
  const std::string id = u.id;
  const AdInfo info = infoFor(u);
  const bool view = !isFullscreen(u.format);
  if (u.willFail) {
    // Back to Idle so that another load can start. Full-screen units are not retried here; the
    // game has to ask again.
    u.state = Unit::State::Idle;
    const ErrorInfo error = u.failure;
    say(std::string(toString(u.format)) + " load failed: " + std::string(toString(error.code)));
    if (view) {
      // A view tries again on its refresh timer; it keeps an ad it already had.
      u.nextRefresh = now_ + settings_.bannerRefresh;
      AdViewEvents& ev = u.format == AdFormat::MRec ? events.mrec : events.banner;
      post([&ev, id, error] { ev.loadFailed.raise(id, error); });
    } else {
      FullscreenEvents& ev = fullscreenEvents(events, u.format);
      post([&ev, id, error] { ev.loadFailed.raise(id, error); });
    }
    return;
  }
  if (view) {
    // A view does not use Loaded: hasAd records its ad, and Idle is what allows advance() to start
    // the next refresh.
    u.state = Unit::State::Idle;
    u.hasAd = true;
    u.creative++;
    u.nextRefresh = now_ + settings_.bannerRefresh;
    AdViewEvents& ev = u.format == AdFormat::MRec ? events.mrec : events.banner;
    post([&ev, id, info] { ev.loaded.raise(id, info); });
    // Each ad loaded into a visible view counts as an impression, so a shown banner reports 0.0002
    // per refresh and a hidden one reports nothing.
    if (u.shown) {
      AdInfo paid = info;
      paid.revenue = revenueOf(u.format);
      post([&ev, id, paid] { ev.revenuePaid.raise(id, paid); });
    }
    return;
  }
  // Stays Loaded until the ad is shown or its hold is released, and load() does nothing meanwhile.
  u.state = Unit::State::Loaded;
  FullscreenEvents& ev = fullscreenEvents(events, u.format);
  post([&ev, id, info] { ev.loaded.raise(id, info); });
}

void Sdk::load(AdFormat format, const std::string& adUnitId) {
  note("load", format, adUnitId);
  Unit& u = unit(format, adUnitId);
  if (u.state != Unit::State::Idle) return;  // one load at a time; a loaded ad is kept
  startLoad(u);
}

// ---- Full-screen ads ------------------------------------------------------------------------

bool Sdk::capped(AdFormat format) const {
  // The cap runs from the moment the last ad appeared, not from its closing. With a cap of 30 and
  // an ad shown at 100 s, 120 s is capped and 130 s is free.
  if (settings_.fullscreenCap <= 0 || !anyFullscreenShown_) return false;
  // Exempt rewarded ads still set lastFullscreenAt_ in show(), so they delay the next
  // interstitial.
  if (format == AdFormat::Rewarded && !settings_.capRewarded) return false;
  return now_ - lastFullscreenAt_ < settings_.fullscreenCap;
}

bool Sdk::ready(AdFormat format, const std::string& adUnitId) const {
  if (shown_.active || capped(format)) return false;
  // A held format is ready for every id, even one that was never loaded, but an ad on screen or
  // the cap still comes first.
  if (held_[static_cast<int>(format)]) return true;
  const Unit* u = findUnit(format, adUnitId);
  return u && u->state == Unit::State::Loaded;
}

void Sdk::show(AdFormat format, const std::string& adUnitId, const std::string& placement,
               const std::string& customData) {
  note("show", format, adUnitId, placement);
  FullscreenEvents& ev = fullscreenEvents(events, format);
  AdInfo info;
  info.adUnitId = adUnitId;
  info.format = format;
  info.placement = placement;
  info.customData = customData;
  // The same test as the public ready queries; a refusal reaches the game as a displayFailed
  // event, since nothing is returned. A capped ad is reported as not ready.
  if (!ready(format, adUnitId)) {
    const ErrorInfo error = shown_.active
        ? ErrorInfo{ErrorCode::FullscreenAdAlreadyShowing, "A full-screen ad is already showing", {}}
        : ErrorInfo{ErrorCode::FullscreenAdNotReady, "Ad not ready", {}};
    say(std::string(toString(format)) + " show refused: " + std::string(toString(error.code)));
    post([&ev, adUnitId, error, info] { ev.displayFailed.raise(adUnitId, error, info); });
    return;
  }
  // unit() rather than findUnit(), because a held format can be shown under an id that has no
  // record yet.
  Unit& u = unit(format, adUnitId);
  if (u.state == Unit::State::Loaded) u.state = Unit::State::Idle;  // shown once only
  info.revenue = revenueOf(format);
  shown_ = Shown{};
  shown_.active = true;
  shown_.format = format;
  shown_.adUnitId = adUnitId;
  shown_.info = info;
  shown_.since = now_;
  anyFullscreenShown_ = true;
  lastFullscreenAt_ = now_;
  say(std::string(toString(format)) + " shown");
  // The focus goes at the next pump, as a real ad's screen takes over a moment later, not
  // inside the game's own call.
  post([this] {
    // If the window has already lost focus, nothing is taken, and focusTaken_ stays false so that
    // closing the ad does not give back a focus it never took.
    if (focused && !focused()) return;
    focusTaken_ = true;
    if (setFocus) setFocus(false);
  });
  // Queued after the focus change, so the game has lost focus by the time it hears that the ad is
  // displayed.
  post([&ev, adUnitId, info] {
    ev.displayed.raise(adUnitId, info);
    ev.revenuePaid.raise(adUnitId, info);
  });
}

void Sdk::closeShown(bool grantReward) {
  if (!shown_.active) return;
  // Copied before the reset, because the queued events still need the ad's id and info.
  const Shown s = shown_;
  shown_ = Shown{};
  FullscreenEvents& ev = fullscreenEvents(events, s.format);
  // rewardGranted keeps the reward to one per ad. Finishing a 15 s video with a reward at 4 s
  // grants it here; after 15 s advance() has already done so.
  if (s.format == AdFormat::Rewarded && grantReward && !s.rewardGranted) {
    post([this, s] { events.rewarded.receivedReward.raise(s.adUnitId, Reward{}, s.info); });
  }
  // Posted between the reward and hidden, so a hidden handler runs with the focus already
  // returned.
  post([this] {
    if (!focusTaken_) return;
    focusTaken_ = false;
    if (setFocus) setFocus(true);
  });
  post([&ev, s] { ev.hidden.raise(s.adUnitId, s.info); });
  say(std::string(toString(s.format)) + " closed");
}

void Sdk::loadInterstitial(const std::string& id) { load(AdFormat::Interstitial, id); }
bool Sdk::isInterstitialReady(const std::string& id) const { return ready(AdFormat::Interstitial, id); }
void Sdk::showInterstitial(const std::string& id, const std::string& placement, const std::string& data) {
  show(AdFormat::Interstitial, id, placement, data);
}

void Sdk::loadRewardedAd(const std::string& id) { load(AdFormat::Rewarded, id); }
bool Sdk::isRewardedAdReady(const std::string& id) const { return ready(AdFormat::Rewarded, id); }
void Sdk::showRewardedAd(const std::string& id, const std::string& placement, const std::string& data) {
  show(AdFormat::Rewarded, id, placement, data);
}

void Sdk::loadAppOpenAd(const std::string& id) { load(AdFormat::AppOpen, id); }
bool Sdk::isAppOpenAdReady(const std::string& id) const { return ready(AdFormat::AppOpen, id); }
void Sdk::showAppOpenAd(const std::string& id, const std::string& placement, const std::string& data) {
  show(AdFormat::AppOpen, id, placement, data);
}

bool Sdk::closeFullscreen() {
  if (!shown_.active) return false;
  // Only interstitials have a waiting time. A rewarded ad can be closed early, which forfeits the
  // reward, and an app-open ad at any moment.
  if (shown_.format == AdFormat::Interstitial &&
      now_ - shown_.since < settings_.interstitialCloseAfter) {
    return false;
  }
  closeShown(false);  // a reward was granted when the video had played; not for closing
  return true;
}

void Sdk::clickFullscreen() {
  if (!shown_.active) return;
  FullscreenEvents& ev = fullscreenEvents(events, shown_.format);
  const std::string id = shown_.adUnitId;
  const AdInfo info = shown_.info;
  // A click only reports; the ad stays on screen until it is closed.
  post([&ev, id, info] { ev.clicked.raise(id, info); });
}

// ---- Scenario and test controls ---------------------------------------------------------------

void Sdk::setHeld(AdFormat format, bool held) {
  held_[static_cast<int>(format)] = held;
  for (auto& u : units_) {
    if (u->format != format) continue;
    if (isFullscreen(format)) {
      // Releasing a hold also drops ads that had loaded normally, so the format is not ready again
      // until a new load succeeds.
      if (!held && u->state == Unit::State::Loaded) u->state = Unit::State::Idle;
    } else {
      // Views change at once, and the raised creative number marks a new ad for the overlay; no
      // loaded event is raised.
      u->hasAd = held;
      if (held) u->creative++;
    }
  }
}

void Sdk::failNextLoads(AdFormat format, int n) {
  // Replaces the count still left instead of adding to it; a negative number clears it.
  failNext_[static_cast<int>(format)] = std::max(0, n);
}

bool Sdk::finishFullscreen(bool reward) {
  if (!shown_.active) return false;
  // Ignores the interstitial's waiting time, unlike closeFullscreen().
  closeShown(reward);
  return true;
}

// ---- Frame ------------------------------------------------------------------------------------

void Sdk::advance() {
  // The small tolerance keeps rounding in summed frame times from pushing a due moment to the next
  // frame.
  if (initializing_ && now_ + 1e-9 >= initDue_) {
    initializing_ = false;
    initialized_ = true;
    say("started");
    SdkConfiguration config{settings_.consentRules, {}, false};
    post([this, config] { events.initialized.raise(config); });
  }

  // Loads and refreshes that are due, answered in the order they fall due.
  std::vector<Unit*> due;
  for (auto& u : units_) {
    if (u->state == Unit::State::Loading && now_ + 1e-9 >= u->due) due.push_back(u.get());
  }
  // The sort is stable, so loads due at the same time keep the list's order, which is creation
  // order.
  std::stable_sort(due.begin(), due.end(), [](const Unit* a, const Unit* b) { return a->due < b->due; });
  for (Unit* u : due) finishLoad(*u);
  for (auto& u : units_) {
    if (u->created && u->state == Unit::State::Idle && u->nextRefresh >= 0 &&
        now_ + 1e-9 >= u->nextRefresh) {
      // Cleared so that the refresh starts once; finishLoad() plans the next one whether this load
      // succeeds or fails.
      u->nextRefresh = -1;
      startLoad(*u);
    }
  }

  if (!shown_.active) return;
  const double elapsed = now_ - shown_.since;
  if (shown_.format == AdFormat::Rewarded && !shown_.rewardGranted &&
      elapsed + 1e-9 >= settings_.rewardedLength) {
    // Set before the automatic close below, so when both fall in one frame closeShown() sees the
    // reward as given and does not grant it twice.
    shown_.rewardGranted = true;
    const std::string id = shown_.adUnitId;
    const AdInfo info = shown_.info;
    post([this, id, info] { events.rewarded.receivedReward.raise(id, Reward{}, info); });
  }
  // Closing automatically counts as finishing: a rewarded ad closed this way before its full
  // length still grants its reward.
  if (settings_.autoCloseAfter > 0 && elapsed + 1e-9 >= settings_.autoCloseAfter) closeShown(true);
}

void Sdk::pump(double now) {
  const auto self = std::this_thread::get_id();
  // The first thread to pump becomes the main thread for good; calls from others return without
  // advancing time or delivering anything.
  if (pumpThread_ == std::thread::id{}) pumpThread_ = self;
  if (self != pumpThread_) return;  // events are for the main thread only
  // Time never runs backwards, so a smaller value cannot make elapsed times negative.
  now_ = std::max(now_, now);
  advance();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex_);
    // The queue is swapped out under the lock and run after its release, because a handler that
    // calls post() needs the same lock.
    batch.swap(queue_);
  }
  // Handlers that post (a reload, a refused show) are heard at the next pump.
  for (auto& deliver : batch) deliver();
}

}  // namespace ads
