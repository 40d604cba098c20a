// A memory store that counts the durable writes a file store would make: each write outside
// a batch and each outermost commit. Tests of game outcomes use it to see that one outcome
// is one write.
#pragma once

#include "platform/engine/prefs.h"

namespace gamestatetest {

class CountedPrefs : public engine::MemoryPrefStore {
 public:
  int durableWrites = 0;

  void setInt(std::string_view key, int value) override {
    MemoryPrefStore::setInt(key, value);
    if (!inBatch()) ++durableWrites;
  }
  void setFloat(std::string_view key, float value) override {
    MemoryPrefStore::setFloat(key, value);
    if (!inBatch()) ++durableWrites;
  }

 protected:
  void batchCommitted() override { ++durableWrites; }
};

}  // namespace gamestatetest
