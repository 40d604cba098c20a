// Breaking the overlay's texts into lines that fit their boxes.
#include <gtest/gtest.h>

#include "platform/packages/ads-sdk/ad_text_fit.h"

namespace {

// Checks with a table and a few direct values how texts are broken at blanks and how many
// characters a box can hold. Both helpers must also cope with limits, widths and sizes of zero.
struct BreakCase {
  const char* text;
  std::size_t maxChars;
  const char* lines;
};

class BreakIntoLines : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakIntoLines, NoLineIsLongerThanAllowed) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(ads::breakIntoLines(c.text, c.maxChars), c.lines);
}

// The first text has 20 characters, so it fits a limit of 20 and breaks at 19. A word longer than
// the limit is not cut but gets a line to itself, and a limit of 0 gives one word per line. Runs
// of blanks and newlines in the input collapse to one blank.
INSTANTIATE_TEST_SUITE_P(Cases, BreakIntoLines,
                         ::testing::Values(BreakCase{"Snow routes are open", 40, "Snow routes are open"},
                                           BreakCase{"Snow routes are open", 20, "Snow routes are open"},
                                           BreakCase{"Snow routes are open", 19, "Snow routes are\nopen"},
                                           BreakCase{"Haulwise: new tankers in the garage", 19,
                                                     "Haulwise: new\ntankers in the\ngarage"},
                                           BreakCase{"a verylongword b", 4, "a\nverylongword\nb"},
                                           BreakCase{"  two   blanks \n here ", 40, "two blanks here"},
                                           BreakCase{"", 10, ""},
                                           BreakCase{"one two", 0, "one\ntwo"}));

TEST(CharsAcross, ScalesWithWidthAndSizeAndNeverDropsToZero) {
  EXPECT_EQ(ads::charsAcross(264, 22), 20u);  // 264 / (0.6 * 22)
  EXPECT_EQ(ads::charsAcross(528, 22), 40u);
  EXPECT_EQ(ads::charsAcross(264, 44), 10u);
  // A box narrower than one character, or a size of 0, still allows one character.
  EXPECT_EQ(ads::charsAcross(5, 22), 1u);
  EXPECT_EQ(ads::charsAcross(-10, 22), 1u);
  EXPECT_EQ(ads::charsAcross(100, 0), 1u);
}

}  // namespace
