#include "platform/engine/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/engine/bounded_file.h"

namespace engine {

namespace {
// Lines kept in memory: the newest half of this at least. Small enough that a long run
// reaches its ceiling within minutes (a signal watch logs a line every frame), so the
// capture's memory stops growing early on; ample for any scenario's window.
constexpr std::size_t kMaxLines = 16384;
std::size_t dropped = 0;
std::vector<LogLine>& capture() {
  static std::vector<LogLine> lines;
  return lines;
}
bool& echoFlag() {
  static bool on = true;
  return on;
}
bool& echoInfoFlag() {
  static bool on = true;
  return on;
}
struct LogFile {
  std::FILE* file = nullptr;
  std::size_t written = 0;
  bool full = false;
};
LogFile& logFile() {
  static LogFile f;
  return f;
}
const char* prefixOf(LogLevel level) { return level == LogLevel::Error ? "error: " : ""; }

void writeToFile(LogLevel level, std::string_view text) {
  LogFile& f = logFile();
  if (!f.file || f.full) return;
  const std::size_t size = std::string_view(prefixOf(level)).size() + text.size() + 1;
  if (f.written + size > Log::kMaxFileBytes) {
    std::fputs("(log file full: later lines are not written)\n", f.file);
    std::fflush(f.file);
    f.full = true;
    return;
  }
  std::fprintf(f.file, "%s%.*s\n", prefixOf(level), static_cast<int>(text.size()), text.data());
  std::fflush(f.file);  // a crash keeps every line before it
  f.written += size;
}
void write(LogLevel level, std::string_view text) {
  auto& lines = capture();
  if (lines.size() >= kMaxLines) {
    // At 200000 lines the oldest 100000 go in one step, so the rest is shifted only rarely. Adding
    // them to dropped keeps total() from going backwards.
    std::size_t half = lines.size() / 2;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(half));
    dropped += half;
  }
  lines.push_back({level, std::string(text)});
  writeToFile(level, text);
  if (Log::echoes(level))
    std::fprintf(stderr, "%s%.*s\n", prefixOf(level), static_cast<int>(text.size()), text.data());
}
}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::lines() { return capture(); }
std::size_t Log::total() { return dropped + capture().size(); }
std::vector<const LogLine*> Log::since(std::size_t mark) {
  std::vector<const LogLine*> out;
  const auto& lines = capture();
  // Marks count dropped lines too: with 100000 dropped, mark 150000 starts at index 50000. A mark
  // from before the trim starts at the first retained line.
  std::size_t first = mark > dropped ? mark - dropped : 0;
  // These pointers lead into the capture, so they hold only until the next line is logged or the
  // capture is cleared.
  for (std::size_t i = first; i < lines.size(); ++i) out.push_back(&lines[i]);
  return out;
}
void Log::clear() {
  capture().clear();
  dropped = 0;
}
void Log::setEcho(bool on) { echoFlag() = on; }
bool Log::echo() { return echoFlag(); }
void Log::setEchoInfo(bool on) { echoInfoFlag() = on; }
bool Log::echoes(LogLevel level) { return echoFlag() && (level == LogLevel::Error || echoInfoFlag()); }

bool Log::openFile(const std::string& path, std::string* problem) {
  closeFile();
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // symlink_status: a link in the log's place (dangling or not) is moved aside as itself,
  // never written through.
  if (std::filesystem::exists(std::filesystem::symlink_status(p, ec)))
    std::filesystem::rename(p, path + ".1", ec);
  OpenedFile opened = openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!opened.ok()) {
    if (problem) *problem = opened.problem;
    return false;
  }
  std::FILE* f = ::fdopen(opened.fd, "w");
  if (!f) {
    ::close(opened.fd);
    return false;
  }
  logFile() = LogFile{f, 0, false};
  return true;
}

void Log::closeFile() {
  LogFile& f = logFile();
  if (f.file) std::fclose(f.file);
  f = LogFile{};
}

}  // namespace engine
