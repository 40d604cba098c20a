// The analytics SDK: a dependency check that runs off the main thread and is continued on
// it, a collection switch, and events with ordered parameters appended as JSON lines to
// a file in the user's state folder; reset deletes that file. Every event the game sent is
// also kept in memory for scenarios and tests. The SDK is an engine system: the main
// thread's continuations run when it is pumped, once per frame.
//
// Use: analytics::install(engine, settings) once; game code reaches it with
// analytics::find(engine).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/system.h"
#include "platform/packages/analytics-sdk/analytics_names.h"
#include "platform/packages/analytics-sdk/analytics_types.h"

namespace engine {
class Engine;
}  // namespace engine

namespace analytics {

struct Settings {
  std::filesystem::path folder;                   // empty: defaultStateFolder()
  std::string fileName = "analytics.jsonl";
  bool collectionEnabled = true;                  // before the game switches it
  std::optional<DependencyStatus> forcedStatus;   // the check answers this (tests, QA)
  std::function<DependencyStatus()> check;        // replaces the check itself (tests)
  std::size_t memoryLimit = 4096;                 // events kept in memory; older dropped
  bool removeFolderOnExit = false;                // a run's own temporary folder
  // The next frame waits for checks still running, so their answers arrive on that frame
  // and not whenever the other thread is done: scripted runs and tests replay exactly.
  bool answerOnNextFrame = false;
  bool memoryOnly = false;                        // write no file (no folder of its own)
  // Past this size the file becomes the one older file (its name + ".1", replacing the
  // last one) and a new file begins, so the log never grows without bound.
  std::uintmax_t rotateAtBytes = 1024 * 1024;

  // The game's run: a --data-dir holds the file itself; a headless run without one writes
  // to a fresh temporary folder removed at exit; the window uses the user's state folder.
  static Settings forRun(const std::string& dataDir, bool headless);
};

// $XDG_STATE_HOME/haulwise, or ~/.local/state/haulwise.
std::filesystem::path defaultStateFolder();

class Sdk : public engine::System {
 public:
  explicit Sdk(Settings settings = {});
  ~Sdk() override;  // waits for a running check

  using DependencyContinuation = std::function<void(DependencyStatus)>;
  // Checks, and where it can fixes, what the SDK needs (its data folder, writable), on a
  // worker thread. The continuation runs on the main thread at a later pump.
  void checkAndFixDependencies(DependencyContinuation continuation);
  // Checks started and not yet continued.
  std::size_t pendingChecks() const;

  void setCollectionEnabled(bool on);
  bool collectionEnabled() const;

  // Sends one event. Names: a letter, then letters, digits or '_', at most 40 characters;
  // an event with a bad name (its own or a parameter's) is dropped with a log line.
  // Text values are cut to 100 characters.
  void logEvent(std::string_view name, std::vector<Parameter> parameters = {});
  // Deletes the collected data on this device (the file).
  void resetAnalyticsData();

  std::filesystem::path dataFile() const;
  std::filesystem::path olderFile() const;  // the one rotated file: dataFile() + ".1"
  // Events sent since start-up (the newest memoryLimit), in order.
  std::vector<SentEvent> sent() const;
  // Number of events ever sent; a mark is such a count (sequence numbers start at 1).
  std::uint64_t sentTotal() const;
  std::vector<SentEvent> sentSince(std::uint64_t mark) const;

  // Runs the continuations that are due. Only the thread that first pumped may pump.
  void pump();
  void beginFrame(engine::Engine&) override { pump(); }

 private:
  DependencyStatus runCheck() const;
  void appendLine(const SentEvent& e);
  void rotateBefore(std::size_t lineBytes);

  Settings settings_;
  mutable std::mutex mutex_;
  bool collection_;
  std::uint64_t total_ = 0;
  std::deque<SentEvent> sent_;
  std::deque<std::pair<DependencyContinuation, DependencyStatus>> results_;
  std::size_t pending_ = 0;
  bool writeFailureLogged_ = false;
  std::vector<std::jthread> workers_;
  std::thread::id pumpThread_{};
};

// One JSON line of the data file as the SDK writes it:
//   {"seq":1,"time_ms":...,"event":"level_start","params":[["level_name","haulwise"],...]}
std::string jsonLine(const SentEvent& e, std::int64_t timeMs);
// Reads a data file back; a damaged line (a crash mid-write) is skipped.
std::vector<SentEvent> readDataFile(const std::filesystem::path& file);

// Creates the SDK as a system of the engine.
Sdk& install(engine::Engine& engine, Settings settings = {});
// The installed SDK, or null when the engine has none.
Sdk* find(engine::Engine& engine);

}  // namespace analytics
