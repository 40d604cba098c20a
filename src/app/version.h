// The game's version string, shown by --version.
#pragma once

namespace app {
const char* version();
}  // namespace app
