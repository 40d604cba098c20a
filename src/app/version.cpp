#include "app/version.h"

namespace app {
const char* version() { return "0.1.0"; }
}  // namespace app
