/*
 * Reads the tokens of one line from front to back through a shared cursor, pos_. The typed readers
 * take their token from next, which moves the cursor before the token is checked, so a rejected
 * token is already consumed; accept looks first and consumes on a match. A caller reads in the
 * order of the line and ends with finish, which throws on leftovers.
 */
#include "automation/args.h"

#include "automation/errors.h"

namespace automation {

namespace {
std::string shownToken(const Token& t) { return t.quoted ? quoteText(t.text) : "'" + t.text + "'"; }
}  // namespace

bool Args::accept(std::string_view word) {
  const Token* t = peek();
  if (!t || t->quoted || t->text != word) return false;
  ++pos_;
  return true;
}

const Token& Args::next(std::string_view what) {
  if (atEnd()) throw TokenError("missing " + std::string(what));
  // Returns a reference into the caller's token vector, so that vector must outlive its use.
  return (*tokens_)[pos_++];
}

std::string Args::word(std::string_view what) {
  const Token& t = next(what);
  if (t.quoted) throw TokenError("bad " + std::string(what) + " " + shownToken(t) + " (not a quoted text)");
  return t.text;
}

std::string Args::choice(std::string_view what, std::initializer_list<std::string_view> words) {
  const Token& t = next(what);
  std::string list;
  // The list grows while words are tried and is complete when none matched, ready for the message;
  // a quoted token matches no word.
  for (auto w : words) {
    if (!t.quoted && t.text == w) return t.text;
    list += (list.empty() ? "" : "|") + std::string(w);
  }
  throw TokenError("bad " + std::string(what) + " " + shownToken(t) + " (expected " + list + ")");
}

std::string Args::text(std::string_view what) { return next(what).text; }

double Args::number(std::string_view what) {
  const Token& t = next(what);
  auto n = t.quoted ? std::nullopt : parseDecimal(t.text);
  if (!n) throw TokenError("bad " + std::string(what) + " " + shownToken(t) + " (expected a decimal number)");
  return *n;
}

int Args::whole(std::string_view what, int lo, int hi) {
  const Token& t = next(what);
  auto n = t.quoted ? std::nullopt : parseWholeNumber(t.text);
  if (!n || *n < lo || *n > hi)
    throw TokenError("bad " + std::string(what) + " " + shownToken(t) + " (expected a whole number from " +
                      std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return *n;
}

bool Args::boolean(std::string_view what) { return choice(what, {"true", "false"}) == "true"; }

Literal Args::literal(std::string_view what) {
  const Token& t = next(what);
  auto lit = parseLiteral(t);
  if (!lit)
    throw TokenError("bad " + std::string(what) + " " + shownToken(t) +
                      " (expected a number, true, false, none or \"text\")");
  return *lit;
}

Reference Args::reference(std::string_view what, RefUse use) {
  const Token& t = next(what);
  if (t.quoted) throw TokenError("bad " + std::string(what) + " " + shownToken(t) + " (a reference is not quoted)");
  return parseReference(t.text, use);
}

void Args::finish() const {
  if (atEnd()) return;
  throw TokenError("unexpected " + shownToken((*tokens_)[pos_]) + " at the end of the line");
}

Args Args::rest(std::size_t dropAtEnd) const {
  // With pos_ 1, end_ 6 and dropAtEnd 2 the new end is 4. When fewer than dropAtEnd tokens are
  // left, the range becomes empty instead of the unsigned subtraction wrapping around.
  std::size_t end = end_ >= pos_ + dropAtEnd ? end_ - dropAtEnd : pos_;
  return Args(*tokens_, pos_, end);
}

}  // namespace automation
