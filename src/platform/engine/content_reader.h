// The one reader of the game's JSON data (city, trucks, ad settings, traffic, missions). It
// never throws and never exits: every problem of a file is collected as one line
//   FILE:LINE:COLUMN: ENTRY: what is wrong
// where ENTRY is the value's path ("levels[3].start", "trucks[2].price") and LINE:COLUMN
// point at that value in the text (at its object, for a member that is missing).
//
//   engine::ContentFile file = engine::ContentFile::load(path);  // or ContentFile(text, name)
//   for (engine::ContentValue level : file.root()["levels"].list()) {
//     float minutes = level["minutes"].number(engine::Range::positive()).value_or(1);
//     float mass = level.optional("mass").number({500, 60000}).value_or(9000);  // may be left out
//     if (auto target = level["target"].text(); target && !known(*target))
//       level["target"].fail(engine::quoted(*target) + " is not a pump of the city");
//   }
//   for (const std::string& e : file.errors()) engine::Log::error(e);
//
// Getters give std::nullopt (or an empty list) for a value that is missing or wrong, after
// recording the problem; a value under one already found wrong stays quiet, so one mistake
// gives one line. A refused file (unreadable, not a regular file, too large, not JSON) has
// one error and a root that is quietly absent.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

// The numbers a getter accepts; its text ("a number from 0 to 1") goes into the message.
struct Range {
  float min = -FLT_MAX;
  float max = FLT_MAX;
  bool aboveMin = false;  // min itself is refused

  static Range within(float lo, float hi) { return {lo, hi, false}; }
  static Range atLeast(float lo) { return {lo, FLT_MAX, false}; }
  static Range positive() { return {0, FLT_MAX, true}; }
  bool holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
  std::string describe() const;
};

enum class TextRule { NonEmpty, AnyText };

class ContentFile;

// One value of a content file, named by its path; cheap to copy, valid while its file lives.
class ContentValue {
 public:
  ContentValue() = default;

  bool present() const { return node_ != nullptr; }
  explicit operator bool() const { return present(); }
  std::string entry() const;  // "levels[3].start"; empty for the whole file

  // A member the file must have: reading it when it is missing records "is missing".
  ContentValue operator[](std::string_view key) const;
  // A member that may be left out: its getters give std::nullopt quietly when it is.
  ContentValue optional(std::string_view key) const;
  ContentValue operator[](std::size_t index) const;

  bool isObject() const;
  bool isList() const;
  bool isText() const;
  bool isNumber() const;
  bool isBool() const;
  // Items of a list or members of an object, else 0.
  std::size_t size() const;
  // Member names of an object, in the order of the text.
  std::vector<std::string> keys() const;

  // Typed getters: on a wrong value each records one problem at it.
  ContentValue object() const;             // this value, when it is an object
  std::vector<ContentValue> list() const;  // the items, when it is a list
  std::optional<float> number(Range range = {}) const;
  std::optional<int> integer(long long lo = INT32_MIN,
                             long long hi = INT32_MAX) const;  // whole numbers only
  std::optional<bool> boolean() const;
  std::optional<std::string> text(TextRule rule = TextRule::NonEmpty) const;
  // The index of the text among `names` ("must be \"barrier\", \"crate\" or \"cone\"").
  std::optional<std::size_t> oneOf(std::initializer_list<std::string_view> names) const;
  std::optional<std::vector<float>> numbers(std::size_t count, Range range = {}) const;
  std::optional<Vec2> vec2(Range range = {}) const;
  std::optional<Vec3> vec3(Range range = {}) const;
  std::optional<Color> colour() const;  // [r, g, b] from 0 to 1; alpha 1

  // Records a problem at this value: a check the getters cannot make (a name that must
  // match another entry, a point that must lie on a road).
  void fail(std::string_view what) const;

 private:
  friend class ContentFile;
  enum class Absence : std::uint8_t { Missing, LeftOut, Quiet };
  struct Doc;
  ContentValue(Doc* doc, const void* node, std::uint32_t path, const void* anchor, Absence absence);
  std::uint32_t offset() const;
  ContentValue member(std::string_view key, Absence ifAbsent) const;
  ContentValue quiet() const { return {doc_, nullptr, path_, anchor_, Absence::Quiet}; }
  // True when present; else records "is missing" (unless left out or quiet).
  bool need() const;
  std::nullopt_t wrong(std::string_view what) const;  // records "must be ..."

  Doc* doc_ = nullptr;
  const void* node_ = nullptr;    // the parsed value; null when absent
  const void* anchor_ = nullptr;  // where problems point: the value, or its object when absent
  std::uint32_t path_ = 0;        // the document's step naming this value
  Absence absence_ = Absence::Quiet;
};

// A parsed content file and the problems found in it so far.
class ContentFile {
 public:
  // Parses text already in memory; `fileName` names it in every message.
  ContentFile(std::string_view text, std::string fileName);
  // Reads a regular file of at most kMaxDataFileBytes (anything else is refused unread).
  static ContentFile load(const std::string& path);
  ContentFile(ContentFile&&) noexcept;
  ContentFile& operator=(ContentFile&&) noexcept;
  ~ContentFile();

  const std::string& fileName() const;
  bool missing() const;  // load() found no file at the path
  bool parsed() const;   // the text was read and is JSON
  ContentValue root() const;

  // A problem of the whole file, at line 1, column 1 ("(file)" as the entry).
  void fail(std::string_view what);
  const std::vector<std::string>& errors() const;
  bool ok() const { return errors().empty(); }

 private:
  ContentFile();
  std::unique_ptr<ContentValue::Doc> doc_;
};

// JSON-quoted text, safe to put in a one-line message whatever the file held.
std::string quoted(std::string_view text);

}  // namespace engine
