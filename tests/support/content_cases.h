// Helpers the tests of every content loader share: where a piece of text stands as
// "LINE:COLUMN", and the paths no loader may read (a folder, a FIFO, a file over the size
// limit), each with the one line it must give.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/bounded_file.h"
#include "support/temp_folder.h"

namespace enginetest {

// "LINE:COLUMN" (both from 1, columns in bytes) of the first `needle` in `text`; an empty
// needle stands for the end of the text, where a file cut short breaks.
inline std::string lineColumnOf(std::string_view text, std::string_view needle) {
  std::size_t at = needle.empty() ? text.size() : text.find(needle);
  if (at == std::string_view::npos) return "<" + std::string(needle) + " not in the text>";
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

struct RefusedPath {
  const char* what;
  std::string path;
  std::string error;  // the whole line
};

// Made inside `folder`, named `fileName` so that messages look as they would in the game.
inline std::vector<RefusedPath> refusedPaths(const TempFolder& folder,
                                             const std::string& fileName) {
  std::vector<RefusedPath> out;
  std::string dir = folder.file("as-folder");
  ::mkdir(dir.c_str(), 0700);
  std::string asFolder = dir + "/" + fileName;
  ::mkdir(asFolder.c_str(), 0700);
  out.push_back({"folder", asFolder, asFolder + ":1:1: (file): is a folder, not a regular file"});

  dir = folder.file("as-fifo");
  ::mkdir(dir.c_str(), 0700);
  std::string fifo = dir + "/" + fileName;
  ::mkfifo(fifo.c_str(), 0600);
  out.push_back({"FIFO", fifo, fifo + ":1:1: (file): is a FIFO, not a regular file"});

  dir = folder.file("as-big");
  ::mkdir(dir.c_str(), 0700);
  std::string big = dir + "/" + fileName;
  writeBytes(big, "{}");
  if (::truncate(big.c_str(), static_cast<off_t>(engine::kMaxDataFileBytes) + 1) != 0)
    big += " (not made)";
  out.push_back({"oversized", big,
                 big + ":1:1: (file): is larger than 4 MiB, the most a data file may hold"});
  return out;
}

}  // namespace enginetest
