// Key families and the readers that decide open, owned and automatic.
#include "game-state/pref_keys.h"

#include <gtest/gtest.h>

#include "platform/engine/prefs.h"

namespace {

using namespace gamestate;

TEST(PrefKeysTest, NumberedKeysAreDecimalWithoutPaddingOrSeparators) {
  struct Case {
    int n;
    const char* level;
    const char* vehicle;
  };
  const Case cases[] = {
      {0, "unlocklevelno0", "vehicle0lock"},     {1, "unlocklevelno1", "vehicle1lock"},
      {2, "unlocklevelno2", "vehicle2lock"},     {10, "unlocklevelno10", "vehicle10lock"},
      {15, "unlocklevelno15", "vehicle15lock"},  {123, "unlocklevelno123", "vehicle123lock"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unlockLevelKey(c.n), c.level);
    EXPECT_EQ(vehicleLockKey(c.n), c.vehicle);
  }
  // Level 1 and level 11 must never collide, nor vehicle 1 and the chosen-vehicle key.
  EXPECT_NE(unlockLevelKey(1), unlockLevelKey(11));
  EXPECT_NE(vehicleLockKey(1), std::string(keys::vehicle));
}

TEST(PrefKeysTest, PlainKeysAreTheStoredNames) {
  const std::pair<std::string_view, const char*> cases[] = {
      {keys::levelNo, "levelno"},   {keys::vehicle, "vehicle"},
      {keys::cash, "cash"},         {keys::rateUsCounter, "rateuscounter"},
      {keys::sounds, "sounds"},     {keys::music, "music"},
      {keys::tiltSens, "tiltsens"}, {keys::transmission, "transmission"},
      {keys::shadows, "shadows"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(key, name);
}

TEST(PrefKeysTest, OnlyExactlyOneOpensALevelOrAVehicle) {
  engine::MemoryPrefStore prefs;
  EXPECT_FALSE(levelUnlocked(prefs, 3)) << "absent is locked";
  EXPECT_FALSE(vehicleOwned(prefs, 2));
  struct Case {
    int value;
    bool open;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    prefs.setInt(unlockLevelKey(3), c.value);
    prefs.setInt(vehicleLockKey(2), c.value);
    EXPECT_EQ(levelUnlocked(prefs, 3), c.open) << c.value;
    EXPECT_EQ(vehicleOwned(prefs, 2), c.open) << c.value;
  }
  EXPECT_FALSE(levelUnlocked(prefs, 13)) << "level 3's key opens no other level";
  prefs.setFloat(unlockLevelKey(4), 1.0f);
  EXPECT_FALSE(levelUnlocked(prefs, 4)) << "a float is not the integer 1";
}

TEST(PrefKeysTest, TransmissionIsManualUnlessItHoldsOne) {
  engine::MemoryPrefStore prefs;
  EXPECT_FALSE(automaticTransmission(prefs)) << "absent is manual";
  const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {0, false}, {7, false}};
  for (auto [value, automatic] : cases) {
    prefs.setInt(keys::transmission, value);
    EXPECT_EQ(automaticTransmission(prefs), automatic) << value;
  }
  EXPECT_EQ(defaults::transmission, kAutomatic) << "a fresh player drives automatic";
}

}  // namespace
