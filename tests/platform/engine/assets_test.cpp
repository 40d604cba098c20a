// Where the game finds its assets: HW_ASSETS first, then the installed layout beside the
// binary (only when that folder exists), then the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/assets.h"
#include "support/temp_folder.h"

namespace {

struct AssetsCase {
  const char* name;
  const char* env;       // HW_ASSETS; null: unset
  bool installedExists;  // <root>/share/haulwise/assets is there
  bool binaryKnown;      // /proc/self/exe could be read
  const char* expected;  // "<root>/…" is the temporary root; else literal
};

TEST(AssetsFolder, ChoosesTheFirstThatApplies) {
  const AssetsCase cases[] = {
      {"EnvironmentWins", "/elsewhere/assets", true, true, "/elsewhere/assets"},
      {"EmptyEnvironmentIsUnset", "", true, true, "<root>/share/haulwise/assets"},
      {"InstalledBesideTheBinary", nullptr, true, true, "<root>/share/haulwise/assets"},
      {"BuildFolderFallsBackToTheSourceTree", nullptr, false, true, "/src/assets"},
      {"UnknownBinaryFallsBackToTheSourceTree", nullptr, true, false, "/src/assets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::TempFolder root;
    const std::string base = root.path();
    std::filesystem::create_directories(base + "/bin");
    if (c.installedExists) std::filesystem::create_directories(base + "/share/haulwise/assets");
    const std::string binary = c.binaryKnown ? base + "/bin/haulwise" : "";
    std::string expected = c.expected;
    if (expected.rfind("<root>", 0) == 0) expected = base + expected.substr(6);
    EXPECT_EQ(engine::chooseAssetsFolder(c.env, binary, "../share/haulwise/assets", "/src/assets"),
              expected);
  }
}

}  // namespace
