/*
 * Drives the text cache with fake textures whose ids show which ones were released, so no GL is
 * needed. Callers pass the frame number to insert, find and sweep, which lets the tests play out
 * idle time exactly.
 */
#include "platform/render/text_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace render {
namespace {

struct FakeTexture {
  int id = 0;
};

// The id list is declared before the cache because the release callback writes to it: members are
// destroyed in reverse order, so the list outlives the cache.
struct TextCacheTest : ::testing::Test {
  std::vector<int> released;
  TextCache<FakeTexture> cache{[this](FakeTexture& t) { released.push_back(t.id); }, 10};
};

TEST_F(TextCacheTest, EveryPartOfTheKeyTellsEntriesApart) {
  TextKey base{0, 28, 1, "Cash 2000"};
  cache.insert(base, {1}, 0);
  struct Case {
    const char* what;
    TextKey key;
    bool hit;
  };
  const Case cases[] = {
      {"same key", {0, 28, 1, "Cash 2000"}, true},
      {"other text", {0, 28, 1, "Cash 4000"}, false},
      {"other size", {0, 30, 1, "Cash 2000"}, false},
      {"other face", {1, 28, 1, "Cash 2000"}, false},
      {"other alignment", {0, 28, 0, "Cash 2000"}, false},
      {"empty text", {0, 28, 1, ""}, false},
  };
  for (const auto& c : cases) {
    FakeTexture* t = cache.find(c.key, 1);
    EXPECT_EQ(t != nullptr, c.hit) << c.what;
    if (t) {
      EXPECT_EQ(t->id, 1);
    }
  }
}

TEST_F(TextCacheTest, UnusedEntriesAreReleasedAfterTheirIdleFrames) {
  TextKey shown{0, 20, 1, "36"}, gone{0, 20, 1, "35"};
  cache.insert(gone, {1}, 0);
  cache.insert(shown, {2}, 0);
  // Finding an entry renews its last use, while the other one stays at frame 0. At frame 10 it has
  // been idle for 10 frames, which is allowed; at frame 11 the sweep drops it.
  for (std::uint64_t frame = 1; frame <= 10; ++frame) {
    ASSERT_NE(cache.find(shown, frame), nullptr);
    cache.sweep(frame);
  }
  EXPECT_TRUE(released.empty()) << "an entry idle for exactly its allowance stays";
  cache.find(shown, 11);
  cache.sweep(11);
  EXPECT_EQ(released, std::vector<int>{1});
  EXPECT_EQ(cache.find(gone, 11), nullptr);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextCacheTest, ReplacingAnEntryReleasesTheOldTexture) {
  TextKey k{0, 20, 1, "Level 3"};
  cache.insert(k, {1}, 0);
  cache.insert(k, {2}, 0);
  EXPECT_EQ(released, std::vector<int>{1});
  // The lookup must give the new texture, as the old one has already been released.
  EXPECT_EQ(cache.find(k, 0)->id, 2);
}

TEST_F(TextCacheTest, ClearReleasesEverything) {
  cache.insert({0, 20, 1, "a"}, {1}, 0);
  cache.insert({0, 20, 1, "b"}, {2}, 0);
  cache.clear();
  EXPECT_EQ(released.size(), 2u);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace render
