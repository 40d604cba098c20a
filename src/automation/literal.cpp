/*
 * Turns scenario tokens into typed literals and comparison operators, and compares those literals
 * with values read from the game. parseLiteral settles the kind from the token's quoting and
 * spelling, and compareValue lets that kind decide which game values it can be held against. A
 * pair that cannot be compared gives an empty result with a reason, not false, so a caller can
 * tell it from a mismatch.
 */
#include "automation/literal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace automation {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number a game value holds, if it is one.
std::optional<double> numberOf(const engine::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::nullopt;
}

// The empty variant state counts as an object reference that points at nothing, so it can be
// compared with none and with a name.
bool isObjectValue(const engine::Value& v) {
  return std::holds_alternative<std::monostate>(v) || std::holds_alternative<engine::GameObject*>(v) ||
         std::holds_alternative<engine::Component*>(v);
}

}  // namespace

std::string Literal::shown() const {
  switch (kind) {
    case Kind::Number: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%g", number);
      return buf;
    }
    case Kind::Bool: return boolean ? "true" : "false";
    case Kind::Text: return quoteText(text);
    case Kind::None: return "none";
  }
  return {};
}

std::optional<double> parseDecimal(std::string_view text) {
  // The shape is checked by hand first because from_chars alone would also take an exponent, inf
  // or nan. One digit on either side of the point is enough: 5. and .5 pass, a lone - or . fails.
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parseWholeNumber(std::string_view text) {
  if (text.empty() || text.find('.') != std::string_view::npos) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so 12a fails, and a number too large for an int fails through
  // ec. A minus sign is accepted, so code that wants an index has to refuse negatives itself.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Literal> parseLiteral(const Token& token) {
  Literal l;
  // Quoting is tested first so that a quoted true, none or 12 stays a text.
  if (token.quoted) {
    l.kind = Literal::Kind::Text;
    l.text = token.text;
    return l;
  }
  if (token.text == "true" || token.text == "false") {
    l.kind = Literal::Kind::Bool;
    l.boolean = token.text == "true";
    return l;
  }
  if (token.text == "none") return l;
  if (auto n = parseDecimal(token.text)) {
    l.kind = Literal::Kind::Number;
    l.number = *n;
    return l;
  }
  return std::nullopt;
}

std::optional<CompareOp> parseCompareOp(std::string_view text) {
  if (text == "=") return CompareOp::Eq;
  if (text == "!=") return CompareOp::Ne;
  if (text == "<") return CompareOp::Lt;
  if (text == ">") return CompareOp::Gt;
  if (text == "<=") return CompareOp::Le;
  if (text == ">=") return CompareOp::Ge;
  return std::nullopt;
}

std::string_view opText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "=";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Gt: return ">";
    case CompareOp::Le: return "<=";
    case CompareOp::Ge: return ">=";
  }
  return "=";
}

bool compareNumbers(double actual, CompareOp op, double expected) {
  // Each operator rests on this one test, so exactly one of =, < and > holds for two finite
  // numbers. With 2 expected, an actual 2.0004 is = and >= but not >, while 2.001 is >.
  const bool equal = std::fabs(actual - expected) <= kTolerance;
  switch (op) {
    case CompareOp::Eq: return equal;
    case CompareOp::Ne: return !equal;
    case CompareOp::Lt: return actual < expected && !equal;
    case CompareOp::Gt: return actual > expected && !equal;
    case CompareOp::Le: return actual < expected || equal;
    case CompareOp::Ge: return actual > expected || equal;
  }
  return false;
}

std::optional<bool> compareValue(const engine::Value& actual, CompareOp op, const Literal& expected,
                                 std::string& whyNot) {
  const bool equality = op == CompareOp::Eq || op == CompareOp::Ne;
  // Treats any operator but = as !=, so it may be used only after the ordering operators have been
  // turned away below.
  auto result = [&](bool equal) { return op == CompareOp::Eq ? equal : !equal; };

  if (expected.kind == Literal::Kind::Number) {
    if (auto n = numberOf(actual)) return compareNumbers(*n, op, expected.number);
    whyNot = "it holds " + shownValue(actual) + ", not a number";
    return std::nullopt;
  }
  if (!equality) {
    whyNot = std::string(opText(op)) + " compares numbers only";
    return std::nullopt;
  }
  if (expected.kind == Literal::Kind::Bool) {
    if (auto* b = std::get_if<bool>(&actual)) return result(*b == expected.boolean);
    whyNot = "it holds " + shownValue(actual) + ", not true or false";
    return std::nullopt;
  }
  if (expected.kind == Literal::Kind::Text) {
    if (auto* s = std::get_if<std::string>(&actual)) return result(*s == expected.text);
    // An object compares with a text by its name.
    if (isObjectValue(actual)) {
      engine::GameObject* o = engine::valueObject(actual);
      // A reference to no object equals no name, so = gives false and != gives true.
      return result(o && o->name() == expected.text);
    }
    whyNot = "it holds " + shownValue(actual) + ", not a text";
    return std::nullopt;
  }
  // none
  if (isObjectValue(actual)) return result(engine::valueObject(actual) == nullptr);
  whyNot = "it holds " + shownValue(actual) + ", not an object";
  return std::nullopt;
}

// Kinds that cannot be compared count as no match, and the reason is dropped.
bool argumentMatches(const engine::Value& argument, const Literal& literal) {
  std::string ignored;
  auto r = compareValue(argument, CompareOp::Eq, literal, ignored);
  return r.value_or(false);
}

std::string shownValue(const engine::Value& value) {
  if (auto* s = std::get_if<std::string>(&value)) return quoteText(*s);
  return engine::valueText(value);
}

}  // namespace automation
