/*
 * Counts a cash figure up on a clock of its own. Enabling the component fixes both ends of the
 * count and rewinds the clock; each update then advances it and rewrites the text until landed_
 * ends the work. The balance is read only on enabling, so a later change is not picked up
 * mid-count.
 */
#include "level/cash_count_up.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "game-state/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs.h"
#include "platform/ui/graphic.h"

namespace level {

namespace keys = gamestate::keys;

void CashCountUp::describe(engine::Describer<CashCountUp>& d) {
  d.field("dialogText", &CashCountUp::dialogText)
      .field("hudText", &CashCountUp::hudText)
      .field("source", &CashCountUp::source)
      .field("coin", &CashCountUp::coin)
      .field("reward", &CashCountUp::reward)
      .field("duration", &CashCountUp::duration)
      .field("delay", &CashCountUp::delay);
}
HW_REGISTER(CashCountUp)

void CashCountUp::onEnable() {
  // The completion has written the new balance before its dialog shows.
  to_ = prefs().getInt(keys::cash);
  from_ = std::max(0, to_ - reward);
  if (hudText) {
    // The figure the player last saw; without one, the reward back from the balance.
    const std::string& t = hudText->text;
    int shown = 0;
    const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), shown);
    // The whole text has to be a number: "12,000" stops at the comma and keeps the fallback, as
    // does a figure above the balance.
    if (err == std::errc{} && end == t.data() + t.size() && shown >= 0 && shown <= to_) from_ = shown;
  }
  clock_ = 0;
  landed_ = false;
  show(from_);
}

void CashCountUp::update() {
  if (landed_) return;
  const float before = clock_;
  clock_ += engine().time().unscaledDeltaTime;
  if (before < delay && clock_ >= delay) ding();
  // Negative during the delay, so the clamp holds the starting figure.
  const float t = std::clamp((clock_ - delay) / std::max(duration, 0.01f), 0.0f, 1.0f);
  // Fast at first, easing in to the new figure.
  const float eased = 1 - (1 - t) * (1 - t);
  // Halfway from 10000 to 12000, eased is 0.75 and 11500 shows.
  show(from_ + static_cast<int>(static_cast<float>(to_ - from_) * eased + 0.5f));
  if (t >= 1) {
    landed_ = true;
    show(to_);
    ding();
  }
}

void CashCountUp::show(int amount) {
  shown_ = amount;
  if (dialogText) dialogText->text = "+" + std::to_string(reward) + " cash: " + std::to_string(amount);
}

void CashCountUp::ding() {
  if (!source || !coin || prefs().getInt(keys::sounds) == 1 || !source->isActiveAndEnabled()) return;
  source->playOneShot(coin);
}

}  // namespace level
