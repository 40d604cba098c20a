// Small rules of the ad layer kept apart from the components so they read (and test) as
// plain functions: retry back-off, density-independent sizes, time away from the game.
#pragma once

#include <chrono>

namespace monetisation {

// Seconds to wait before retrying a load after `failures` failures in a row (1 or more):
// 2, 4, 8, 16, 32, then 64 for every further failure.
float retryDelaySeconds(int failures);

// Density-independent units (160 per inch) to whole screen pixels, computed in single
// precision and rounded half to even, returned as a float.
float dpToPixels(float size, float dpi);

// Whole seconds from `from` to `to`, 0 when `to` is not later.
long long wholeSecondsBetween(std::chrono::system_clock::time_point from,
                              std::chrono::system_clock::time_point to);

}  // namespace monetisation
