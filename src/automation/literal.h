// Values written in a scenario: decimal numbers, true/false, "quoted text" and none (no
// object), and how a value read from the game compares with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "automation/script.h"
#include "platform/engine/value.h"

namespace automation {

// Numbers within this distance are equal.
inline constexpr double kTolerance = 0.0005;

struct Literal {
  enum class Kind { Number, Bool, Text, None };
  Kind kind = Kind::None;
  double number = 0;
  bool boolean = false;
  std::string text;

  std::string shown() const;  // as a script would write it
};

// A decimal number: optional '-', digits, optional '.' and digits. No exponent, hex or inf.
std::optional<double> parseDecimal(std::string_view text);
// A whole decimal number that fits an int.
std::optional<int> parseWholeNumber(std::string_view text);

// A token read as a value: quoted -> text; true/false; none; a decimal number. Empty when
// the unquoted token is none of these.
std::optional<Literal> parseLiteral(const Token& token);

enum class CompareOp { Eq, Ne, Lt, Gt, Le, Ge };
std::optional<CompareOp> parseCompareOp(std::string_view text);
std::string_view opText(CompareOp op);

// Compares a game value with a literal. Empty when they cannot be compared (a bool with a
// number, an ordering of texts, …), with the reason in whyNot.
std::optional<bool> compareValue(const engine::Value& actual, CompareOp op, const Literal& expected,
                                 std::string& whyNot);
// Numbers with the tolerance.
bool compareNumbers(double actual, CompareOp op, double expected);

// Whether a button binding's fixed argument is the literal (numbers with the tolerance).
bool argumentMatches(const engine::Value& argument, const Literal& literal);

// A game value as a failure message shows it.
std::string shownValue(const engine::Value& value);

}  // namespace automation
