// Reads a small data file whole, safely: only a regular file is read, and only up to a
// limit, so a folder, a FIFO or /dev/zero given as a path is refused without a read that
// could hang or grow without bound. Content, settings and scenario files all fit easily.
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

}  // namespace engine
