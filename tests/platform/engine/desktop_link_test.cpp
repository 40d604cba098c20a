// Store links become the stores' web addresses on a desktop; placeholder hosts are known.
#include "platform/engine/desktop_link.h"

#include <gtest/gtest.h>

namespace {

// Only the store schemes are rewritten; web and mail links come back unchanged. For market links
// the word after the scheme selects the path, details or search, and the query is carried over as
// it is.
TEST(DesktopLink, StoreLinksBecomeWebAddresses) {
  struct Case {
    const char* link;
    const char* opened;
  };
  for (Case c : {Case{"market://details?id=com.haulwise.tanker", "https://play.google.com/store/apps/details?id=com.haulwise.tanker"},
                 Case{"market://search?q=pub:Haulwise", "https://play.google.com/store/search?q=pub:Haulwise"},
                 Case{"itms-apps://apps.apple.com/app/id123", "https://apps.apple.com/app/id123"},
                 Case{"https://haulwise.games/news", "https://haulwise.games/news"},
                 Case{"mailto:help@haulwise.games", "mailto:help@haulwise.games"}})
    EXPECT_EQ(engine::desktopLink(c.link), c.opened) << c.link;
}

TEST(DesktopLink, PlaceholderHostsAreRecognised) {
  struct Case {
    const char* link;
    bool placeholder;
  };
  // The host is compared by whole labels, whatever its case, user part or port:
  // haulwise.example.com matches, while notexample.com merely ends in the same letters. The mailto
  // link is not matched even though its domain is example.com.
  for (Case c : {Case{"https://haulwise.example.com/privacy-policy", true}, Case{"https://example.org", true},
                 Case{"http://user@EXAMPLE.NET:8080/x", true}, Case{"https://shop.example/a", true},
                 Case{"https://a.invalid", true}, Case{"https://b.test/", true},
                 Case{"https://haulwise.games/privacy", false}, Case{"https://notexample.com/", false},
                 Case{"mailto:help@example.com", false}, Case{"https://play.google.com/store", false}})
    EXPECT_EQ(engine::isPlaceholderLink(c.link), c.placeholder) << c.link;
}

}  // namespace
