// Fitting the overlay's texts into their boxes: the UI text draws one line per newline and
// never wraps by itself, so long house-ad lines are broken at blanks before they are shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ads {

// Characters of the UI font at `fontSize` that fit across `width` canvas units (at least 1).
std::size_t charsAcross(float width, int fontSize);

// `text` with its blanks turned into line breaks so that no line is longer than maxChars;
// a word longer than that stands alone on its line. Blanks and line breaks already in the
// text count as one blank.
std::string breakIntoLines(std::string_view text, std::size_t maxChars);

}  // namespace ads
