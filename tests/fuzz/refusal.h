// What every harness checks of a refusal: it names the file it refuses, first
// ("city.json:12:5: ...", "prefs.txt is damaged at ..."). A violation stops the fuzzer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

inline void namesTheFile(const std::string& message, std::string_view file) {
  if (message.size() > file.size() && message.compare(0, file.size(), file) == 0 &&
      (message[file.size()] == ':' || message[file.size()] == ' '))
    return;
  std::fprintf(stderr, "refusal does not name %.*s: %s\n", static_cast<int>(file.size()), file.data(),
               message.c_str());
  std::abort();
}

inline void eachNamesTheFile(const std::vector<std::string>& messages, std::string_view file) {
  for (const std::string& m : messages) namesTheFile(m, file);
}

inline void holds(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzzcheck
