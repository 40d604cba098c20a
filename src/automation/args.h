// The tokens of one scenario line after its command word, read in order. Each read names
// what it wanted, so a bad or missing token becomes a ScriptError like
// "bad number 'x' for frames".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/literal.h"
#include "automation/reference.h"
#include "automation/script.h"

namespace automation {

class Args {
 public:
  Args(const std::vector<Token>& tokens, std::size_t first, std::size_t end)
      : tokens_(&tokens), pos_(first), end_(end < tokens.size() ? end : tokens.size()) {}

  bool atEnd() const { return pos_ >= end_; }
  std::size_t remaining() const { return atEnd() ? 0 : end_ - pos_; }
  const Token* peek(std::size_t ahead = 0) const {
    return pos_ + ahead < end_ ? &(*tokens_)[pos_ + ahead] : nullptr;
  }
  // Whether the next token is this plain (unquoted) word; consumes it when it is.
  bool accept(std::string_view word);

  const Token& next(std::string_view what);
  std::string word(std::string_view what);                    // any plain word
  std::string choice(std::string_view what, std::initializer_list<std::string_view> words);
  std::string text(std::string_view what);                    // a quoted or plain token
  double number(std::string_view what);                       // decimal
  int whole(std::string_view what, int lo, int hi);           // whole number in [lo, hi]
  bool boolean(std::string_view what);                        // true|false
  Literal literal(std::string_view what);                     // number, bool, "text", none
  Reference reference(std::string_view what, RefUse use = RefUse::Value);
  // Nothing may follow.
  void finish() const;

  // What is left, as one sub-range (until hands its middle to an expectation).
  Args rest(std::size_t dropAtEnd) const;
  std::size_t position() const { return pos_; }
  const std::vector<Token>& tokens() const { return *tokens_; }

 private:
  const std::vector<Token>* tokens_;
  std::size_t pos_;
  std::size_t end_;
};

}  // namespace automation
