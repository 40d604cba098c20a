/*
 * Splits a UTF-8 string into characters and appends them one at a time. Each typeNext run waits,
 * adds the character at count and starts a successor with the same list, until count reaches the
 * list's size.
 */
#include "missions/text_typing.h"

#include "platform/ui/graphic.h"

namespace missions {

void TextTyping::describe(engine::Describer<TextTyping>& d) {
  d.field("text", &TextTyping::text)
      .field("count", &TextTyping::count)
      .field("textSpeed", &TextTyping::textSpeed)
      .operation("StartTyping", &TextTyping::StartTyping);
}
HW_REGISTER(TextTyping)

std::vector<std::string> TextTyping::characters(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes.
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A cut-off or malformed sequence: its bytes go one by one rather than swallowing
    // the characters after it.
    for (std::size_t k = 1; k < len; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    }
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

void TextTyping::StartTyping(std::string s) {
  startRoutine(typeNext(std::make_shared<const std::vector<std::string>>(characters(s))));
}

engine::Routine TextTyping::typeNext(Characters chars) {
  co_await engine::seconds(textSpeed);
  // After a first string of 5 characters count is 5, so a second one of 8 types only its last 3.
  if (count < static_cast<int>(chars->size())) {
    if (text) text->text += (*chars)[static_cast<std::size_t>(count)];
    ++count;
    startRoutine(typeNext(chars));
    co_return;
  }
  stopAllRoutines();
}

}  // namespace missions
