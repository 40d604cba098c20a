/*
 * Keeps a shared stop flag raised while a watched head shows red, using a chain of short routines
 * that each look once and then start the next.
 */
#include "traffic/check_signals.h"

#include "platform/engine/engine.h"
#include "traffic/signal_lamps.h"
#include "traffic/traffic_support.h"

namespace traffic {

bool checkSignals::StopAtSignal = false;

void checkSignals::describe(engine::Describer<checkSignals>& d) {
  d.staticField("StopAtSignal", &checkSignals::StopAtSignal).operation("CheckSig", &checkSignals::CheckSig);
}
HW_REGISTER(checkSignals)

void checkSignals::start() { StopAtSignal = false; }

void checkSignals::CheckSig(engine::GameObject* obj) {
  if (!lampShown(obj, Lamp::Red)) return;
  // Raised before the first wait, so cars see it at once and not half a second later.
  StopAtSignal = true;
  startRoutine(CheckSignalPosition(obj));
}

engine::Routine checkSignals::CheckSignalPosition(engine::GameObject* head) {
  co_await engine::seconds(kWatchPeriod);
  // The head may have been destroyed meanwhile: then the red lamp has gone out with it.
  if (inLoadedScene(engine(), head) && lampShown(head, Lamp::Red)) {
    startRoutine(CheckSignalPosition(head));
    co_return;
  }
  StopAtSignal = false;
  // Comes last because it also ends this routine.
  stopAllRoutines();
}

}  // namespace traffic
