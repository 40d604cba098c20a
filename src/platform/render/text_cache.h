// Rasterised text kept per (font, pixel size, alignment, string), so a label is drawn
// again only when its text or size changes. Entries unused for a while are released.
// The texture type is a parameter, so the keying and ageing run without a GPU.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace render {

struct TextKey {
  int font = 0;       // which font face (regular, bold)
  int pixelSize = 0;  // rasterised size in pixels
  int align = 0;      // line alignment of multi-line text
  std::string text;
  bool operator<(const TextKey& o) const {
    return std::tie(font, pixelSize, align, text) < std::tie(o.font, o.pixelSize, o.align, o.text);
  }
};

template <class Texture>
class TextCache {
 public:
  using Release = std::function<void(Texture&)>;
  explicit TextCache(Release release, std::uint64_t maxIdleFrames = 120)
      : release_(std::move(release)), maxIdle_(maxIdleFrames) {}
  ~TextCache() { clear(); }
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The cached texture, marked as used in this frame; null when it has not been made.
  Texture* find(const TextKey& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second.texture;
  }
  Texture& insert(const TextKey& key, Texture texture, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      release_(it->second.texture);
      it->second = Entry{std::move(texture), frame};
      return it->second.texture;
    }
    return entries_.emplace(key, Entry{std::move(texture), frame}).first->second.texture;
  }
  // Releases entries not used for more than maxIdleFrames before this frame.
  void sweep(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (frame > it->second.lastUsed + maxIdle_) {
        release_(it->second.texture);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  void clear() {
    for (auto& [k, e] : entries_) release_(e.texture);
    entries_.clear();
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed;
  };
  Release release_;
  std::uint64_t maxIdle_;
  std::map<TextKey, Entry> entries_;
};

}  // namespace render
