// Links as a desktop opens them. The store apps' links (market:, itms-apps:) have no handler
// on a desktop, so they become the stores' web addresses; links to the hosts reserved for
// examples (example.com, *.example, *.invalid, *.test) lead nowhere and are not opened.
#pragma once

#include <string>

namespace engine {

// The web address of a store link; any other link unchanged.
std::string desktopLink(const std::string& url);
// Whether the link's host is one reserved for examples and documentation.
bool isPlaceholderLink(const std::string& url);

}  // namespace engine
