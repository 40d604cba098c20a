#include "platform/engine/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/engine/user_folders.h"

namespace engine {

std::optional<DataFolderLock> DataFolderLock::acquire(const std::string& folder, std::string& error) {
  // A folder that cannot hold the lock file (read-only, not made) cannot hold progress
  // either: the store then plays on in memory and tells the player; the lock does not stop
  // the game for it.
  if (std::string err = makeFolders(folder); !err.empty()) return DataFolderLock(-1);
  const std::string path = folder + "/" + kFileName;
  // flock, not fcntl locks: it belongs to this open file, so nothing else in the process
  // (a library opening and closing the file) can drop it by accident.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log::error("prefs: cannot open " + path + " (" + std::strerror(errno) +
               "), so another game on this folder would go unnoticed");
    return DataFolderLock(-1);
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    if (err == EWOULDBLOCK) {
      ::close(fd);
      error = "haulwise: the data folder " + folder + " is in use by another haulwise";
      return std::nullopt;
    }
    Log::error("prefs: cannot lock " + path + " (" + std::strerror(err) +
               "), so another game on this folder would go unnoticed");
    break;
  }
  return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
