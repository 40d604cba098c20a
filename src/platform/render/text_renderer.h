// Text rasterised by SDL_ttf into textures, one per (face, pixel size, alignment, string),
// kept while in use (text_cache.h). The font ships in assets/fonts.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <memory>
#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/text_cache.h"

namespace render {

struct TextTexture {
  GLuint texture = 0;
  int width = 0;   // px
  int height = 0;  // px
};

class TextRenderer {
 public:
  // A font file larger than this is refused (the game's own is under 1 MB).
  static constexpr std::size_t kMaxFontFileBytes = std::size_t{16} << 20;

  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens SDL_ttf; false (logged) when the font file cannot be found.
  bool init();
  void release();
  // The texture of that text (white, coloured when drawn); null for empty text or when
  // the font is missing.
  const TextTexture* get(const TextKey& key, std::uint64_t frame);
  // Frees textures of texts no longer shown; called once a frame.
  void endFrame(std::uint64_t frame) { cache_.sweep(frame); }
  std::size_t cachedCount() const { return cache_.size(); }
  // Rasterisations so far (each one is a cache miss).
  std::size_t renders() const { return renders_; }
  // Height of a line at that pixel size, for layout.
  int lineHeight(int face, int pixelSize);

 private:
  struct Fonts;  // the opened faces, by (face, pixel size): SDL_ttf stays in the .cpp

  std::string path_;
  std::string fontBytes_;  // the font file, read once; every size opens from these bytes
  bool ttfOpen_ = false;
  bool missingLogged_ = false;
  std::unique_ptr<Fonts> fonts_;
  TextCache<TextTexture> cache_;
  std::size_t renders_ = 0;
};


}  // namespace render
