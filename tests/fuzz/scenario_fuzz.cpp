// The scenario file reader on any bytes: a script, or one error naming the file and line;
// never a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/script.h"
#include "refusal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  automation::ScriptParse parsed = automation::parseScript(text, "fuzz.scn");
  if (!parsed.ok()) {
    fuzzcheck::namesTheFile(parsed.error, "fuzz.scn");
    return 0;
  }
  // The form messages quote a line in must not fail on any token.
  for (const automation::ScriptLine& line : parsed.script.lines) (void)automation::joinTokens(line.tokens);
  return 0;
}
