// haulwise: parses the command line, answers --help and --version, and hands the rest to
// the app (window, headless session, scenario or scene dump).
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/version.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::parseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("haulwise %s\n", app::version());
    return 0;
  }
  return app::run(parsed.options);
}
