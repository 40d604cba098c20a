#include "platform/engine/assets.h"

#include <cstdlib>

#ifndef HW_ASSETS_DIR
#define HW_ASSETS_DIR "assets"
#endif

namespace engine {

std::string assetsFolder() {
  if (const char* env = std::getenv("HW_ASSETS"); env && *env) return env;
  return HW_ASSETS_DIR;
}

std::string assetPath(std::string_view relative) { return assetsFolder() + "/" + std::string(relative); }

}  // namespace engine
