// Key families and the readers that decide open, owned and automatic.
#include "game-state/pref_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/engine/prefs.h"

namespace {

using namespace gamestate;

// The expected keys are written out whole, not rebuilt with the same formula, so a changed prefix,
// suffix or number format fails here. 10 must give "unlocklevelno10" and "vehicle10lock", and 123
// must carry no separator.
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
  // A string_view compared with a C string compares characters, so this checks the stored spelling
  // and not an address.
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
  // Both keys take the four values in turn in one store. 0, 2 and -1 come after the accepted 1, so
  // the readers must also go back to closed when an open value is overwritten.
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    prefs.setInt(unlockLevelKey(3), c.value);
    prefs.setInt(vehicleLockKey(2), c.value);
    EXPECT_EQ(levelUnlocked(prefs, 3), c.open) << c.value;
    EXPECT_EQ(vehicleOwned(prefs, 2), c.open) << c.value;
  }
  EXPECT_FALSE(levelUnlocked(prefs, 13)) << "level 3's key opens no other level";
  // Level 4's key has held nothing before this, so the refusal that follows comes from the float
  // itself and not from an older integer.
  prefs.setFloat(unlockLevelKey(4), 1.0f);
  EXPECT_FALSE(levelUnlocked(prefs, 4)) << "a float is not the integer 1";
}

TEST(PrefKeysTest, TransmissionIsAutomaticWhenAbsentOrOne) {
  engine::MemoryPrefStore prefs;
  EXPECT_TRUE(automaticTransmission(prefs)) << "absent reads as the settings panel's default";
  EXPECT_EQ(transmissionSetting(prefs), kAutomatic);
  // The default stands in for a missing key alone. A stored 0 or 7 is not automatic, although
  // neither names a setting the test knows.
  const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {0, false}, {7, false}};
  for (auto [value, automatic] : cases) {
    prefs.setInt(keys::transmission, value);
    EXPECT_EQ(automaticTransmission(prefs), automatic) << value;
  }
  EXPECT_EQ(defaults::transmission, kAutomatic) << "a fresh player drives automatic";
}

TEST(PrefKeysTest, StoredLevelOutsideTheGameReadsAsTheFirst) {
  engine::MemoryPrefStore prefs;
  EXPECT_EQ(levelToPlay(prefs), 1) << "absent";
  // 15 and 16 sit on either side of the upper limit. A value out of range is not clamped to the
  // nearest level: 16 gives 1, not 15.
  const std::pair<int, int> cases[] = {{1, 1},  {7, 7},   {15, 15},      {16, 1},
                                       {0, 1},  {-1, 1},  {INT_MIN, 1},  {INT_MAX, 1}};
  for (auto [stored, played] : cases) {
    prefs.setInt(keys::levelNo, stored);
    EXPECT_EQ(levelToPlay(prefs), played) << stored;
  }
}

TEST(PrefKeysTest, StoredVehicleIsAnOwnedTruckOfTheCatalogueOrTheFirst) {
  struct Case {
    const char* name;
    // nullopt leaves the key unwritten, which is a different case from a stored 0.
    std::optional<int> stored;
    int ownedUpTo;  // vehicle<n>lock is 1 for n below this
    int played;
  };
  const int kTrucks = 4;
  // With 4 trucks the valid indexes are 0 to 3. The row that stores 4 also opens locks 0 to 8, so
  // vehicle4lock is open and the size of the catalogue has to be what refuses it. The last row
  // opens no lock at all and still gets truck 0.
  const Case cases[] = {
      {"absent", std::nullopt, 4, 0},
      {"owned", 2, 4, 2},
      {"last owned", 3, 4, 3},
      {"paged to but never bought", 2, 2, 0},
      {"one past the catalogue", 4, 9, 0},
      {"far past the catalogue", INT_MAX, 9, 0},
      {"negative", -1, 4, 0},
      {"smallest int", INT_MIN, 4, 0},
      {"the first, even with no lock key", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Each row needs its own store. Locks left from "last owned" would include vehicle2lock, and
    // the next row, which stores 2 with trucks 0 and 1 owned, would then find truck 2 owned.
    engine::MemoryPrefStore prefs;
    if (c.stored) prefs.setInt(keys::vehicle, *c.stored);
    for (int n = 0; n < c.ownedUpTo; ++n) prefs.setInt(vehicleLockKey(n), kOpen);
    EXPECT_EQ(chosenVehicle(prefs, kTrucks), c.played) << c.name;
  }
}

TEST(PrefKeysTest, CashStopsAtTheEndsOfAnInt) {
  struct Case {
    int stored;
    int added;
    int result;
  };
  // 2147483000 + 2000 would pass INT_MAX by 1353, so it stops there, while INT_MAX - 500 + 500
  // lands on the limit exactly. INT_MIN with -1 added stays put, and a negative balance otherwise
  // adds up normally: -100 + 2000 is 1900.
  const Case cases[] = {
      {0, 2000, 2000},
      {2147483000, 2000, INT_MAX},
      {INT_MAX, 500, INT_MAX},
      {INT_MAX - 500, 500, INT_MAX},
      {-100, 2000, 1900},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN, 2000, INT_MIN + 2000},
  };
  for (const Case& c : cases) {
    engine::MemoryPrefStore prefs;
    prefs.setInt(keys::cash, c.stored);
    addCash(prefs, c.added);
    EXPECT_EQ(prefs.getInt(keys::cash), c.result) << c.stored << " + " << c.added;
  }
}

}  // namespace
