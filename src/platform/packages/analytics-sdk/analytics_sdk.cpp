// The analytics SDK: the off-thread dependency check with its main-thread continuation,
// the collection switch, event validation, the in-memory record and the data file.
#include "platform/packages/analytics-sdk/analytics_sdk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/engine/bounded_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace analytics {

namespace {

// Answers dependency checks and records events through one Sdk object, whose mutex guards the
// queues, counters and collection switch. A check runs on its own worker thread and leaves its
// answer in results_; the continuation runs when pump is next called on the main thread. An event
// is validated, numbered, appended to the data file if collection is on, and kept in a bounded
// in-memory list whether it was written or not. Without further calls to pump, answers stay queued
// and pendingChecks does not fall.
constexpr std::size_t kMaxNameLength = 40;
// Counted in bytes, so a text of two-byte characters is cut after 50 of them.
constexpr std::size_t kMaxTextLength = 100;

bool validName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // Plain ASCII ranges do not depend on the locale, and the bytes of an accented letter fail.
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(name[0])) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

// Cut on a character boundary, so a cut text stays valid UTF-8.
void cutText(std::string& text) {
  if (text.size() <= kMaxTextLength) return;
  // text[end] is the first byte dropped. While it is a continuation byte, the cut would split a
  // character, so end moves back to the lead byte: with a three-byte character at bytes 99 to 101,
  // end goes from 100 to 99.
  std::size_t end = kMaxTextLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// One event line in one append; a short write (a full disk) is finished or reported.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Sdk::Sdk(Settings settings) : settings_(std::move(settings)), collection_(settings_.collectionEnabled) {
  if (settings_.folder.empty()) settings_.folder = defaultStateFolder();
}

Sdk::~Sdk() {
  workers_.clear();  // joins: a check never outlives the SDK it reports to
  // Comes after the join, since a running check could create the folder again.
  if (settings_.removeFolderOnExit) {
    std::error_code ec;
    std::filesystem::remove_all(settings_.folder, ec);
  }
}

std::filesystem::path Sdk::dataFile() const { return settings_.folder / settings_.fileName; }

// ---- Dependency check -----------------------------------------------------------------------

DependencyStatus Sdk::runCheck() const {
  if (settings_.check) return settings_.check();
  if (settings_.forcedStatus) return *settings_.forcedStatus;
  if (settings_.memoryOnly) return DependencyStatus::Available;
  std::error_code ec;
  std::filesystem::create_directories(settings_.folder, ec);
  if (ec) {
    return ec == std::errc::permission_denied ? DependencyStatus::UnavailablePermission
                                              : DependencyStatus::UnavailableOther;
  }
  engine::OpenedFile probe = engine::openRegularFile(dataFile().string(), O_WRONLY | O_CREAT | O_APPEND);
  if (!probe.ok()) return DependencyStatus::UnavailablePermission;
  ::close(probe.fd);
  return DependencyStatus::Available;
}

void Sdk::checkAndFixDependencies(DependencyContinuation continuation) {
  std::lock_guard lock(mutex_);
  // Counted before the worker can queue its answer, so pump never subtracts a check that was not
  // added.
  pending_++;
  workers_.emplace_back([this, continuation = std::move(continuation)] {
    const DependencyStatus status = runCheck();
    std::lock_guard lock(mutex_);
    results_.emplace_back(continuation, status);
  });
}

std::size_t Sdk::pendingChecks() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

void Sdk::pump() {
  const auto self = std::this_thread::get_id();
  if (pumpThread_ == std::thread::id{}) pumpThread_ = self;
  if (self != pumpThread_) return;  // continuations belong to the main thread
  if (settings_.answerOnNextFrame) {
    // The threads are taken out under the lock but joined outside it: each worker needs the same
    // mutex to queue its answer, so joining while holding it would deadlock.
    std::vector<std::jthread> running;
    {
      std::lock_guard lock(mutex_);
      running.swap(workers_);
    }
    running.clear();  // joins: each check has queued its answer
  }
  // Swapping the queue out lets continuations run without the lock, so one may call back into the
  // Sdk or start another check.
  std::deque<std::pair<DependencyContinuation, DependencyStatus>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(results_);
    pending_ -= due.size();
  }
  for (auto& [continuation, status] : due) {
    if (continuation) continuation(status);
  }
}

// ---- Events ----------------------------------------------------------------------------------

void Sdk::setCollectionEnabled(bool on) {
  std::lock_guard lock(mutex_);
  collection_ = on;
}

bool Sdk::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

void Sdk::logEvent(std::string_view name, std::vector<Parameter> parameters) {
  bool good = validName(name);
  for (Parameter& p : parameters) {
    good = good && validName(p.name);
    if (auto* text = std::get_if<std::string>(&p.value)) cutText(*text);
  }
  if (!good) {
    engine::Log::info("[analytics] event dropped: bad event or parameter name");
    return;
  }
  // One lock covers numbering, writing and storing, so events from several threads reach the file
  // in sequence order.
  std::lock_guard lock(mutex_);
  SentEvent e;
  e.sequence = ++total_;
  e.name = std::string(name);
  e.parameters = std::move(parameters);
  e.collected = collection_;
  if (e.collected) appendLine(e);
  // Trimming follows the push, so a memoryLimit of 0 keeps nothing in memory while total_ still
  // counts.
  sent_.push_back(std::move(e));
  while (sent_.size() > settings_.memoryLimit) sent_.pop_front();
}

void Sdk::appendLine(const SentEvent& e) {
  if (settings_.memoryOnly) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::error_code ec;
  std::filesystem::create_directories(settings_.folder, ec);
  const std::string line = jsonLine(e, ms) + '\n';
  rotateBefore(line.size());
  // The store file's rules: a regular file only, no link followed, no wait on a FIFO.
  engine::OpenedFile out = engine::openRegularFile(dataFile().string(), O_WRONLY | O_CREAT | O_APPEND);
  std::string problem = out.problem;
  if (out.ok()) {
    if (!writeAll(out.fd, line)) problem = std::strerror(errno);
    ::close(out.fd);
  }
  if (!problem.empty() && !writeFailureLogged_) {
    writeFailureLogged_ = true;  // once: a full disk must not flood the log
    engine::Log::info("[analytics] cannot write " + dataFile().string() + ": it " + problem);
  }
}

std::filesystem::path Sdk::olderFile() const {
  std::filesystem::path p = dataFile();
  p += ".1";
  return p;
}

// A line that would take the file past its limit starts a new one; the full file is kept
// as the one older file. Whole lines only, so both files stay readable line by line.
void Sdk::rotateBefore(std::size_t lineBytes) {
  if (settings_.rotateAtBytes == 0) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(dataFile(), ec);
  // With a limit of 1000, a 950-byte file takes a 50-byte line but rotates before one of 51. A
  // missing or empty file is not rotated, so a line longer than the limit still gets a file.
  if (ec || size == 0 || size + lineBytes <= settings_.rotateAtBytes) return;
  std::filesystem::rename(dataFile(), olderFile(), ec);  // replaces the last older file
  if (ec && !writeFailureLogged_) {
    writeFailureLogged_ = true;
    engine::Log::info("[analytics] cannot rotate " + dataFile().string() + ": " + ec.message());
  }
}

// Leaves sent_ and total_ alone, so sequence numbers carry on after a reset.
void Sdk::resetAnalyticsData() {
  std::lock_guard lock(mutex_);
  if (settings_.memoryOnly) return;
  std::error_code ec;
  std::filesystem::remove(dataFile(), ec);
  std::filesystem::remove(olderFile(), ec);  // the collected data, all of it
}

std::vector<SentEvent> Sdk::sent() const {
  std::lock_guard lock(mutex_);
  return {sent_.begin(), sent_.end()};
}

std::uint64_t Sdk::sentTotal() const {
  std::lock_guard lock(mutex_);
  return total_;
}

// Events already trimmed from memory are absent: with 5 to 8 kept, mark 6 gives 7 and 8, and mark
// 2 gives 5 to 8.
std::vector<SentEvent> Sdk::sentSince(std::uint64_t mark) const {
  std::lock_guard lock(mutex_);
  std::vector<SentEvent> out;
  for (const SentEvent& e : sent_) {
    if (e.sequence > mark) out.push_back(e);
  }
  return out;
}

// ---- Engine ----------------------------------------------------------------------------------

Sdk& install(engine::Engine& engine, Settings settings) {
  // A repeated install returns the existing Sdk and ignores the new settings.
  if (Sdk* existing = engine.system<Sdk>()) return *existing;
  return *engine.addSystem(std::make_unique<Sdk>(std::move(settings)));
}

Sdk* find(engine::Engine& engine) { return engine.system<Sdk>(); }

}  // namespace analytics
