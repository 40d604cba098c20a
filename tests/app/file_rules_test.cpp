// What the game does when something else stands where it reads or writes a file of its own:
// a FIFO, a device, a dangling link, a link to another file, a file far too large. The
// files it reads (sounds, the font) are refused with one line naming the file and the game
// plays on without them; the files it writes (analytics, log, lock) never follow a link,
// never wait on a FIFO and never touch a file the link points at. Nothing here may hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/data_lock.h"
#include "platform/engine/log.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#include "platform/render/text_renderer.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

enum class Plant { Fifo, Device, DanglingLink, LinkToOther, Oversized };
enum class File { Sound, Font, Analytics, Log, Lock };

const char* plantName(Plant p) {
  switch (p) {
    case Plant::Fifo: return "FIFO";
    case Plant::Device: return "device";
    case Plant::DanglingLink: return "dangling link";
    case Plant::LinkToOther: return "link to another file";
    default: return "oversized";
  }
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// One file of the game's replaced by a plant, in a fresh folder that $HW_ASSETS points at
// for the files the game reads.
class PlantedFile {
 public:
  PlantedFile(Plant plant, const std::string& relative, const std::string& original)
      : plant_(plant), path_(top_.path() + "/" + relative) {
    fs::create_directories(fs::path(path_).parent_path());
    other_ = top_.path() + "/someone-elses-file";
    std::ofstream(other_, std::ios::binary) << original;
    switch (plant) {
      case Plant::Fifo: EXPECT_EQ(::mkfifo(path_.c_str(), 0644), 0); break;
      case Plant::Device: fs::create_symlink("/dev/zero", path_); break;
      case Plant::DanglingLink: fs::create_symlink(top_.path() + "/nowhere", path_); break;
      case Plant::LinkToOther: fs::create_symlink(other_, path_); break;
      case Plant::Oversized: {
        // Sparse: 5 GB that costs no disk.
        std::ofstream(path_, std::ios::binary) << original;
        fs::resize_file(path_, std::uintmax_t{5} << 30);
        break;
      }
    }
    const char* was = std::getenv("HW_ASSETS");
    assets_ = was ? was : "";
    ::setenv("HW_ASSETS", top_.path().c_str(), 1);
  }
  ~PlantedFile() { ::setenv("HW_ASSETS", assets_.c_str(), 1); }

  const std::string& path() const { return path_; }
  const std::string& folder() const { return top_.path(); }
  // The link's target was neither made nor changed by the game.
  void expectOthersUntouched(const std::string& original) const {
    EXPECT_EQ(readAll(other_), original);
    EXPECT_FALSE(fs::exists(top_.path() + "/nowhere"));
    if (plant_ == Plant::Fifo) {
      // Moved aside or left, but never replaced by a write through it.
      struct stat st {};
      const bool fifoLeft = ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
      const bool movedAside = ::lstat((path_ + ".1").c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
      EXPECT_TRUE(fifoLeft || movedAside);
    }
  }

 private:
  Plant plant_;
  enginetest::TempFolder top_;
  std::string path_;
  std::string other_;
  std::string assets_;
};

struct Case {
  File file;
  Plant plant;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  static const char* files[] = {"Sound", "Font", "Analytics", "Log", "Lock"};
  std::string name = std::string(files[static_cast<int>(info.param.file)]) + "_" + plantName(info.param.plant);
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

class FileRules : public ::testing::TestWithParam<Case> {};

std::string realSound() { return readAll(audio::AudioClip::soundsDir() + "/buttonclick.wav"); }

TEST_P(FileRules, APlantIsRefusedWithOneLineAndTheGamePlaysOn) {
  const Case c = GetParam();
  enginetest::QuietLog log;
  const std::string original = c.file == File::Sound ? realSound() : "the other file's own bytes\n";
  static int clipNumber = 0;  // clips are kept by name for the run: each case its own name
  const std::string clip = "planted" + std::to_string(++clipNumber);
  const std::string relative = c.file == File::Sound  ? "sounds/" + clip + ".wav"
                               : c.file == File::Font ? "fonts/DejaVuSans.ttf"
                               : c.file == File::Analytics ? "state/analytics.jsonl"
                               : c.file == File::Log       ? "state/haulwise.log"
                                                           : "data/haulwise.lock";
  PlantedFile planted(c.plant, relative, original);
  const std::string& path = planted.path();

  switch (c.file) {
    case File::Sound: {
      audio::AudioClip* got = audio::AudioClip::load(clip);
      if (c.plant == Plant::LinkToOther) {
        EXPECT_NE(got, nullptr);  // an asset may be a link (distributions link shared files)
        EXPECT_TRUE(log.errors().empty());
        break;
      }
      EXPECT_EQ(got, nullptr);
      ASSERT_EQ(log.errors().size(), 1u);
      EXPECT_NE(log.errors()[0].find(path), std::string::npos) << log.errors()[0];
      break;
    }
    case File::Font: {
      render::TextRenderer text;
      EXPECT_FALSE(text.init());
      ASSERT_EQ(log.errors().size(), 1u);
      EXPECT_NE(log.errors()[0].find(path), std::string::npos) << log.errors()[0];
      text.release();
      break;
    }
    case File::Analytics: {
      analytics::Settings s;
      s.folder = fs::path(path).parent_path();
      {
        analytics::Sdk sdk(s);
        sdk.logEvent("level_start", {});
        sdk.logEvent("level_end", {});
      }
      int said = 0;
      for (const std::string& line : log.texts()) said += line.find("cannot write " + path) != std::string::npos;
      EXPECT_EQ(said, 1);  // once, not per event
      planted.expectOthersUntouched(original);
      break;
    }
    case File::Log: {
      std::string problem;
      // A plant in the log's place is moved aside as itself; a fresh log is written.
      EXPECT_TRUE(engine::Log::openFile(path, &problem)) << problem;
      engine::Log::info("a line of this run");
      engine::Log::closeFile();
      struct stat st {};
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_NE(readAll(path).find("a line of this run"), std::string::npos);
      planted.expectOthersUntouched(original);
      break;
    }
    case File::Lock: {
      std::string error;
      auto lock = engine::DataFolderLock::acquire(fs::path(path).parent_path().string(), error);
      EXPECT_TRUE(lock);  // no lock, but the game plays on
      EXPECT_EQ(error, "");
      ASSERT_EQ(log.errors().size(), 1u);
      EXPECT_NE(log.errors()[0].find(path), std::string::npos) << log.errors()[0];
      planted.expectOthersUntouched(original);
      break;
    }
  }
}

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (File f : {File::Sound, File::Font, File::Analytics, File::Log, File::Lock}) {
    for (Plant p : {Plant::Fifo, Plant::Device, Plant::DanglingLink, Plant::LinkToOther, Plant::Oversized}) {
      const bool reads = f == File::Sound || f == File::Font;
      if (p == Plant::Oversized && !reads) continue;  // written files have limits of their own
      if (f == File::Font && p == Plant::LinkToOther) continue;  // a link to a font is a font
      out.push_back({f, p});
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Plants, FileRules, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
