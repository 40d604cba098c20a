// Clips: the project's sound files load under the names the game uses, damaged or missing
// files are named in one error and give no clip, and the WAV header checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_info.h"
#include "support/quiet_log.h"

namespace {

using audio::AudioClip;
using audio::parseWav;

// Gives every test here, plain or parameterised, one way to read the newest error logged since the
// base fixture's mark.
class QuietLog : public enginetest::QuietLogTest {
 protected:
  // Guards the empty list, where back() would be undefined; with no errors the result is an empty
  // string, so a search for expected text in it fails cleanly.
  std::string lastError() const {
    const auto errors = errorsSinceMark();
    return errors.empty() ? std::string() : errors.back();
  }
};

struct AssetCase {
  const char* name;
  float minLength, maxLength;  // s
};

// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// AssetCase; failures then show the clip name instead of raw bytes.
void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.name; }

// QuietLog already brings in the googletest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ClipAssets : public QuietLog, public ::testing::WithParamInterface<AssetCase> {};

TEST_P(ClipAssets, LoadsWithItsLength) {
  const AssetCase& c = GetParam();
  AudioClip* clip = AudioClip::load(c.name);
  // Has to be an ASSERT: the checks below dereference clip.
  ASSERT_NE(clip, nullptr) << lastError();
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_GE(clip->length(), c.minLength);
  EXPECT_LE(clip->length(), c.maxLength);
  EXPECT_EQ(AudioClip::load(c.name), clip);  // loaded once
}

// The lambda turns each clip name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sounds, ClipAssets,
                         ::testing::Values(AssetCase{"buttonclick", 0.02f, 0.2f},
                                           AssetCase{"indicator", 0.02f, 0.2f},
                                           AssetCase{"horn", 0.5f, 2},
                                           AssetCase{"busdoor", 0.5f, 2},
                                           AssetCase{"engine", 0.5f, 2},
                                           AssetCase{"radio1", 3, 10},
                                           AssetCase{"radio2", 3, 10},
                                           AssetCase{"radio3", 3, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuietLog, MissingClipIsNamedAndGivesNone) {
  EXPECT_EQ(AudioClip::load("no_such_sound"), nullptr);
  EXPECT_NE(lastError().find("no_such_sound.wav"), std::string::npos) << lastError();
}

// A null result alone would also fit a missing file, so the error text is checked to show that the
// name itself was rejected.
TEST_F(QuietLog, NamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* name : {"../sounds/horn", "/etc/passwd", "", "a b"}) {
    EXPECT_EQ(AudioClip::load(name), nullptr) << name;
    EXPECT_NE(lastError().find("not a valid clip name"), std::string::npos) << name;
  }
}

// ---- WAV headers ------------------------------------------------------------------------

std::string le32(std::uint32_t v) {
  // Lowest byte first, as RIFF stores numbers: 22050 (0x5622) becomes 22 56 00 00.
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}
std::string le16(std::uint16_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }

std::string fmtChunk(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  // Bytes per sample frame: 2 channels of 16 bits give 4, so at 44100 Hz the byte rate is 176400.
  // That product is unsigned and wraps for huge rates, which is well defined.
  std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
  return "fmt " + le32(16) + le16(format) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) +
         le16(bits);
}
// The RIFF size counts "WAVE" and the chunks but not its own 8-byte header: 40 bytes of chunks
// give 44 in a 52-byte file.
std::string wav(const std::string& chunks) { return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }
// Declared and actual sizes are separate so that a test can build a truncated file.
std::string dataChunk(std::uint32_t declared, std::size_t actual) {
  return "data" + le32(declared) + std::string(actual, '\0');
}

TEST(WavHeader, LengthFromFormatAndData) {
  struct Case {
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint32_t bytes;
    double length;
  };
  // Length is data bytes over byte rate: 44100 / (44100 * 4) = 0.25 s. The expected values are
  // exact in binary.
  for (Case c : {Case{1, 22050, 16, 44100, 1.0}, Case{2, 44100, 16, 44100, 0.25}, Case{1, 8000, 8, 4000, 0.5}}) {
    auto r = parseWav(wav(fmtChunk(1, c.channels, c.rate, c.bits) + dataChunk(c.bytes, c.bytes)));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_DOUBLE_EQ(r.info.length, c.length);
    EXPECT_EQ(r.info.channels, c.channels);
  }
}

TEST(WavHeader, SkipsOtherChunksWithPadding) {
  // The declared size of 3 leaves out the pad byte, so a reader must step over 4 bytes to land on
  // "fmt ".
  std::string list = "LIST" + le32(3) + "abc" + std::string(1, '\0');  // odd size, padded
  auto r = parseWav(wav(list + fmtChunk(1, 1, 22050, 16) + dataChunk(22050, 22050)));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_DOUBLE_EQ(r.info.length, 0.5);
}

TEST(WavHeader, DamagedFilesAreNamed) {
  struct Case {
    std::string bytes;
    const char* error;
  };
  // Each row pairs a file with a fragment of its expected error. The AVI row passes an explicit
  // length of 16 because its embedded zeros would otherwise end the string after "RIFF".
  const Case cases[] = {
      {"", "not a RIFF/WAVE file"},
      {std::string("RIFF\0\0\0\0AVI LIST", 16), "not a RIFF/WAVE file"},
      {wav(fmtChunk(3, 1, 22050, 32) + dataChunk(8, 8)), "not PCM"},
      {wav(fmtChunk(1, 6, 22050, 16) + dataChunk(8, 8)), "unsupported format"},
      {wav(fmtChunk(1, 1, 22050, 24) + dataChunk(8, 8)), "unsupported format"},
      {wav(fmtChunk(1, 1, 22050, 16) + dataChunk(1000, 10)), "cut short"},
      {wav(dataChunk(8, 8) + fmtChunk(1, 1, 22050, 16)), "data chunk before the format chunk"},
      {wav(fmtChunk(1, 1, 22050, 16)), "no data chunk"},
      {wav("fmt " + le32(4) + "abcd"), "format chunk is too short"},
      // Header fields are unsigned: the largest rate reads as itself, not as -1.
      {wav(fmtChunk(1, 1, 0xFFFFFFFFu, 16) + dataChunk(8, 8)), "1 channels, 4294967295 Hz, 16 bits"},
  };
  for (const Case& c : cases) {
    auto r = parseWav(c.bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error << " / wanted " << c.error;
  }
}

}  // namespace
