/*
 * Keeps the preferences in memory and mirrors them to one text file. Opening the store creates the
 * folder, removes leftover temp files, then reads and parses the file; a damaged one is kept under
 * another name before a new one replaces it. Each change outside a batch rewrites the whole file
 * through a temp file and a rename, so a reader finds either the old text or the new. When the
 * disk fails, the values live on in memory, and unsaved_, problem_ and failedWrites_ record it.
 * Once blocked_ is set, nothing more is written.
 */
#include "platform/engine/prefs_file.h"
#include "platform/engine/user_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <filesystem>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/engine/log.h"

namespace engine {

namespace {

// The first line must equal this exactly. formatPrefFile and parsePrefFile share it, so changing
// it makes existing files count as damaged.
constexpr std::string_view kHeader = "haulwise-prefs 1";
// Far above any real store; a bigger file is garbage and is not read further.
constexpr std::size_t kMaxFileBytes = 8u << 20;  // bytes

std::string osError(int err) { return std::strerror(err); }

// ---- text form ----------------------------------------------------------------------

bool needsEscape(unsigned char c) { return c < 0x20 || c == 0x7f || c == '"' || c == '\\'; }

// Escaping quotes and control bytes keeps an entry on one line and lets the reader take the next
// quote as the key's end. The key a"b becomes "a\x22b"; bytes from 0x80 up pass through unchanged.
void appendKey(std::string& out, std::string_view key) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : key) {
    auto c = static_cast<unsigned char>(ch);
    if (needsEscape(c)) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses appendKey, and also accepts a doubled backslash, which appendKey does not write. A raw
// control byte or an incomplete or unknown escape rejects the whole key.
std::optional<std::string> unescapeKey(std::string_view raw) {
  std::string key;
  key.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    auto c = static_cast<unsigned char>(raw[i]);
    if (c < 0x20 || c == 0x7f) return std::nullopt;
    if (c != '\\') {
      key += raw[i];
      continue;
    }
    if (i + 1 < raw.size() && raw[i + 1] == '\\') {
      key += '\\';
      i += 1;
      continue;
    }
    // An escape takes four characters, backslash, x and two digits, so index i + 3 must still lie
    // inside the text.
    if (i + 3 >= raw.size() || raw[i + 1] != 'x') return std::nullopt;
    int hi = hexDigit(raw[i + 2]);
    int lo = hexDigit(raw[i + 3]);
    if (hi < 0 || lo < 0) return std::nullopt;
    key += static_cast<char>(hi * 16 + lo);
    i += 3;
  }
  return key;
}

// The number must fill the whole text: "12x", " 12" and "+5" fail, as does a value out of range
// for T. from_chars ignores the locale, so a decimal comma setting cannot change what a file
// means.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_same_v<T, float>) {
    r = std::from_chars(text.data(), end, out, std::chars_format::general);
  } else {
    r = std::from_chars(text.data(), end, out);
  }
  return r.ec == std::errc() && r.ptr == end;
}

// One entry line: `i "key" 12` or `f "key" 0.5`. Returns the problem, empty when sound.
std::string parseEntry(std::string_view line, std::string& key, MemoryPrefStore::Entry& value) {
  if (line.size() < 2 || (line[0] != 'i' && line[0] != 'f') || line[1] != ' ') {
    return "not an entry";
  }
  if (line.size() < 3 || line[2] != '"') return "key not quoted";
  // A quote inside a key is stored as \x22, so the first raw quote is the closing one. In `i "a"
  // 12` it sits at index 4 and the number starts at close + 2 = 6.
  std::size_t close = line.find('"', 3);
  if (close == std::string_view::npos) return "key not closed";
  auto parsed = unescapeKey(line.substr(3, close - 3));
  if (!parsed) return "bad escape or control byte in key";
  if (close + 1 >= line.size() || line[close + 1] != ' ') return "no value";
  std::string_view number = line.substr(close + 2);
  if (line[0] == 'i') {
    int v = 0;
    if (!parseNumber(number, v)) return "bad integer";
    value = v;
  } else {
    float v = 0;
    if (!parseNumber(number, v)) return "bad float";
    value = v;
  }
  key = std::move(*parsed);
  return {};
}

// ---- files --------------------------------------------------------------------------

bool writeAll(int fd, std::string_view data) {
  // One write may take just part of the data, so the loop drops what was accepted and carries on
  // with the rest. On failure errno holds the reason, which the callers read.
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write of zero bytes sets no errno. Giving it one ends the loop with a reason to report
      // instead of spinning.
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool fsyncRetry(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Makes a rename or link in the folder durable. Returns 0 or the OS error; file systems
// that cannot sync a folder (EINVAL) already order the rename after the data.
int syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is copied before close, which may overwrite it.
  int err = fsyncRetry(fd) ? 0 : errno;
  ::close(fd);
  return err == EINVAL ? 0 : err;
}

// A run that stops between creating its temp file and renaming it leaves the file behind. The name
// ends in that run's process id, so later saves would not normally reuse it; matching the prefix
// finds it.
void removeLeftoverTemps(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::string_view prefix = FilePrefStore::kTempPrefix;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name.substr(0, prefix.size()) == prefix) {
      ::unlink((folder + "/" + std::string(name)).c_str());
    }
  }
  ::closedir(dir);
}

// Gives 16 characters in UTC, year first, so names sort by time. Two calls within one second give
// the same stamp, which keepAside settles with a number.
std::string utcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// NameTaken makes keepAside try the next name; Failed ends the attempt.
enum class AsideStep { Done, NameTaken, Failed };

// Keeps the file's bytes under `aside` without ever replacing an existing file there: a
// hard link first (exact bytes, even of a file we cannot read), else a copy of what was
// read, else a no-replace rename.
AsideStep keepAsideAs(const std::string& path, const std::string& aside, const std::string* bytes,
                      int& err) {
  // The original stays in place under both names. save() later renames a new file over `path`
  // rather than writing into it, so the old bytes survive under `aside`.
  if (::link(path.c_str(), aside.c_str()) == 0) return AsideStep::Done;
  if (errno == EEXIST) return AsideStep::NameTaken;
  if (bytes) {
    // O_EXCL makes creation fail when the name exists, so an earlier aside file is not
    // overwritten.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      err = errno;
      return err == EEXIST ? AsideStep::NameTaken : AsideStep::Failed;
    }
    bool ok = writeAll(fd, *bytes) && fsyncRetry(fd);
    err = ok ? 0 : errno;
    // close can be the first call to report a failed write, so its result counts too, but it must
    // not replace an earlier error.
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (ok) return AsideStep::Done;
    ::unlink(aside.c_str());
    return AsideStep::Failed;
  }
  // Reached without bytes to copy: a folder, which cannot be hard linked, or a file too big to
  // have been read whole. This moves the original away, so `path` is gone until the next save.
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
    return AsideStep::Done;
  }
  err = errno;
  return err == EEXIST ? AsideStep::NameTaken : AsideStep::Failed;
}

// Returns the name used, or nothing with `error` set.
std::optional<std::string> keepAside(const std::string& folder, const std::string& path,
                                     const std::string* bytes, std::string& error) {
  std::string base = folder + "/" + FilePrefStore::kAsidePrefix + utcStamp();
  // Tries the plain stamp, then -2, -3 and so on up to -1000.
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    int err = 0;
    AsideStep step = keepAsideAs(path, aside, bytes, err);
    if (step == AsideStep::NameTaken) continue;
    if (step == AsideStep::Failed) {
      error = osError(err);
      return std::nullopt;
    }
    // The aside name must be on disk before save() replaces the original, or a crash could lose
    // both the name and the old content. A failed sync therefore counts as a failure even though
    // the name now exists.
    if (int e = syncFolder(folder)) {
      error = osError(e);
      return std::nullopt;
    }
    return aside;
  }
  error = "every aside name is taken";
  return std::nullopt;
}

// load() starts empty on Missing and DanglingLink, refuses to write on NotRegular and Unreadable,
// and keeps a Folder or a damaged Read aside.
enum class ReadResult { Read, Missing, DanglingLink, NotRegular, Folder, Unreadable };

// Never blocks: a FIFO or device in the file's place is opened without waiting for a
// writer and refused after fstat, before any read.
ReadResult readFile(const std::string& path, std::string& bytes, bool& tooBig, int& err) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    // open reports ENOENT both for no file and for a link whose target is gone; lstat looks at the
    // link itself and tells them apart.
    if (err != ENOENT) return ReadResult::Unreadable;
    struct stat link {};
    return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? ReadResult::DanglingLink
                                                                        : ReadResult::Missing;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = errno;
    ::close(fd);
    return ReadResult::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    // fstat succeeded, so errno says nothing here; EISDIR gives load() a reason to print for a
    // folder.
    err = S_ISDIR(st.st_mode) ? EISDIR : 0;
    return S_ISDIR(st.st_mode) ? ReadResult::Folder : ReadResult::NotRegular;
  }
  char buf[65536];
  tooBig = false;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      err = errno;
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    // Stops at the limit and keeps the first kMaxFileBytes, so the entries in that part can still
    // be recovered.
    if (bytes.size() > kMaxFileBytes) {
      bytes.resize(kMaxFileBytes);
      tooBig = true;
      break;
    }
  }
  ::close(fd);
  return ReadResult::Read;
}

bool sameEntry(const MemoryPrefStore::Entry& a, const MemoryPrefStore::Entry& b) {
  // The kind counts: integer 1 and float 1 are different entries, so changing the kind is saved.
  if (a.index() != b.index()) return false;
  if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
  // Bits, not ==: -0 differs from 0 and a NaN equals itself.
  return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
         std::bit_cast<std::uint32_t>(std::get<float>(b));
}

}  // namespace

// ---- text form ----------------------------------------------------------------------

std::string formatPrefFile(const PrefValues& values) {
  std::string out;
  out += kHeader;
  out += '\n';
  // The map iterates in key order, so equal values give equal text. With a = 1 and b = 0.5 the
  // lines after the header are `i "a" 1`, `f "b" 0.5` and `end 2`.
  for (const auto& [key, value] : values) {
    char num[64];
    std::to_chars_result r;
    if (const int* i = std::get_if<int>(&value)) {
      out += "i ";
      r = std::to_chars(num, num + sizeof num, *i);
    } else {
      out += "f ";
      // Without a precision, to_chars writes the shortest digits that read back as the same float:
      // 0.1f becomes 0.1.
      r = std::to_chars(num, num + sizeof num, std::get<float>(value));
    }
    appendKey(out, key);
    out += ' ';
    out.append(num, r.ptr);
    out += '\n';
  }
  // The count lets the parser notice entry lines that vanished whole, which leave no broken line
  // behind.
  out += "end " + std::to_string(values.size()) + "\n";
  return out;
}

// Reads on after a problem to recover as many entries as it can. Just the first problem is
// recorded, and firstBadLine stays 0 for a sound file.
PrefFileParse parsePrefFile(std::string_view text) {
  PrefFileParse result;
  auto bad = [&](int line, std::string problem) {
    if (result.firstBadLine == 0) {
      result.firstBadLine = line;
      result.problem = std::move(problem);
    }
  };
  if (text.empty()) {
    bad(1, "empty file");
    return result;
  }
  int lineNo = 0;
  std::size_t entryLines = 0;
  bool sawEnd = false;
  while (!text.empty()) {
    ++lineNo;
    std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
      // A line cut short may still parse ("2000" cut to "20"), so it is never trusted.
      bad(lineNo, "line not ended");
      break;
    }
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    if (lineNo == 1 && line == kHeader) continue;
    // A wrong first line is not skipped: it goes on to be read as an entry, so a file that merely
    // lost its header still yields its first one.
    if (lineNo == 1) bad(1, "not a \"haulwise-prefs 1\" file");
    if (sawEnd) {
      bad(lineNo, "text after the end line");
      continue;
    }
    if (line.substr(0, 4) == "end ") {
      sawEnd = true;
      std::size_t count = 0;
      if (!parseNumber(line.substr(4), count)) {
        bad(lineNo, "bad end line");
      } else if (count != entryLines) {
        bad(lineNo, "end line counts " + std::to_string(count) + " entries, file has " +
                        std::to_string(entryLines));
      }
      continue;
    }
    // Counts bad and repeated entries too, since the end line is compared with lines rather than
    // with values kept.
    ++entryLines;
    std::string key;
    MemoryPrefStore::Entry value;
    std::string problem = parseEntry(line, key, value);
    if (!problem.empty()) {
      bad(lineNo, problem);
    } else if (!result.values.emplace(std::move(key), value).second) {
      bad(lineNo, "key repeated");
    }
  }
  // Catches a file cut exactly between two lines, where each remaining line looks whole. It names
  // the line where the end was expected.
  if (!sawEnd) bad(lineNo + 1, "no end line");
  return result;
}

std::string prefFileDamage(const std::string& path, const PrefFileParse& parsed) {
  if (parsed.firstBadLine == 0) return {};
  return path + " is damaged at line " + std::to_string(parsed.firstBadLine) + " (" + parsed.problem +
         "); read " + std::to_string(parsed.values.size()) + " entries";
}

// ---- the store ----------------------------------------------------------------------

FilePrefStore::FilePrefStore(std::string folder) : folder_(std::move(folder)) {
  // An empty folder name means the current directory.
  if (folder_.empty()) folder_ = ".";
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  path_ = folder_ + "/" + kFileName;
  // blocked_ is not set here, so later writes still try the disk, unlike after refuse().
  if (std::string err = makeFolders(folder_); !err.empty()) {
    Log::error("prefs: cannot create folder " + folder_ + ": " + err);
    unsaved_ = true;
    problem_ = "cannot create folder " + folder_ + " (" + err + ")";
    ++failedWrites_;
    return;
  }
  removeLeftoverTemps(folder_);
  load();
}

// Used when the file may hold good progress that cannot be read. blocked_ stops save() from
// renaming a new file over it, and nothing here resets it, so this lasts as long as the store
// does.
void FilePrefStore::refuse(const std::string& what, const std::string& reason) {
  blocked_ = true;
  unsaved_ = true;
  problem_ = reason;
  ++failedWrites_;
  Log::error(what + "; it is left as it is and changes stay in memory only");
}

void FilePrefStore::load() {
  std::string bytes;
  bool tooBig = false;
  int err = 0;
  ReadResult read = readFile(path_, bytes, tooBig, err);
  switch (read) {
    case ReadResult::Missing:
      return;
    case ReadResult::DanglingLink: {
      // Said once: the first save replaces the link by a real file.
      char target[4096];
      ssize_t n = ::readlink(path_.c_str(), target, sizeof target - 1);
      // readlink adds no terminating zero, so the string is built from the returned length.
      std::string to = n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
      Log::error("prefs: " + path_ + " is a link to " + to +
                 ", which does not exist; starting with no saved progress");
      return;
    }
    case ReadResult::Unreadable:
      // Not damaged, just out of reach: moving or replacing it would lose the progress in it.
      refuse("prefs: cannot read " + path_ + " (" + osError(err) + ")",
             kFileName + std::string(" cannot be read (") + osError(err) + ")");
      return;
    case ReadResult::NotRegular:
      refuse("prefs: " + path_ + " is not a regular file",
             kFileName + std::string(" is not a regular file"));
      return;
    case ReadResult::Folder:
    case ReadResult::Read:
      break;
  }

  std::string what;
  if (read == ReadResult::Folder) {
    what = "prefs: cannot read " + path_ + " (" + osError(err) + ")";
  } else {
    PrefFileParse parsed = parsePrefFile(bytes);
    if (tooBig && parsed.firstBadLine == 0) {
      parsed.firstBadLine = 1;
      parsed.problem = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    }
    what = prefFileDamage(path_, parsed);
    // Recovered entries are taken over before the file is kept aside, so they remain readable in
    // memory even if that step fails.
    values_ = std::move(parsed.values);
    if (what.empty()) return;
    what = "prefs: " + what;
  }

  std::string asideError;
  // The bytes are offered for copying only when complete; a copy of a truncated read would lose
  // the tail.
  auto aside = keepAside(folder_, path_, read == ReadResult::Read && !tooBig ? &bytes : nullptr,
                         asideError);
  if (!aside) {
    // With no second copy of the damaged file, saving would destroy the only one, so writing
    // stops.
    blocked_ = true;
    unsaved_ = true;
    problem_ = "a damaged " + std::string(kFileName) + " could not be kept aside (" + asideError + ")";
    ++failedWrites_;
    Log::error(what + "; cannot keep it aside (" + asideError +
               "), so changes stay in memory only");
    return;
  }
  Log::error(what + "; kept it as " + *aside);
  startNotice_ = "Saved progress could not be read; it was kept aside as\n" +
                 std::filesystem::path(*aside).filename().string() + "; starting afresh";
  // Replace it at once with what could be read, so the next start finds a sound file.
  save();
}

// Writes the whole map, not one entry. Callers change values_ first, so a failure here loses
// nothing in memory.
void FilePrefStore::save() {
  if (inBatch()) {
    // Written once, at the commit.
    unsaved_ = true;
    return;
  }
  if (blocked_) {
    unsaved_ = true;
    ++failedWrites_;
    return;
  }
  std::string text = formatPrefFile(values_);
  // The temp file sits in the same folder because rename works only within one file system. The
  // process id keeps two running processes from writing into the same temp file.
  std::string tmp = folder_ + "/" + kTempPrefix + std::to_string(::getpid());
  int err = 0;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = errno;
  } else {
    // The data must be synced before the rename; otherwise a crash could leave the final name on a
    // file whose content never reached the disk.
    if (!writeAll(fd, text) || !fsyncRetry(fd)) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.c_str(), path_.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(tmp.c_str());
  }
  // The rename itself lasts through a crash only once the folder is synced. If that fails, the new
  // file is in place but still counts as unsaved, so the next write tries again.
  if (err == 0) err = syncFolder(folder_);

  if (err != 0) {
    unsaved_ = true;
    problem_ = osError(err);
    ++failedWrites_;
    std::string line = "prefs: cannot save " + path_ + ": " + osError(err);
    // The same failure on repeated writes is logged once; a different error, or a failure after a
    // success, is logged anew.
    if (line != lastError_) Log::error(line);
    lastError_ = line;
    return;
  }
  unsaved_ = false;
  problem_.clear();
  if (!lastError_.empty()) {
    Log::info("prefs: saved " + path_ + " again");
    lastError_.clear();
  }
}

void FilePrefStore::batchCommitted() {
  // The depth is already 0 here, so save() does not defer again. A batch that changed nothing
  // leaves unsaved_ false and writes nothing, unless an earlier save failed, which is then
  // retried.
  if (unsaved_) save();
}

void FilePrefStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // Skips the disk when the stored entry is identical and already saved. While something is
  // unsaved, even an unchanged value goes on to save(), which makes it a retry.
  if (!unsaved_ && it != values_.end() && sameEntry(it->second, Entry(value))) return;
  MemoryPrefStore::setInt(key, value);
  save();
}

void FilePrefStore::setFloat(std::string_view key, float value) {
  auto it = values_.find(key);
  // sameEntry compares bits, so storing the same NaN again is skipped, while -0 over 0 is written.
  if (!unsaved_ && it != values_.end() && sameEntry(it->second, Entry(value))) return;
  MemoryPrefStore::setFloat(key, value);
  save();
}

void FilePrefStore::clear() {
  MemoryPrefStore::clear();
  // The file is not deleted: outside a batch it is rewritten with just the header and `end 0`,
  // which loads as a sound, empty store.
  save();
}

std::unique_ptr<PrefStore> openFilePrefStore(const std::string& folder) {
  return std::make_unique<FilePrefStore>(folder);
}

std::string defaultDataFolder() { return userFolder(UserFolder::Data); }

}  // namespace engine
