/*
 * Picks the assets folder in a fixed order: environment variable, folder beside the binary, source
 * tree. Only the last two are cached.
 */
#include "platform/engine/assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef HW_ASSETS_DIR
#define HW_ASSETS_DIR "assets"
#endif
#ifndef HW_ASSETS_FROM_BINARY
#define HW_ASSETS_FROM_BINARY "../share/haulwise/assets"
#endif

namespace engine {

namespace {

// A failed link read gives an empty path, which makes chooseAssetsFolder skip the installed
// layout.
std::string runningBinary() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace

std::string chooseAssetsFolder(const char* fromEnv, const std::string& binary,
                               const std::string& besideBinary, const std::string& sourceTree) {
  if (fromEnv && *fromEnv) return fromEnv;
  if (!binary.empty()) {
    const auto installed = std::filesystem::path(binary).parent_path() / besideBinary;
    std::error_code ec;
    // Normalizing folds the "..": /opt/bin/game with ../share/haulwise/assets becomes
    // /opt/share/haulwise/assets. The error_code overload makes a failed lookup count as absent
    // instead of throwing.
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
  }
  return sourceTree;
}

std::string assetsFolder() {
  // The environment is read each time (tests set it); the binary and its folders do not move.
  if (const char* env = std::getenv("HW_ASSETS"); env && *env) return env;
  // Null is passed because the environment was already tried above.
  static const std::string fallback =
      chooseAssetsFolder(nullptr, runningBinary(), HW_ASSETS_FROM_BINARY, HW_ASSETS_DIR);
  return fallback;
}

std::string assetPath(std::string_view relative) { return assetsFolder() + "/" + std::string(relative); }

}  // namespace engine
