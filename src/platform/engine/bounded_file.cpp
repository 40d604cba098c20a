/*
 * Opens files in non-blocking mode and judges them by fstat on the open descriptor, so the kind
 * that was checked belongs to the very file that is then used, even if the path changes meanwhile.
 * One route hands the caller a descriptor; the other reads the bytes itself and closes up.
 * Failures come back as phrases meant to follow a file name, beginning with a verb where this code
 * words them.
 */
#include "platform/engine/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an unusual kind of file";
}

}  // namespace

std::string tooLargeProblem(std::size_t maxBytes) {
  // Whole multiples of 1 MiB print in MiB: 4194304 leaves no remainder and shifts down to 4,
  // giving "4 MiB", while 1000 stays "1000 bytes".
  std::string most = maxBytes % (std::size_t{1} << 20) == 0
                         ? std::to_string(maxBytes >> 20) + " MiB"
                         : std::to_string(maxBytes) + " bytes";
  return "is larger than " + most + ", the most a data file may hold";
}

namespace {

BoundedRead refused(BoundedRead::Status status, std::string problem) {
  BoundedRead r;
  r.status = status;
  r.problem = std::move(problem);
  return r;
}

}  // namespace

OpenedFile openRegularFile(const std::string& path, int flags, unsigned mode) {
  OpenedFile out;
  int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  static_cast<mode_t>(mode));
  if (fd < 0) {
    // Saved at once, because the lstat below may overwrite errno.
    const int err = errno;
    struct stat link {};
    // O_NOFOLLOW answers ELOOP for a link; a dangling one with O_CREAT|O_EXCL answers EEXIST.
    if ((err == ELOOP || err == EEXIST) && ::lstat(path.c_str(), &link) == 0 &&
        S_ISLNK(link.st_mode)) {
      // error stays 0 here, which tells the caller this is a refusal and not a failed system call.
      out.problem = "is a symbolic link, which is not followed";
    } else {
      out.problem = std::strerror(err);
      out.error = err;
    }
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.error = errno;
    out.problem = std::strerror(out.error);
    ::close(fd);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.problem = "is " + kindOf(st.st_mode) + ", not a regular file";
    ::close(fd);
    return out;
  }
  // Non-blocking mode was needed just for the open itself. If the flags cannot be read, the
  // descriptor is handed over as it is.
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  out.fd = fd;
  return out;
}

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT || err == ENOTDIR)
      return refused(BoundedRead::Status::Missing, "cannot be read: there is no such file");
    return refused(BoundedRead::Status::Failed,
                   std::string("cannot be read: ") + std::strerror(err));
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return refused(BoundedRead::Status::Failed,
                   std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return refused(BoundedRead::Status::NotRegular,
                   "is " + kindOf(st.st_mode) + ", not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return refused(BoundedRead::Status::TooLarge, tooLargeProblem(maxBytes));

  // The size can change between the check and the read (and some files report none), so
  // the read itself stops one byte past the limit.
  BoundedRead r;
  // The size check above caps this reservation at maxBytes.
  r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    // Room is at least 1, since the loop returns once the limit is passed; a zero-length read
    // would look like the end of the file. With a limit of 10, a 10-byte file leaves room 1 and
    // the next read returns 0, while an 11th byte gives TooLarge.
    std::size_t room = maxBytes + 1 - r.bytes.size();
    ssize_t n = ::read(fd, buf, room < sizeof buf ? room : sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return refused(BoundedRead::Status::Failed,
                     std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<std::size_t>(n));
    if (r.bytes.size() > maxBytes)
      return refused(BoundedRead::Status::TooLarge, tooLargeProblem(maxBytes));
  }
  r.status = BoundedRead::Status::Read;
  return r;
}

}  // namespace engine
