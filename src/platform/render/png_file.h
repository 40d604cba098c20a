// PNG files of RGBA pixels, rows top first: the window's screenshot and the tests that
// read one back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, rows top first
};

// False (with a log line naming the file) when it cannot be written.
bool writePng(const std::string& path, const RgbaImage& image);
// An empty image (with a log line) when the file is missing or not a PNG.
RgbaImage readPng(const std::string& path);

}  // namespace render
