// Reads a small data file whole, safely: only a regular file is read, and only up to a
// limit, so a folder, a FIFO or /dev/zero given as a path is refused without a read that
// could hang or grow without bound. Content, settings, scenario, sound and font files all fit.
// Files the game writes (log, lock, analytics) open through openRegularFile: no link is
// followed and nothing blocks, so a link or FIFO planted in their place is refused.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A few MB is plenty for any data file the game reads.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{4} << 20;

struct BoundedRead {
  enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Failed;
  std::string bytes;    // the whole file when Read
  std::string problem;  // otherwise why not, as a phrase: "is a folder, not a regular file"
  bool ok() const { return status == Status::Read; }
};

// The problem phrase of a file over the limit.
std::string tooLargeProblem(std::size_t maxBytes);

// Opens without blocking (a FIFO with no writer does not wait), checks what the path is,
// then reads at most maxBytes.
BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes = kMaxDataFileBytes);

struct OpenedFile {
  int fd = -1;          // owned by the caller when >= 0 (blocking mode restored)
  std::string problem;  // otherwise why not: "is a symbolic link, which is not followed"
  int error = 0;        // errno of a failed open(2), 0 for a refusal of what the path is
  bool ok() const { return fd >= 0; }
};

// open(2) with `flags` (O_WRONLY | O_CREAT | O_APPEND, ...) that never follows a symbolic
// link in the last step, never waits on a FIFO or device, and answers only a regular file.
OpenedFile openRegularFile(const std::string& path, int flags, unsigned mode = 0644);

}  // namespace engine
