#include "platform/render/png_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "support/temp_folder.h"

namespace render {
namespace {

struct PngTest : ::testing::Test {
  // A folder made fresh for each test process: a name built from a heap address is the same in
  // every process of a sanitizer build, and parallel runs removed each other's files.
  enginetest::TempFolder folder;
  std::filesystem::path dir = folder.path();
  void SetUp() override { engine::Log::setEcho(false); }
};

TEST_F(PngTest, PixelsSurviveAWriteAndReadInRowOrder) {
  RgbaImage img{3, 2, {}};
  for (int i = 0; i < 3 * 2; ++i)
    img.pixels.insert(img.pixels.end(), {std::uint8_t(i * 40), std::uint8_t(255 - i), std::uint8_t(i), 255});
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(writePng(path, img));
  RgbaImage back = readPng(path);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, img.pixels);
}

TEST_F(PngTest, FailuresAreLoggedAndAnswerSafely) {
  std::size_t mark = engine::Log::total();
  RgbaImage good{1, 1, {1, 2, 3, 255}};
  EXPECT_FALSE(writePng((dir / "no-such-folder" / "x.png").string(), good));
  EXPECT_FALSE(writePng((dir / "empty.png").string(), RgbaImage{}));
  EXPECT_FALSE(writePng((dir / "short.png").string(), RgbaImage{2, 2, {0, 0, 0, 0}}));
  std::ofstream((dir / "fake.png").string()) << "not a picture";
  EXPECT_EQ(readPng((dir / "fake.png").string()).width, 0);
  EXPECT_EQ(readPng((dir / "missing.png").string()).width, 0);
  EXPECT_EQ(engine::Log::since(mark).size(), 5u);
}

}  // namespace
}  // namespace render
