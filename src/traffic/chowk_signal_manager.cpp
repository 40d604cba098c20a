#include "traffic/chowk_signal_manager.h"

#include <array>
#include <span>

#include "platform/engine/engine.h"
#include "traffic/signal_lamps.h"

namespace traffic {

namespace {

enum class Wait { Green, Yellow, Red };  // which delay field a step waits

struct Step {
  std::array<Lamp, 4> heads;  // the lamp each head shows; unused heads are never touched
  Wait wait;
};

constexpr Lamp R = Lamp::Red, Y = Lamp::Yellow, G = Lamp::Green;

// A yellow step shows yellow on the head whose green ends and on the one whose green comes
// next; every other head shows red.
constexpr std::array<Step, 6> kThreeWaySteps{{
    {{G, R, R, R}, Wait::Green},
    {{Y, Y, R, R}, Wait::Yellow},
    {{R, G, R, R}, Wait::Red},
    {{R, Y, Y, R}, Wait::Yellow},
    {{R, R, G, R}, Wait::Green},
    {{Y, R, Y, R}, Wait::Yellow},
}};

constexpr std::array<Step, 8> kFourWaySteps{{
    {{G, R, R, R}, Wait::Green},
    {{Y, Y, R, R}, Wait::Yellow},
    {{R, G, R, R}, Wait::Red},
    {{R, Y, Y, R}, Wait::Yellow},
    {{R, R, G, R}, Wait::Green},
    {{R, R, Y, Y}, Wait::Yellow},
    {{R, R, R, G}, Wait::Red},
    {{Y, R, R, Y}, Wait::Yellow},
}};

}  // namespace

void ChowkSignalManager::describe(engine::Describer<ChowkSignalManager>& d) {
  using Self = ChowkSignalManager;
  d.field("signalChowkType", &Self::signalChowkType)
      .field("greenLightDelay", &Self::greenLightDelay)
      .field("YellowLightDelay", &Self::YellowLightDelay)
      .field("RedLightDelay", &Self::RedLightDelay);
}
HW_REGISTER(ChowkSignalManager)

void ChowkSignalManager::start() { startRoutine(StartSignal()); }

engine::Routine ChowkSignalManager::StartSignal() {
  // One loop instead of a fresh routine per cycle: the next cycle's first step still comes
  // in the frame the last wait ends, and nothing nests however short the delays are.
  for (;;) {
    const bool threeWay = signalChowkType == kThreeWay;
    const std::span<const Step> steps = threeWay ? std::span<const Step>(kThreeWaySteps)
                                                 : std::span<const Step>(kFourWaySteps);
    const int heads = threeWay ? 3 : 4;
    for (const Step& step : steps) {
      for (int h = 0; h < heads; ++h) {
        engine::GameObject* head = gameObject().child(h);
        for (Lamp lamp : {Lamp::Red, Lamp::Yellow, Lamp::Green}) {
          if (engine::GameObject* o = lampOf(head, lamp))
            o->setActive(lamp == step.heads[static_cast<std::size_t>(h)]);
          else
            missing_("ChowkSignalManager on " + gameObject().name() + ": signal head " + std::to_string(h) +
                     (head ? " has no lamp " + std::to_string(static_cast<int>(lamp)) : " is missing"));
        }
      }
      const float delay = step.wait == Wait::Green    ? greenLightDelay
                          : step.wait == Wait::Yellow ? YellowLightDelay
                                                      : RedLightDelay;
      if (delay > 0) {
        co_await engine::seconds(delay);
      } else {
        // One frame, and only a frame in which game time runs: a paused game holds it too.
        do co_await engine::nextFrame();
        while (!(engine().time().deltaTime > 0));
      }
    }
  }
}

}  // namespace traffic
