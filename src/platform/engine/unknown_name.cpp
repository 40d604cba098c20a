/*
 * Turns a failed name look-up into one located message, which the process-wide mode either throws
 * or logs.
 */
#include "platform/engine/unknown_name.h"

#include <atomic>
#include <string_view>

#include "platform/engine/log.h"

namespace engine {

namespace {
std::atomic<UnknownNames> unknownNameHandling{UnknownNames::Fail};
}  // namespace

void setUnknownNames(UnknownNames how) { unknownNameHandling = how; }
UnknownNames unknownNames() { return unknownNameHandling; }

std::string sourcePath(const char* fileName) {
  std::string_view path = fileName ? fileName : "";
  for (std::string_view root : {"/src/", "/tests/", "/bench/"}) {
    // The last match counts and +1 drops its leading slash: "/home/src/game/src/a.cpp" gives
    // "src/a.cpp". Roots are tried in order, so "/src/" wins over "/tests/" wherever both occur.
    if (auto at = path.rfind(root); at != std::string_view::npos)
      return std::string(path.substr(at + 1));
  }
  return std::string(path);
}

void reportUnknownName(const std::string& what, engine::SourceLocation where) {
  std::string line =
      sourcePath(where.file_name()) + ":" + std::to_string(where.line()) + ": " + what;
  if (unknownNameHandling == UnknownNames::Fail) throw UnknownName(line);
  Log::error(line);
}

}  // namespace engine
