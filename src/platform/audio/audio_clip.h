// A sound asset, known by its asset name: the file assets/sounds/NAME.wav. Clips are loaded
// once, checked at load, and live for the whole run; components hold them by pointer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/reflection.h"

namespace audio {

class AudioClip {
 public:
  // A sound file larger than this is refused: the longest loop the game ships is well under.
  static constexpr std::size_t kMaxSoundFileBytes = std::size_t{16} << 20;

  // The clip with that asset name, loaded on first use; null (and one error line naming
  // the file) when the file is missing or not a PCM WAV the game can play.
  static AudioClip* load(std::string_view name);
  // The same, but null without an error when the game ships no such sound file.
  static AudioClip* loadIfPresent(std::string_view name);
  // A clip with no file behind it (tests, generated sounds): plays silently in a window.
  static AudioClip* make(std::string_view name, float lengthSeconds);

  // Where clips are read from: $HW_ASSETS/sounds, else the build's assets/sounds.
  static std::string soundsDir();

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // s
  const std::string& path() const { return path_; }  // empty for made clips
  // The file as read and checked at load; the mixer decodes these bytes, never the path
  // again, so what plays is what was checked.
  const std::string& bytes() const { return bytes_; }

  AudioClip(std::string name, std::string path, float length)
      : name_(std::move(name)), path_(std::move(path)), length_(length) {}

 private:
  std::string name_;
  std::string path_;
  std::string bytes_;
  float length_ = 0;
};

}  // namespace audio

// Clip fields show as their asset name and are set from one ("none" / empty: no clip).
template <>
struct engine::FieldTraits<audio::AudioClip*> {
  static std::string name() { return "AudioClip"; }
  static Value get(audio::AudioClip* const& v) {
    if (!v) return std::monostate{};
    return v->name();
  }
  static bool set(audio::AudioClip*& f, const Value& v);
};
