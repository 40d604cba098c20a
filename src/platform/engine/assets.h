// Where the game's shipped data lives (fonts, sounds, content files): $HW_ASSETS when set,
// so tests and installed copies can point elsewhere, else the source tree's assets folder.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string assetsFolder();

// A file under the assets folder, e.g. assetPath("fonts/DejaVuSans.ttf").
std::string assetPath(std::string_view relative);

}  // namespace engine
