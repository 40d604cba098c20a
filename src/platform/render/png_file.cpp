/*
 * Writes and reads PNG files through libpng, which reports errors by jumping back to the setjmp
 * point in each function. Both functions create libpng's two structs, point a table of rows into
 * one tightly packed RGBA buffer, and hand that table over for the transfer. The structs are freed
 * by hand on each path out, while the File holder closes the file by itself.
 */
#include "platform/render/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/engine/log.h"

namespace render {

namespace {
// unique_ptr does not call its deleter on null, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool writePng(const std::string& path, const RgbaImage& image) {
  // The row pointers below rely on this exact size: a 1280 x 720 picture must hold 3,686,400
  // bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    engine::Log::error("screenshot " + path + ": no picture to write");
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    engine::Log::error("screenshot " + path + ": cannot open the file for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // A null png leaves info null too, so the one test below covers both failures.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    engine::Log::error("screenshot " + path + ": out of memory");
    return false;
  }
  // Built before setjmp, so an error jump still finds the vector whole and its destructor runs on
  // return.
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.pixels.data()) +
                                        static_cast<std::size_t>(y) * image.width * 4;
  // setjmp returns 0 when first called; a later libpng error comes back here with another value
  // and takes this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    engine::Log::error("screenshot " + path + ": writing failed");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Pushes out what stdio still buffers while a failure can be reported; the deleter ignores the
  // result of fclose.
  if (std::fflush(file.get()) != 0) {
    engine::Log::error("screenshot " + path + ": writing failed");
    return false;
  }
  return true;
}

RgbaImage readPng(const std::string& path) {
  RgbaImage out;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    engine::Log::error("png " + path + ": cannot open the file");
    return out;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return out;
  }
  // Declared before setjmp: a long jump must not cross their construction.
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    engine::Log::error("png " + path + ": not a readable PNG");
    return RgbaImage{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Whatever the file holds, hand back 8-bit RGBA.
  png_set_expand(png);
  // Cuts 16-bit channels to 8, so each channel takes one byte in the buffer.
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Pictures without alpha get an opaque 255 after each RGB triple; those that have alpha keep it.
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Brings info in line with the conversions asked for above; it must come after them and before
  // the rows are read.
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  pixels.resize(static_cast<std::size_t>(w) * h * 4);
  rows.resize(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = w;
  out.height = h;
  // Handed over only after the whole file was read, so a failure never returns half a picture.
  out.pixels = std::move(pixels);
  return out;
}

}  // namespace render
