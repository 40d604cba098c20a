// A fresh, private folder for one run's preference store, removed with its contents when the
// run ends (scenarios without --data-dir start from an empty store and leave nothing).
#pragma once

#include <string>

namespace app {

class TempFolder {
 public:
  TempFolder();  // under $TMPDIR, else /tmp; path() is empty when it could not be made
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app
