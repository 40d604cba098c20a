#include "platform/packages/ads-sdk/ad_text_fit.h"

#include <algorithm>
#include <cmath>

namespace ads {

namespace {
// The UI font's average advance is a little over half its size; 3/5 keeps the estimate on
// the safe side for capitals and digits (kept as a ratio so whole widths divide exactly).
constexpr float kAdvanceNumerator = 3;
constexpr float kAdvanceDenominator = 5;
}  // namespace

std::size_t charsAcross(float width, int fontSize) {
  if (fontSize <= 0 || width <= 0) return 1;
  const float n =
      std::floor(width * kAdvanceDenominator / (kAdvanceNumerator * static_cast<float>(fontSize)));
  return std::max<std::size_t>(1, static_cast<std::size_t>(n));
}

std::string breakIntoLines(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t lineLength = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\n') {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    const std::size_t word = end - at;
    if (lineLength > 0 && lineLength + 1 + word > maxChars) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out.append(text.substr(at, word));
    lineLength += word;
    at = end;
  }
  return out;
}

}  // namespace ads
