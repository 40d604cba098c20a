/*
 * Makes the folder with mkdtemp and deletes it, contents included, on destruction.
 */
#include "app/temp_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace app {

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/haulwise-XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  // With ec, a failed removal is ignored instead of thrown from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
