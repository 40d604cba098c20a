#include "platform/engine/log.h"

#include <cstdio>

namespace engine {

namespace {
constexpr std::size_t kMaxLines = 200000;
std::size_t dropped = 0;
std::vector<LogLine>& capture() {
  static std::vector<LogLine> lines;
  return lines;
}
bool& echoFlag() {
  static bool on = true;
  return on;
}
void write(LogLevel level, std::string_view text) {
  auto& lines = capture();
  if (lines.size() >= kMaxLines) {
    std::size_t half = lines.size() / 2;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(half));
    dropped += half;
  }
  lines.push_back({level, std::string(text)});
  if (echoFlag()) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::lines() { return capture(); }
std::size_t Log::total() { return dropped + capture().size(); }
std::vector<const LogLine*> Log::since(std::size_t mark) {
  std::vector<const LogLine*> out;
  const auto& lines = capture();
  std::size_t first = mark > dropped ? mark - dropped : 0;
  for (std::size_t i = first; i < lines.size(); ++i) out.push_back(&lines[i]);
  return out;
}
void Log::clear() {
  capture().clear();
  dropped = 0;
}
void Log::setEcho(bool on) { echoFlag() = on; }
bool Log::echo() { return echoFlag(); }

}  // namespace engine
