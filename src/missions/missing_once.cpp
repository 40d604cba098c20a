/*
 * Keeps each logged line in seen_ and compares whole lines, so two objects sharing a name and a
 * gap are reported once together.
 */
#include "missions/missing_once.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace missions {

void MissingOnce::report(const engine::GameObject& where, std::string_view what) {
  std::string line = where.name() + ": " + std::string(what) + " is missing, skipped";
  if (std::find(seen_.begin(), seen_.end(), line) != seen_.end()) return;
  engine::Log::info(line);
  seen_.push_back(std::move(line));
}

}  // namespace missions
