#include "platform/engine/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/bounded_file.h"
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
  // A link or FIFO in the lock's place is refused, never followed or waited on.
  OpenedFile opened = openRegularFile(path, O_RDWR | O_CREAT, 0600);
  // A read-only folder still lets a lock file that is already there be locked; when there
  // is none, the first refusal (the read-only file system) is the cause worth naming.
  if (!opened.ok()) {
    OpenedFile readOnly = openRegularFile(path, O_RDONLY);
    if (readOnly.ok() || readOnly.error != ENOENT) opened = std::move(readOnly);
  }
  if (!opened.ok()) {
    Log::error("prefs: cannot open " + path + " (" + opened.problem +
               "), so another game on this folder would go unnoticed");
    return DataFolderLock(-1);
  }
  const int fd = opened.fd;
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
