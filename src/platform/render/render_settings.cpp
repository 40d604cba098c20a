/*
 * Puts the shared drawing settings back to the header's starting values; a default changed there
 * must change here too.
 */
#include "platform/render/render_settings.h"

namespace render {

void RenderSettings::reset() {
  ambientLight = {0.42f, 0.45f, 0.52f, 1};
  groundLight = {0.3f, 0.28f, 0.25f, 1};
  skyColor = {0.34f, 0.55f, 0.85f, 1};
  snowCover = 0;
  fog = true;
  fogColor = {0.62f, 0.74f, 0.86f, 1};
  fogStartDistance = 120;
  fogEndDistance = 420;
}

}  // namespace render
