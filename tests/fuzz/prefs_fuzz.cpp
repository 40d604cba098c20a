// The preference file reader: any bytes give what could be read and, when damaged, one
// report naming the file; whatever was read saves to a text that reads back the same.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/prefs_file.h"
#include "refusal.h"

namespace {

bool sameValues(const engine::PrefValues& a, const engine::PrefValues& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
    if (const int* i = std::get_if<int>(&ia->second)) {
      if (*i != std::get<int>(ib->second)) return false;
    } else if (std::bit_cast<std::uint32_t>(std::get<float>(ia->second)) !=
               std::bit_cast<std::uint32_t>(std::get<float>(ib->second))) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PrefFileParse parsed = engine::parsePrefFile(text);
  const std::string report = engine::prefFileDamage("/data/prefs.txt", parsed);
  fuzzcheck::holds(report.empty() == (parsed.firstBadLine == 0), "a report exactly for a damaged file");
  if (!report.empty()) fuzzcheck::namesTheFile(report, "/data/prefs.txt");

  engine::PrefFileParse saved = engine::parsePrefFile(engine::formatPrefFile(parsed.values));
  fuzzcheck::holds(saved.firstBadLine == 0, "a saved file reads back sound");
  fuzzcheck::holds(sameValues(saved.values, parsed.values), "a saved file reads back the same values");
  return 0;
}
