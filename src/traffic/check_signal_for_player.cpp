/*
 * Casts a near and then a far ray each frame and logs the lamps of a stop line they meet. Both
 * casts write the same hit, so the near result has to be used up before the far cast. One flag per
 * ray keeps a line from being reported every frame.
 */
#include "traffic/check_signal_for_player.h"

#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "traffic/signal_lamps.h"
#include "traffic/traffic_support.h"

namespace traffic {

using engine::Log;

void checkSignalForPlayer::describe(engine::Describer<checkSignalForPlayer>& d) {
  using Self = checkSignalForPlayer;
  d.field("hit", &Self::hit)
      .field("distance", &Self::distance)
      .field("distance1", &Self::distance1)
      .field("detctSignal", &Self::detctSignal)
      .field("detctSignal1", &Self::detctSignal1);
}
HW_REGISTER(checkSignalForPlayer)

bool checkSignalForPlayer::cast(float reach) {
  const engine::Transform& t = transform();
  return physics::Physics::raycastPast(vehicleOf(gameObject()), t.position(), t.forward(), hit, reach);
}

// The collider's own tag, not its body's.
bool checkSignalForPlayer::onStopLine() const {
  // The collider test comes first because a hit may carry no collider.
  return hit.collider && hit.collider->gameObject().compareTag(kStopLineTag);
}

void checkSignalForPlayer::update() {
  if (!cast(distance)) {
    Log::info("chalta reh");
    detctSignal = false;
  } else if (onStopLine() && !detctSignal) {
    detctSignal = true;
    Log::info("stop now");
    // A stop line without a head, or a head without lamps, counts as dark lamps.
    const engine::GameObject* head = hit.collider->gameObject().parent();
    if (lampShown(head, Lamp::Red))
      Log::info("ruk jao");
    else if (lampShown(head, Lamp::Yellow))
      Log::info("ready to go");
    else
      Log::info("gooooooooo");
  }

  if (cast(distance1)) {
    if (onStopLine() && !detctSignal1) {
      detctSignal1 = true;
      Log::info(lampShown(hit.collider->gameObject().parent(), Lamp::Red) ? "gameover" : "gameover not");
    }
  } else if (!detctSignal) {
    // The far flag is released only while the near one is clear too.
    Log::info("chalta reh");
    detctSignal1 = false;
  }
}

}  // namespace traffic
