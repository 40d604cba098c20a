// A scenario script split into lines of tokens: one command a line, '#' starts a comment,
// blanks separate tokens, double quotes keep blanks inside a token (\" and \\ escape).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct Token {
  std::string text;     // with quotes removed and escapes resolved
  bool quoted = false;  // the whole token was one quoted string: always text, never a number
};

struct ScriptLine {
  int number = 0;  // 1-based line in the file
  std::vector<Token> tokens;
};

struct Script {
  std::string fileName;  // as given; prefixes every message
  std::vector<ScriptLine> lines;  // blank and comment-only lines left out
};

struct ScriptParse {
  Script script;
  std::string error;  // "FILE:LINE: ..." when the text could not be split
  bool ok() const { return error.empty(); }
};

ScriptParse parseScript(std::string_view text, std::string fileName);

// The line as a reader would write it again: quoted tokens quoted and escaped.
std::string joinTokens(const std::vector<Token>& tokens, std::size_t first = 0, std::size_t end = SIZE_MAX);
std::string quoteText(std::string_view text);

}  // namespace automation
