// An advisory lock on the game's data folder, held for the life of the process, so that a
// second game on the same folder stops at once instead of overwriting the first's progress.
#pragma once

#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // Creates the folder when missing and takes the lock on its lock file without waiting.
  // Nothing, with `error` set to one line for the player, only when another process holds
  // it; a folder where no lock can be taken is logged and gives an empty lock.
  static std::optional<DataFolderLock> acquire(const std::string& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

  static constexpr const char* kFileName = "haulwise.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
