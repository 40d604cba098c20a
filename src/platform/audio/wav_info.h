// Reads the header of a PCM WAV file: its format and length, checked so a damaged or
// unsupported file is named in one clear error instead of failing later in the mixer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace audio {

struct WavInfo {
  int channels = 0;
  std::uint32_t sampleRate = 0;  // Hz, as the header holds it
  int bitsPerSample = 0;
  double length = 0;      // s
};

struct WavRead {
  WavInfo info;
  std::string error;  // what is wrong, without the file name; empty when fine
  bool ok() const { return error.empty(); }
};

// Parses the bytes of a whole file (or at least everything up to its data chunk header).
WavRead parseWav(std::string_view bytes);

}  // namespace audio
