/*
 * Three pure calculations for waiting times, sizes and elapsed time.
 */
#include "monetisation/ad_math.h"

#include <algorithm>
#include <cmath>

namespace monetisation {

float retryDelaySeconds(int failures) {
  // The clamp keeps the shift between 0 and 6: 3 failures give 8 s, 9 give 64 s.
  const int exponent = std::clamp(failures, 0, 6);
  return static_cast<float>(1 << exponent);
}

float dpToPixels(float size, float dpi) {
  // A size of 50 at 320 dpi gives 100 pixels.
  const float pixels = size * dpi / 160.0f;
  // nearbyint follows the default rounding mode, round half to even.
  return std::nearbyint(pixels);
}

long long wholeSecondsBetween(std::chrono::system_clock::time_point from,
                              std::chrono::system_clock::time_point to) {
  if (to <= from) return 0;
  // The cast truncates, so 2.9 s counts as 2.
  return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

}  // namespace monetisation
