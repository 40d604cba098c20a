/*
 * Turns a time point into UTC text in whole seconds, which the read-only DateTime trait returns as
 * a field's value.
 */
#include "monetisation/field_traits.h"

#include <ctime>

namespace monetisation {

std::string formatMoment(std::chrono::system_clock::time_point t) {
  if (t.time_since_epoch().count() == 0) return "none";
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  gmtime_r(&secs, &parts);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &parts);
  return buf;
}

}  // namespace monetisation
