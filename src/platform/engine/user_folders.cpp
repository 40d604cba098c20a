/*
 * Works out where each kind of game file belongs and creates such folders on request. A
 * redirection wins over everything, then an absolute XDG variable, then the home folder, and last
 * a relative name. Asking for a path touches nothing on disk, so the folder may not exist until
 * makeFolders has been given that path.
 */
#include "platform/engine/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

struct FolderRule {
  const char* variable;
  const char* underHome;
  const char* homeless;
};

FolderRule ruleFor(UserFolder kind) {
  switch (kind) {
    case UserFolder::Config: return {"XDG_CONFIG_HOME", "/.config", "haulwise-config"};
    case UserFolder::State: return {"XDG_STATE_HOME", "/.local/state", "haulwise-state"};
    case UserFolder::Data: break;
  }
  return {"XDG_DATA_HOME", "/.local/share", "haulwise-data"};
}

std::string homeFolder() {
  std::string home;
  // A relative HOME is passed over in favour of the account's passwd entry; if that is not
  // absolute either, the result stays empty.
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string& redirection() {
  static std::string folder;
  return folder;
}

}  // namespace

void redirectUserFolders(std::string folder) { redirection() = std::move(folder); }

std::string userFolder(UserFolder kind) {
  if (!redirection().empty()) return redirection();
  const FolderRule rule = ruleFor(kind);
  // An empty or relative value is to be ignored.
  if (const char* xdg = std::getenv(rule.variable); xdg && xdg[0] == '/') return std::string(xdg) + "/haulwise";
  std::string home = homeFolder();
  if (home.empty()) return rule.homeless;
  // With home at the root, clearing it gives "/.config/haulwise" instead of a path with two
  // leading slashes.
  if (home == "/") home.clear();
  return home + rule.underHome + "/haulwise";
}

// Folders it creates are private to the user, as XDG asks for data folders.
std::string makeFolders(const std::string& folder) {
  // Starts at 1 so that a leading slash never yields an empty part: "/a/b" makes "/a" at position
  // 2 and "/a/b" at position 4.
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string part = folder.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  }
  struct stat st {};
  // mkdir reports EEXIST for a plain file too, so the full path must still be checked to be a
  // folder.
  if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  return {};
}

}  // namespace engine
