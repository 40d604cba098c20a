// The level tests' frame length, shared by their fixtures.
#pragma once

namespace leveltest {

inline constexpr float kDt = 0.02f;  // s per frame: one physics step each

}  // namespace leveltest
