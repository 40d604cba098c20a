#include "app/window_run.h"

#include <cstdio>

namespace app {

int runWindow(engine::Engine&, const Options&) {
  std::fprintf(stderr, "haulwise: this build has no window; run with --headless\n");
  return 1;
}

}  // namespace app
