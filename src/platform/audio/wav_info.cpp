/*
 * Checks that a block of bytes is a WAV file the game accepts and works out its length in seconds.
 * It walks the chunks after the 12-byte header, takes the sample format from the format chunk, and
 * finishes at the first data chunk, whose size gives the length. The first problem found ends the
 * walk with its reason in the error text.
 */
#include "platform/audio/wav_info.h"

#include <cstdint>

namespace audio {

namespace {
// Little-endian whatever the host's byte order; the caller must make sure that four bytes exist at
// this offset.
std::uint32_t u32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

WavRead parseWav(std::string_view b) {
  WavRead out;
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    out.error = "not a RIFF/WAVE file";
    return out;
  }
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::uint32_t size = u32(b, at + 4);
    std::size_t body = at + 8;
    if (id == "fmt ") {
      // Only the first 16 bytes of the chunk are read, so a longer one is accepted and its rest is
      // skipped by its size.
      if (size < 16 || body + 16 > b.size()) {
        out.error = "format chunk is too short";
        return out;
      }
      std::uint16_t format = u16(b, body);
      out.info.channels = u16(b, body + 2);
      out.info.sampleRate = u32(b, body + 4);
      out.info.bitsPerSample = u16(b, body + 14);
      if (format != 1) {
        out.error = "format " + std::to_string(format) + " is not PCM";
        return out;
      }
      if (out.info.channels < 1 || out.info.channels > 2 || out.info.sampleRate < 8000 ||
          out.info.sampleRate > 96000 || (out.info.bitsPerSample != 8 && out.info.bitsPerSample != 16)) {
        out.error = "unsupported format (" + std::to_string(out.info.channels) + " channels, " +
                    std::to_string(out.info.sampleRate) + " Hz, " +
                    std::to_string(out.info.bitsPerSample) + " bits)";
        return out;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        out.error = "data chunk before the format chunk";
        return out;
      }
      std::size_t available = b.size() - body;
      if (size > available) {
        out.error = "data chunk is cut short (" + std::to_string(available) + " of " +
                    std::to_string(size) + " bytes)";
        return out;
      }
      // The format check above leaves 1 or 2 channels of 8 or 16 bits, so neither divisor can be
      // zero. Example: 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 s.
      double frameBytes = out.info.channels * (out.info.bitsPerSample / 8.0);
      out.info.length = size / frameBytes / out.info.sampleRate;
      return out;
    }
    // Chunks of other kinds are stepped over here: one with size 5 takes 8 + 5 + 1 = 14 bytes.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  out.error = haveFormat ? "no data chunk" : "no format chunk";
  return out;
}

}  // namespace audio
