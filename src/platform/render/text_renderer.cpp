/*
 * Turns strings into white RGBA textures with SDL_ttf and keeps them for reuse. init starts
 * SDL_ttf and loads the font file into memory; get looks in the cache first and, on a miss, takes
 * the font at that size from Fonts, rasterises, uploads and stores the result. Uploading and
 * freeing textures call GL, so they need its context to be current.
 */
#include "platform/render/text_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/engine/assets.h"

#include "platform/engine/bounded_file.h"
#include "platform/engine/log.h"

namespace render {

struct TextRenderer::Fonts {
  std::map<std::pair<int, int>, TTF_Font*> open;

  void closeAll() {
    for (auto& [key, f] : open) TTF_CloseFont(f);
    open.clear();
  }
  TTF_Font* get(TextRenderer& r, int face, int px);
};

TextRenderer::TextRenderer()
    : fonts_(std::make_unique<Fonts>()), cache_([](TextTexture& t) {
        if (t.texture && gl::DeleteTextures) gl::DeleteTextures(1, &t.texture);
        t.texture = 0;
      }) {}

TextRenderer::~TextRenderer() { release(); }

bool TextRenderer::init() {
  // SDL_ttf counts its starts, so a repeated init must not add one that release's single TTF_Quit
  // would leave open.
  if (!ttfOpen_) {
    if (TTF_Init() != 0) {
      engine::Log::error(std::string("render: SDL_ttf cannot start: ") + TTF_GetError());
      return false;
    }
    ttfOpen_ = true;
  }
  path_ = engine::assetPath("fonts/DejaVuSans.ttf");
  // Read once, bounded and without waiting, so a FIFO or device in the font's place costs
  // the texts, never a hang; each size then opens from memory.
  engine::BoundedRead read = engine::readBoundedFile(path_, kMaxFontFileBytes);
  if (!read.ok()) {
    engine::Log::error("render: font " + path_ + " " + read.problem + "; texts are not drawn");
    missingLogged_ = true;  // one line for the run, not one per size asked for
    return false;
  }
  fontBytes_ = std::move(read.bytes);
  return true;
}

void TextRenderer::release() {
  // Fonts are closed before TTF_Quit, since SDL_ttf must still be running to close them.
  cache_.clear();
  fonts_->closeAll();
  if (ttfOpen_) TTF_Quit();
  ttfOpen_ = false;
}

// A failed open is not stored, so a later call tries again, but only the first failure is logged.
TTF_Font* TextRenderer::Fonts::get(TextRenderer& r, int face, int px) {
  auto key = std::make_pair(face, px);
  if (auto it = open.find(key); it != open.end()) return it->second;
  // SDL reads these bytes in place, so fontBytes_ must stay unchanged while a font is open.
  SDL_RWops* rw = r.ttfOpen_ && !r.fontBytes_.empty()
                     ? SDL_RWFromConstMem(r.fontBytes_.data(), static_cast<int>(r.fontBytes_.size()))
                     : nullptr;
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f) {
    if (!r.missingLogged_) engine::Log::error("render: cannot open font " + r.path_ + ": " + TTF_GetError());
    r.missingLogged_ = true;
    return nullptr;
  }
  if (face == 1) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  open[key] = f;
  return f;
}

int TextRenderer::lineHeight(int face, int px) {
  TTF_Font* f = fonts_->get(*this, face, px);
  return f ? TTF_FontLineSkip(f) : px;
}

const TextTexture* TextRenderer::get(const TextKey& key, std::uint64_t frame) {
  if (key.text.empty() || key.pixelSize <= 0) return nullptr;
  if (TextTexture* t = cache_.find(key, frame)) return t;
  TTF_Font* f = fonts_->get(*this, key.font, key.pixelSize);
  if (!f) return nullptr;
  // Alignment is a setting of the opened font, which texts of other alignments share, so it is set
  // before each rasterisation.
  TTF_SetFontWrappedAlign(f, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                             : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return nullptr;
  ++renders_;
  // Bytes R, G, B, A in memory, as GL_RGBA reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  TextTexture t;
  t.width = rgba->w;
  t.height = rgba->h;
  gl::GenTextures(1, &t.texture);
  gl::BindTexture(GL_TEXTURE_2D, t.texture);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels: a pitch of 208 bytes gives 52, even when the text is only 50 wide. It goes
  // back to 0 below because it would apply to later uploads too.
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Only level 0 is uploaded; the default minifying filter wants mipmaps and would leave the
  // texture incomplete.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &cache_.insert(key, t, frame);
}

}  // namespace render
