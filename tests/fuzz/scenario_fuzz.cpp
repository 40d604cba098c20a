// The scenario file reader: any bytes give a script or one error naming the file and line,
// and a script written back from its tokens reads again to the same tokens.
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
  std::string again;
  for (const automation::ScriptLine& line : parsed.script.lines) again += automation::joinTokens(line.tokens) + "\n";
  automation::ScriptParse reread = automation::parseScript(again, "again.scn");
  fuzzcheck::holds(reread.ok(), "a script written back reads again");
  fuzzcheck::holds(reread.script.lines.size() == parsed.script.lines.size(), "same number of lines");
  for (std::size_t i = 0; i < parsed.script.lines.size(); ++i) {
    const auto& a = parsed.script.lines[i].tokens;
    const auto& b = reread.script.lines[i].tokens;
    fuzzcheck::holds(a.size() == b.size(), "same number of tokens");
    for (std::size_t t = 0; t < a.size(); ++t)
      fuzzcheck::holds(a[t].text == b[t].text && a[t].quoted == b[t].quoted, "same tokens");
  }
  return 0;
}
