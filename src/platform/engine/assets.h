// Where the game's shipped data lives (fonts, sounds, content files), so that the game runs
// from any working directory: $HW_ASSETS when set (tests, other copies), else the installed
// layout beside the binary (<prefix>/bin/haulwise -> <prefix>/share/haulwise/assets), else the
// source tree's assets folder (a binary in a build folder).
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string assetsFolder();

// A file under the assets folder, e.g. assetPath("fonts/DejaVuSans.ttf").
std::string assetPath(std::string_view relative);

// The choice itself: `fromEnv` (null or empty: unset), the running binary's path, the
// installed folder relative to the binary's folder, and the source tree's folder. The
// installed folder counts only when it exists.
std::string chooseAssetsFolder(const char* fromEnv, const std::string& binary,
                               const std::string& besideBinary, const std::string& sourceTree);

}  // namespace engine
