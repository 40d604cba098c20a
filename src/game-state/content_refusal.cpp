#include "game-state/content_refusal.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"

namespace gamestate {

namespace {
// What the scenes ask of the run that owns the engine.
struct ContentExit {
  int status = 0;
};
}  // namespace

void refuseToStart(engine::Scene& scene, std::string_view why) {
  engine::Log::error(why);
  scene.engine().state<ContentExit>().status = kRefusedContentStatus;
  scene.engine().services().quit();
}

int contentExitStatus(engine::Engine& engine) { return engine.state<ContentExit>().status; }

}  // namespace gamestate
