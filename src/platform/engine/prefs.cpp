#include "platform/engine/prefs.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<float> PrefStore::finiteFloat(std::string_view key) const {
  if (!hasKey(key)) return std::nullopt;
  // The default is a NaN, so a key that holds an integer is told apart from a stored float.
  const float v = getFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// A key holds one kind at a time, the kind of its last write. Reading it as the other kind
// gives the default, as if absent: a float read as an integer would silently truncate.

int MemoryPrefStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float MemoryPrefStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

void MemoryPrefStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

void MemoryPrefStore::setFloat(std::string_view key, float value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

bool MemoryPrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace engine
