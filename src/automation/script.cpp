/*
 * Turns script text into numbered lines of tokens, and tokens back into text. parseScript cuts the
 * text at newlines and hands each line to splitLine, which fills the token list or returns a
 * message. The first message ends the parse, with the lines before it left in the result.
 * joinTokens and quoteText go the other way, putting back the quotes and escapes that splitLine
 * removes.
 */
#include "automation/script.h"

#include <cstdint>

namespace automation {

namespace {

// Counting '\r' as blank makes files with CRLF line ends split like those with plain newlines.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Splits one line; returns an error text (without the FILE:LINE prefix) or "".
std::string splitLine(std::string_view line, std::vector<Token>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) break;
    // Tested only where a token would start, so a#b stays one token.
    if (line[i] == '#') break;  // a comment runs to the end of the line

    Token t;
    bool anyQuote = false, anyPlain = false;
    // Plain and quoted stretches that touch form one token: ab"c d"e gives the text abc de.
    while (i < line.size() && !isBlank(line[i])) {
      if (line[i] != '"') {
        t.text += line[i++];
        anyPlain = true;
        continue;
      }
      anyQuote = true;
      std::size_t open = i++;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character leaves closed false, so it is reported as an
          // unterminated quote.
          if (i == line.size()) break;
          char e = line[i++];
          if (e != '"' && e != '\\')
            return std::string("unknown escape '\\") + e + "' in quoted text (only \\\" and \\\\)";
          t.text += e;
          continue;
        }
        t.text += c;
      }
      if (!closed) return "unterminated quote starting at column " + std::to_string(open + 1);
    }
    // "5" counts as quoted, x"5" does not. An empty pair of quotes still yields a token, with
    // empty text.
    t.quoted = anyQuote && !anyPlain;
    out.push_back(std::move(t));
  }
  return {};
}

}  // namespace

ScriptParse parseScript(std::string_view text, std::string fileName) {
  ScriptParse result;
  result.script.fileName = std::move(fileName);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark

  int number = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++number;
    if (line.find('\0') != std::string_view::npos) {
      result.error = result.script.fileName + ":" + std::to_string(number) + ": a NUL byte (not a text file?)";
      return result;
    }
    ScriptLine parsed;
    parsed.number = number;
    std::string problem = splitLine(line, parsed.tokens);
    if (!problem.empty()) {
      result.error = result.script.fileName + ":" + std::to_string(number) + ": " + problem;
      return result;
    }
    if (!parsed.tokens.empty()) result.script.lines.push_back(std::move(parsed));
  }
  return result;
}

std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string joinTokens(const std::vector<Token>& tokens, std::size_t first, std::size_t end) {
  std::string out;
  for (std::size_t i = first; i < tokens.size() && i < end; ++i) {
    // Testing out works for the separator because an empty token is written as two quotes, so out
    // is never empty after the first token.
    if (!out.empty()) out += ' ';
    bool needsQuotes = tokens[i].quoted || tokens[i].text.empty() ||
                       tokens[i].text.find_first_of(" \t\"#\\") != std::string::npos;
    out += needsQuotes ? quoteText(tokens[i].text) : tokens[i].text;
  }
  return out;
}

}  // namespace automation
