// TextTyping: a typewriter effect on a text element. StartTyping appends the string's
// characters one by one, textSpeed seconds of scaled time apart, to whatever the text
// already shows. The typed count is kept across calls, so a second string continues at
// the position where the first one stopped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace missions {

class TextTyping : public engine::Component {
  HW_COMPONENT(TextTyping)
 public:
  ui::Text* text = nullptr;  // receives the typed characters

 private:
  int count = 0;  // characters typed so far; never reset

 public:
  float textSpeed = 0;  // s of scaled time between two characters

  void StartTyping(std::string s);

  // The characters of a UTF-8 string, each a whole code point (a stray byte stands alone).
  static std::vector<std::string> characters(const std::string& s);

 private:
  using Characters = std::shared_ptr<const std::vector<std::string>>;
  engine::Routine typeNext(Characters chars);
};

}  // namespace missions
