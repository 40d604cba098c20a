// The one way mission components report a partner the scene did not provide (a child, a
// component, a tagged object): one information line per object and gap, then silence, so
// a per-frame step that skips the gap does not flood the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace missions {

class MissingOnce {
 public:
  // Logs "OBJECT: WHAT is missing, skipped" the first time this gap is seen.
  void report(const engine::GameObject& where, std::string_view what);

 private:
  std::vector<std::string> seen_;
};

}  // namespace missions
