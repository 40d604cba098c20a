/*
 * Runs the garage screen around one number, the truck on show, which is also written to the prefs.
 * Paging swaps the active display model, stores the number, then refreshes the lock and price and
 * restarts the stat bars, in that order, because the lock check looks at which model is active.
 * Buying and the video reward change the stored cash and then redraw it from the prefs, which hold
 * the real balance. Dialogs are plain objects shown and hidden, and leaving the screen goes
 * through relative scene loads.
 */
#include "front-end/vehicle_selection.h"

#include <string>

#include "game-state/pref_keys.h"
#include "game-state/screen_actions.h"
#include "game-state/sound_manager.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"

namespace frontend {

namespace keys = gamestate::keys;

void vehicleSelection::describe(engine::Describer<vehicleSelection>& d) {
  d.field("vehiclelock", &vehicleSelection::vehiclelock)
      .field("lockedDialoge", &vehicleSelection::lockedDialoge)
      .field("vehicle", &vehicleSelection::vehicle)
      .field("cashtext", &vehicleSelection::cashtext)
      .field("vehicleprice", &vehicleSelection::vehicleprice)
      .field("Buybtn", &vehicleSelection::Buybtn)
      .field("vehiclecount", &vehicleSelection::vehiclecount)
      .field("vehicleprices", &vehicleSelection::vehicleprices)
      .field("sound", &vehicleSelection::sound)
      .field("cashWaringDialoge", &vehicleSelection::cashWaringDialoge)
      .field("cashWarningText", &vehicleSelection::cashWarningText)
      .field("ConratulationDialoge", &vehicleSelection::ConratulationDialoge)
      .field("ConratulationDialoge_text", &vehicleSelection::ConratulationDialoge_text)
      .field("SpeedBar", &vehicleSelection::SpeedBar)
      .field("engineBar", &vehicleSelection::engineBar)
      .field("SteerBar", &vehicleSelection::SteerBar)
      .field("Powerbar", &vehicleSelection::Powerbar)
      .field("SpeedBarValue", &vehicleSelection::SpeedBarValue)
      .field("EngineBarValue", &vehicleSelection::EngineBarValue)
      .field("SteerBarValue", &vehicleSelection::SteerBarValue)
      .field("PowerBarValue", &vehicleSelection::PowerBarValue)
      .field("rewardedVideoBtn", &vehicleSelection::rewardedVideoBtn)
      .field("watchvideorun", &vehicleSelection::watchvideorun)
      .operation("NextVehicle", &vehicleSelection::NextVehicle)
      .operation("PrevVehicle", &vehicleSelection::PrevVehicle)
      .operation("BuyBtn", &vehicleSelection::BuyBtn)
      .operation("Locked", &vehicleSelection::Locked)
      .operation("lockedOKBtn", &vehicleSelection::lockedOKBtn)
      .operation("CashWarningBack", &vehicleSelection::CashWarningBack)
      .operation("Congrats_Ok", &vehicleSelection::Congrats_Ok)
      .operation("Play", &vehicleSelection::Play)
      .operation("Back", &vehicleSelection::Back)
      .operation("ButtonReleased", &vehicleSelection::ButtonReleased)
      .operation("WatchVideo", &vehicleSelection::WatchVideo)
      .operation("resetVeriable", &vehicleSelection::resetVeriable);
}
HW_REGISTER(vehicleSelection)

void vehicleSelection::awake() {
  // Each visit starts at truck 0, matching the initial page number. Its lock is opened before
  // SetLock runs, since SetLock reads ownership from the prefs, so the first truck is owned even
  // in a fresh store.
  prefs().setInt(keys::vehicle, 0);
  prefs().setInt(gamestate::vehicleLockKey(0), gamestate::kOpen);
  setcash();
  SetLock();
  SetProperties(0);
  // Availability is looked at once, here: without an ads manager or a ready video the buttons are
  // hidden, and this class does not show them again later in the visit.
  auto* a = monetisation::AdsManager::instance();
  if (!a || !a->CheckRewardedVideoIsAvailable())
    for (engine::GameObject* b : rewardedVideoBtn) gamestate::setShown(b, false);
}

void vehicleSelection::update() {
  if (!engine().input().backKeyDown()) return;
  // A dialog over the garage closes first; only then does the back key leave.
  for (engine::GameObject* dialog : {ConratulationDialoge, cashWaringDialoge, lockedDialoge}) {
    if (dialog && dialog->activeSelf()) {
      dialog->setActive(false);
      return;
    }
  }
  gamestate::loadRelativeScene(engine(), -1);
}

void vehicleSelection::setcash() {
  if (cashtext) cashtext->text = std::to_string(prefs().getInt(keys::cash));
}

int vehicleSelection::priceOf(int vehicleno) const {
  // Both ends are checked before the cast and the lookup; a number without a price is logged and
  // yields 0.
  if (vehicleno < 0 || vehicleno >= static_cast<int>(vehicleprices.size())) {
    engine::Log::error("vehicleSelection: no price for vehicle " + std::to_string(vehicleno));
    return 0;
  }
  return vehicleprices[static_cast<std::size_t>(vehicleno)];
}

void vehicleSelection::SetLock() {
  if (!vehicle) return;
  for (int n = 0; n < vehicle->childCount(); ++n) {
    // Ownership goes by the active child, while the price below goes by the page number. The two
    // must agree, so callers switch the display and the number before calling this.
    if (!vehicle->child(n)->activeSelf()) continue;
    if (gamestate::vehicleOwned(prefs(), n)) {
      gamestate::setShown(Buybtn, false);
      gamestate::setShown(vehiclelock, false);
    } else {
      gamestate::setShown(Buybtn, true);
      gamestate::setShown(vehiclelock, true);
      if (vehicleprice) vehicleprice->text = std::to_string(priceOf(vehiclecount));
    }
  }
}

void vehicleSelection::resetBars() {
  for (ui::Image* bar : {SpeedBar, engineBar, SteerBar, Powerbar})
    if (bar) bar->setFillAmount(0);
}

void vehicleSelection::SetProperties(int vehicleno) {
  // The old routines have to stop before the bars are emptied. Left running, they would go on
  // filling the same bars beside the new ones, towards the previous truck's targets.
  stopAllRoutines();
  resetBars();
  startRoutine(SpeedBarfill(vehicleno));
  startRoutine(EngineBarFill(vehicleno));
  startRoutine(SteerBarFill(vehicleno));
  startRoutine(PowerBarFill(vehicleno));
}

namespace {
float targetOf(const std::vector<float>& targets, int vehicleno) {
  // A truck without an entry gets target 0. Its bar still takes one step, because a fill of 0 does
  // not exceed 0, and so ends at 0.02.
  if (vehicleno < 0 || vehicleno >= static_cast<int>(targets.size())) return 0;
  return targets[static_cast<std::size_t>(vehicleno)];
}
}  // namespace

// Grows until the fill first passes the target; a target of 1 or more is never passed and
// the routine waits a frame at a time until the next page turn or the screen closes.
engine::Routine vehicleSelection::fillBar(ui::Image* bar, float target) {
  if (!bar) co_return;
  // With a target of 0.51 the bar reaches 0.50 after 25 frames, which is not above it, and stops
  // at 0.52 after 26. The wait comes before the step, so a bar is first left empty for a frame.
  // Growth counts frames, not seconds, so a higher frame rate fills the bars faster.
  while (!(bar->fillAmount() > target)) {
    co_await engine::nextFrame();
    bar->setFillAmount(bar->fillAmount() + kBarStep);
  }
}

// The four wrappers are not coroutines themselves: each looks up its target at once and returns
// the routine that fillBar creates.
engine::Routine vehicleSelection::SpeedBarfill(int n) { return fillBar(SpeedBar, targetOf(SpeedBarValue, n)); }
engine::Routine vehicleSelection::EngineBarFill(int n) { return fillBar(engineBar, targetOf(EngineBarValue, n)); }
engine::Routine vehicleSelection::SteerBarFill(int n) { return fillBar(SteerBar, targetOf(SteerBarValue, n)); }
engine::Routine vehicleSelection::PowerBarFill(int n) { return fillBar(Powerbar, targetOf(PowerBarValue, n)); }

void vehicleSelection::turnPage(engine::GameObject* obj, int direction) {
  gamestate::clickSound(sound);
  gamestate::pressEffect(obj);
  if (!vehicle || vehicle->childCount() == 0) return;
  const int last = vehicle->childCount() - 1;
  // The old model is hidden while the page number still points at it; after the number changes,
  // its index would be lost and two models could be active.
  gamestate::setShown(vehicle->child(vehiclecount), false);
  // Wraps at both ends: with 3 trucks, next from 2 gives 0 and previous from 0 gives 2.
  if (direction > 0)
    vehiclecount = vehiclecount + 1 > last ? 0 : vehiclecount + 1;
  else
    vehiclecount = vehiclecount - 1 < 0 ? last : vehiclecount - 1;
  gamestate::setShown(vehicle->child(vehiclecount), true);
  // Stored on every page turn, even for a locked truck; the lock check in Play is what holds the
  // player back.
  prefs().setInt(keys::vehicle, vehiclecount);
  SetLock();
  SetProperties(vehiclecount);
}

void vehicleSelection::NextVehicle(engine::GameObject* obj) { turnPage(obj, +1); }
void vehicleSelection::PrevVehicle(engine::GameObject* obj) { turnPage(obj, -1); }

void vehicleSelection::BuyBtn(engine::GameObject*) {
  gamestate::clickSound(sound);
  const int balance = prefs().getInt(keys::cash);
  const int price = priceOf(vehiclecount);
  // A balance equal to the price is enough: 500 cash buys a truck for 500 and leaves 0.
  if (balance < price) {
    // Offer the video only while its button is there to press.
    bool videoOffered = false;
    for (engine::GameObject* b : rewardedVideoBtn) videoOffered = videoOffered || (b && b->activeSelf());
    if (cashWarningText)
      cashWarningText->text = videoOffered ? "Complete levels or watch a video\nto earn more cash."
                                           : "Complete levels to earn more cash.";
    gamestate::setShown(cashWaringDialoge, true);
    return;
  }
  {
    engine::PrefBatch purchase(prefs());  // paid and owned, or neither
    prefs().setInt(keys::cash, balance - price);
    prefs().setInt(gamestate::vehicleLockKey(vehiclecount), gamestate::kOpen);
  }
  // Runs after the block has ended the batch; both calls read the prefs again, so the cash text,
  // the lock sign and the buy button follow the purchase.
  setcash();
  SetLock();
  gamestate::setShown(ConratulationDialoge, true);
  if (ConratulationDialoge_text)
    ConratulationDialoge_text->text = "Congratulation! you unlocked truck succesfully.";
}

void vehicleSelection::Locked() { gamestate::setShown(lockedDialoge, true); }

void vehicleSelection::lockedOKBtn(engine::GameObject*) {
  gamestate::clickSound(sound);
  gamestate::setShown(lockedDialoge, false);
}

void vehicleSelection::CashWarningBack() {
  gamestate::clickSound(sound);
  gamestate::setShown(cashWaringDialoge, false);
}

void vehicleSelection::Congrats_Ok() {
  gamestate::clickSound(sound);
  gamestate::setShown(ConratulationDialoge, false);
}

void vehicleSelection::Play(engine::GameObject* obj) {
  gamestate::clickSound(sound);
  gamestate::pressEffect(obj);
  engine::Log::info("vehicle no : " + std::to_string(prefs().getInt(keys::vehicle)));
  // The lock sign stands in for ownership here: SetLock sets it after each page turn and purchase,
  // so a change to when the sign is shown also changes who may go on.
  if (gamestate::isShown(vehiclelock)) {
    Locked();
    return;
  }
  gamestate::loadRelativeScene(engine(), 1);
}

void vehicleSelection::Back(engine::GameObject* obj) {
  gamestate::clickSound(sound);
  gamestate::pressEffect(obj);
  gamestate::loadRelativeScene(engine(), -1);
}

void vehicleSelection::ButtonReleased(engine::GameObject* btn) { gamestate::releaseEffect(btn); }

void vehicleSelection::WatchVideo() {
  auto* a = monetisation::AdsManager::instance();
  // A request within the lockout is ignored, so quick repeated presses earn one reward.
  if (!a || !a->CheckRewardedVideoIsAvailable() || watchvideorun) return;
  a->ShowRewardedVideo({});
  watchvideorun = true;
  // Granted on the request, not on the video's end.
  gamestate::addCash(prefs(), kVideoCash);
  setcash();
  // Scheduled by name, so the string has to stay in step with the entry in describe if the method
  // is renamed.
  invoke("resetVeriable", kVideoLockout);
}

void vehicleSelection::resetVeriable() { watchvideorun = false; }

}  // namespace frontend
