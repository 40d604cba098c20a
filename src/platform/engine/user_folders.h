// The game's folders in the user's home, after the XDG base-directory rules: data (progress),
// config (settings files) and state (logs). Each ends in ".../haulwise"; only makeFolders creates anything.
#pragma once

#include <string>

namespace engine {

enum class UserFolder { Data, Config, State };

// $XDG_DATA_HOME, $XDG_CONFIG_HOME or $XDG_STATE_HOME (only when absolute), else
// ~/.local/share, ~/.config or ~/.local/state; with no home at all, a folder beside the
// working folder ("haulwise-data" and so on).
std::string userFolder(UserFolder kind);

// From now on every kind is `folder` (a run given its own data folder keeps everything
// there: progress, settings files, logs); an empty folder goes back to the XDG rules.
void redirectUserFolders(std::string folder);

// mkdir -p for a game folder; returns what went wrong, empty when the folder is there.
std::string makeFolders(const std::string& folder);

}  // namespace engine
