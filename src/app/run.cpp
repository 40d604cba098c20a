#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/systems.h"
#include "app/temp_folder.h"
#include "app/window_run.h"
#include "automation/runner.h"
#include "automation/scenario_services.h"
#include "automation/scene_dump.h"
#include "game-state/run_mode.h"
#include "platform/engine/data_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/unknown_name.h"
#include "platform/engine/user_folders.h"
#include "scenes/build_list.h"
#include "scenes/level_scene.h"
#include "scenes/main_menu_scene.h"

namespace app {

namespace {

constexpr int kUsageError = 2;

std::uint64_t seedFor(const Options& o) {
  if (o.seed) return *o.seed;
  if (o.runsHeadless()) return 1;
  return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
}

// Runs frames of 1/fps s until the game quits or `frames` have run; paced to the clock
// only when it runs open-ended, so a bounded run finishes as fast as it can.
void runHeadless(engine::Engine& engine, const Options& o) {
  const float dt = 1.0f / static_cast<float>(o.fps);
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0; !o.frames || frame < *o.frames; ++frame) {
    if (engine.services().quitRequested()) break;
    engine.step(dt);
    if (!o.frames) {
      next += period;
      std::this_thread::sleep_until(next);
    }
  }
}

// A scene that could not start (the level with refused city data) quits with a failure.
int sceneExitStatus(engine::Engine& engine) {
  return scenes::levelExitStatus(engine);
}

}  // namespace

int startSceneIndex(const engine::BuildList& list, const std::string& scene, std::string& error) {
  auto indices = list.indices();
  std::string names;
  for (int i : indices) names += (names.empty() ? "" : ", ") + std::to_string(i) + " " + *list.nameOf(i);
  if (scene.empty()) {
    if (indices.empty()) error = "haulwise: the build list is empty";
    return indices.empty() ? -1 : indices.front();
  }
  int index = list.indexOf(scene);
  if (index < 0 && !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos &&
      scene.size() < 9) {
    int n = std::stoi(scene);
    if (list.nameOf(n)) index = n;
  }
  if (index < 0) error = "haulwise: no scene '" + scene + "' for --scene (the build list has " + names + ")";
  return index;
}

int run(const Options& given) {
  Options o = given;
  const bool scripted = !o.scenario.empty() || o.dumpScene;

  // The data folder: --data-dir, else a throw-away folder for scenarios (made before the
  // engine so that it is removed only after everything in the engine has let go of it),
  // else the user's data folder.
  std::optional<TempFolder> scratch;
  if (o.dataDir.empty() && !o.scenario.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) {
      std::fprintf(stderr, "haulwise: cannot make a temporary folder for the preference store\n");
      return kUsageError;
    }
    o.dataDir = scratch->path();  // systems that keep files (analytics) use it too
  }
  const std::string folder = o.dataDir.empty() ? engine::defaultDataFolder() : o.dataDir;
  // A run with its own folder reads and writes nothing of the user's: no settings file from
  // ~/.config can change what a scenario sees.
  if (!o.dataDir.empty()) engine::redirectUserFolders(o.dataDir);
  // Held until the engine is gone: a second game on the folder would overwrite this one's
  // progress and remove its temporary files.
  std::string lockError;
  std::optional<engine::DataFolderLock> lock = engine::DataFolderLock::acquire(folder, lockError);
  if (!lock) {
    std::fprintf(stderr, "%s\n", lockError.c_str());
    return 1;
  }

  // A misspelt binding or scheduled call stops a scenario at its source line; a player's
  // game logs it once and plays on without it.
  engine::setUnknownNames(o.scenario.empty() ? engine::UnknownNames::Log
                                             : engine::UnknownNames::Fail);

  engine::EngineConfig config;
  config.seed = seedFor(o);
  config.headless = o.runsHeadless();
  engine::Engine engine(config);

  if (scripted) {
    // Scripted runs keep quiet: a failure prints the log lines that led to it.
    engine::Log::setEcho(false);
  } else {
    // A player's run: every line to the log file in the state folder, the console only
    // warnings and errors unless asked for more.
    engine::Log::setEchoInfo(o.verbose);
    const std::string logPath = engine::userFolder(engine::UserFolder::State) + "/haulwise.log";
    if (std::string problem; !engine::Log::openFile(logPath, &problem))
      engine::Log::error("cannot write the log file " + logPath +
                         (problem.empty() ? "" : ": it " + problem));
  }
  engine.setPrefs(engine::openFilePrefStore(folder));
  if (scripted) {
    engine.setServices(std::make_unique<automation::ScenarioServices>(engine));
  } else {
    engine.setServices(std::make_unique<engine::DesktopServices>());
  }

  if (o.adTest) scenes::openAdTestPanelNextTime();
  gamestate::demoMode = o.demo;
  installSystems(engine, o);
  scenes::addScenes(engine.buildList());

  std::string error;
  int start = startSceneIndex(engine.buildList(), o.demo && o.scene.empty() ? std::string("Level") : o.scene, error);
  if (start < 0) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kUsageError;
  }

  if (!o.scenario.empty()) {
    automation::RunConfig rc;
    rc.fps = o.fps;
    rc.startScene = start;
    rc.dumpAtEnd = o.dumpScene;
    return automation::runScenarioFile(engine, o.scenario, rc, std::cout, std::cerr);
  }

  engine.loadSceneNow(start);
  if (o.dumpScene) {
    Options bounded = o;
    bounded.frames = o.frames.value_or(1);
    runHeadless(engine, bounded);
    std::cout << automation::dumpScenes(engine);
    return 0;
  }
  if (o.runsHeadless()) {
    runHeadless(engine, o);
    return sceneExitStatus(engine);
  }
  const int windowStatus = runWindow(engine, o);
  return windowStatus != 0 ? windowStatus : sceneExitStatus(engine);
}

}  // namespace app
