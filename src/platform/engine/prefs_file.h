// The preference store kept in one text file ("prefs.txt") in the game's data folder. Each
// write (or batch) replaces the file atomically and durably; a damaged file is kept aside,
// never overwritten unread; one that cannot be read is never touched at all.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/prefs.h"

namespace engine {

using PrefValues = std::map<std::string, MemoryPrefStore::Entry, std::less<>>;

// The file's text, kept apart from the disk so it can be checked on plain strings:
//   haulwise-prefs 1
//   i "levelno" 3
//   f "tiltsens" 1.25
//   end 2
// Keys sit in quotes; '"', '\', control bytes and DEL are written \xHH ('\' may also be \\),
// other bytes (UTF-8 included) as they are. Floats use the shortest text that reads back to
// the same bits. The end line's count catches a file cut short at a line boundary.
std::string formatPrefFile(const PrefValues& values);

struct PrefFileParse {
  PrefValues values;     // every entry that could be read
  int firstBadLine = 0;  // 1-based; 0 when the whole text is sound
  std::string problem;   // what is wrong on that line
};
PrefFileParse parsePrefFile(std::string_view text);
// The report of a damaged file, naming it by `path`; empty for a sound one.
std::string prefFileDamage(const std::string& path, const PrefFileParse& parsed);

class FilePrefStore : public MemoryPrefStore {
 public:
  // Creates the folder (and its parents) when missing, drops temporary files left by an
  // interrupted write and loads the file. Failures are logged; the store then still works
  // in memory.
  explicit FilePrefStore(std::string folder);

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void clear() override;

  const std::string& path() const { return path_; }
  // False while memory holds changes the file lacks (the last write failed, or a batch is
  // still open).
  bool saved() const { return !unsaved_; }
  std::string saveProblem() const override { return problem_; }
  int failedWrites() const override { return failedWrites_; }

  static constexpr const char* kFileName = "prefs.txt";
  // Temporary files are this name plus the writer's process id.
  static constexpr const char* kTempPrefix = "prefs.txt.tmp-";
  // Damaged files are kept as this name plus a UTC time stamp.
  static constexpr const char* kAsidePrefix = "prefs.txt.damaged-";

 private:
  void load();
  void save();
  void batchCommitted() override;
  // Leaves a file that is out of reach (unreadable, not a regular file) as it is, for good.
  void refuse(const std::string& what, const std::string& reason);

  std::string folder_;
  std::string path_;
  bool unsaved_ = false;
  // A damaged file that could not be kept aside is never replaced; writes stay in memory.
  bool blocked_ = false;
  std::string lastError_;  // last failure logged, so a full disk does not flood the log
  std::string problem_;    // why memory holds more than the file, for the player's notice
  int failedWrites_ = 0;
};

}  // namespace engine
