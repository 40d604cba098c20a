/*
 * Keeps one table of sound clips by name, filled from WAV files on first request or with file-less
 * clips of a given length. A load goes from the table to the name check, the size-limited read and
 * the WAV check, and a clip enters the table only when all of them pass. The table owns the clips
 * and nothing here removes one, so the raw pointers handed out last for the run. The field setter
 * at the end turns a name into a clip through the same load.
 */
#include "platform/engine/assets.h"
#include "platform/audio/audio_clip.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/audio/wav_info.h"
#include "platform/engine/bounded_file.h"
#include "platform/engine/log.h"


namespace audio {

namespace {
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& library() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

bool validName(std::string_view n) {
  if (n.empty() || n.size() > 64) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

std::string wavPath(std::string_view name) {
  return AudioClip::soundsDir() + "/" + std::string(name) + ".wav";
}
}  // namespace

std::string AudioClip::soundsDir() { return engine::assetPath("sounds"); }

AudioClip* AudioClip::loadIfPresent(std::string_view name) {
  if (!validName(name)) return load(name);  // says why
  return std::filesystem::exists(wavPath(name)) ? load(name) : nullptr;
}

AudioClip* AudioClip::load(std::string_view name) {
  auto& lib = library();
  // The look-up comes before the name check, so a clip from make() is found here under any name,
  // without a file.
  if (auto it = lib.find(name); it != lib.end()) return it->second.get();
  // Names become file names: keep them to plain words so no name can leave the folder.
  if (!validName(name)) {
    engine::Log::error("sound clip '" + std::string(name) + "': not a valid clip name");
    return nullptr;
  }
  std::string path = wavPath(name);
  // Bounded, regular files only, opened without waiting: a FIFO or device in a sound's
  // place costs that one sound, never a hang or the whole memory.
  engine::BoundedRead read = engine::readBoundedFile(path, kMaxSoundFileBytes);
  if (!read.ok()) {
    engine::Log::error("sound clip '" + std::string(name) + "': " + path + " " + read.problem);
    return nullptr;
  }
  WavRead wav = parseWav(read.bytes);
  if (!wav.ok()) {
    engine::Log::error("sound clip '" + std::string(name) + "': " + path + ": " + wav.error);
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>(std::string(name), path, static_cast<float>(wav.info.length));
  clip->bytes_ = std::move(read.bytes);
  AudioClip* raw = clip.get();
  // Only successes are stored: after a failure the next call reads the file and logs the error
  // again.
  lib.emplace(std::string(name), std::move(clip));
  return raw;
}

AudioClip* AudioClip::make(std::string_view name, float lengthSeconds) {
  auto& lib = library();
  // A name already in the table, loaded or made, gives back that clip, and lengthSeconds is then
  // ignored.
  auto& slot = lib[std::string(name)];
  if (!slot) slot = std::make_unique<AudioClip>(std::string(name), "", lengthSeconds);
  return slot.get();
}

}  // namespace audio

bool engine::FieldTraits<audio::AudioClip*>::set(audio::AudioClip*& f, const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) {
    f = nullptr;
    return true;
  }
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return false;
  if (s->empty() || *s == "none") {
    f = nullptr;
    return true;
  }
  audio::AudioClip* clip = audio::AudioClip::load(*s);
  // A failed load leaves the field on its previous clip.
  if (!clip) return false;
  f = clip;
  return true;
}
