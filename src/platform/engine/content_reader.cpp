/*
 * Parses JSON text into a tree and hands out ContentValue handles whose getters check type and
 * range, returning nothing on failure while recording a line with file, line, column and entry.
 * ContentFile owns the Doc, and the handles point into its tree, so they must not outlive the
 * file. Tree nodes are identified by address, so the tree stays unchanged after parsing. Positions
 * are worked out only when a problem or a key order asks for them.
 */
#include "platform/engine/content_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/engine/bounded_file.h"

namespace engine {

using Json = nlohmann::json;

namespace {

constexpr const char* kWholeFile = "(file)";

// p must be non-null and point at a Json node; callers test node_ first.
const Json& nodeOf(const void* p) { return *static_cast<const Json*>(p); }

bool plainKey(std::string_view key) {
  if (key.empty()) return false;
  // The unsigned type matters: isalnum is undefined for negative char values, which UTF-8 bytes
  // can be.
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '$') return false;
  return true;
}

// Under "trucks[2]", the key name gives trucks[2].name, while "max.speed" gives
// trucks[2]["max.speed"], so a dot inside a key is not mistaken for nesting.
std::string memberEntry(const std::string& parent, std::string_view key) {
  if (!plainKey(key)) return parent + "[" + quoted(key) + "]";
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// Narrowing to float first gives the shortest text for that float: 0.1f widened to double prints
// as 0.1, not 0.10000000149011612.
std::string shortest(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}

// ---- Where each value stands ------------------------------------------------------------
// nlohmann's tree keeps no positions, so a second light pass walks the text (known to be
// valid JSON by then) alongside the tree and notes the byte each value starts at. It keeps
// its own stack, so deep nesting cannot exhaust the call stack.

class PositionIndex {
 public:
  using Offsets = std::vector<std::pair<const Json*, std::uint32_t>>;  // sorted by value address

  PositionIndex(std::string_view text, Offsets& out) : text_(text), out_(out) {}

  // root must be the parse of this same text. value becomes null where the tree has no
  // counterpart, and that stretch is still walked but not noted: in {"a":[1,2],"a":3} the first
  // list's items have no node.
  void run(const Json& root) {
    // The parser skips a byte order mark too; starting at 3 keeps offsets relative to the whole
    // text.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
    const Json* value = &root;
    for (;;) {
      skipSpace();
      // 32 bits suffice because parse() refuses text above kMaxDataFileBytes.
      if (value) out_.emplace_back(value, static_cast<std::uint32_t>(p_));
      char c = at();
      if (c == '{' || c == '[') {
        ++p_;
        skipSpace();
        // An empty container is complete at once and is never pushed, so child() is not asked for
        // an item that does not exist.
        if (at() == (c == '{' ? '}' : ']')) {
          ++p_;
        } else {
          open_.push_back({value, c == '{', 0});
          value = child(open_.back());
          continue;
        }
      } else if (c == '"') {
        rawString();
      } else {
        while (p_ < text_.size() &&
               std::string_view(",]} \t\r\n").find(text_[p_]) == std::string_view::npos)
          ++p_;
      }
      // After a value: the next item of its container, or close containers.
      for (;;) {
        // With no container open, the value just passed was the root and the walk is over.
        if (open_.empty() || p_ >= text_.size()) return finish();
        skipSpace();
        if (at() == ',') {
          ++p_;
          value = child(open_.back());
          break;
        }
        // Steps over the closing bracket. The closed container is itself a finished value, so the
        // loop looks again for a comma or another close.
        ++p_;
        open_.pop_back();
      }
    }
  }

 private:
  // node is null inside a stretch the tree does not hold; next counts list items and is unused for
  // objects.
  struct Open {
    const Json* node;
    bool object;
    std::size_t next;
  };

  // A repeated key meets its value twice: the later place, where the kept value stands, wins.
  void finish() {
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    std::less<const Json*> before;
    std::sort(out_.begin(), out_.end(), [&](const auto& a, const auto& b) {
      return before(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    // Going backwards, unique keeps the highest offset for each node and packs the survivors at
    // the end. (A,10) (A,40) (B,20) becomes (A,40) (B,20) once the front is erased.
    auto last = std::unique(out_.rbegin(), out_.rend(),
                            [](const auto& a, const auto& b) { return a.first == b.first; });
    out_.erase(out_.begin(), last.base());
  }

  char at() const { return p_ < text_.size() ? text_[p_] : '\0'; }
  void skipSpace() {
    while (p_ < text_.size() &&
           (text_[p_] == ' ' || text_[p_] == '\t' || text_[p_] == '\n' || text_[p_] == '\r'))
      ++p_;
  }
  // At an opening quote: the raw text inside, leaving p_ past the closing quote.
  std::string_view rawString() {
    std::size_t start = ++p_;
    while (p_ < text_.size() && text_[p_] != '"') p_ += text_[p_] == '\\' ? 2 : 1;
    // A backslash skips two bytes, so an escaped quote does not end the string; that jump may pass
    // the end of the text, hence the clamp.
    std::size_t end = std::min(p_, text_.size());
    ++p_;
    return text_.substr(start, end - start);
  }

  // Moves to the next item and returns its node, or null. For an object it also steps over the key
  // and colon, before testing the node, so p_ ends at the value even when there is no counterpart.
  const Json* child(Open& o) {
    if (!o.object) {
      std::size_t i = o.next++;
      return o.node && o.node->is_array() && i < o.node->size() ? &(*o.node)[i] : nullptr;
    }
    skipSpace();
    std::string key;
    if (at() == '"') {
      std::string_view raw = rawString();
      if (raw.find('\\') == std::string_view::npos) {
        key = raw;
      } else {
        Json decoded = Json::parse("\"" + std::string(raw) + "\"", nullptr, false);
        if (decoded.is_string()) key = decoded.get<std::string>();
      }
    }
    skipSpace();
    if (at() == ':') ++p_;
    if (!o.node || !o.node->is_object()) return nullptr;
    auto it = o.node->find(key);
    return it == o.node->end() ? nullptr : &*it;
  }

  std::string_view text_;
  Offsets& out_;
  std::size_t p_ = 0;
  std::vector<Open> open_;
};

// ---- Where a parse broke ------------------------------------------------------------------
// Run only on text nlohmann refused: follows the events to name the entry being read.

class BreakFinder {
 public:
  // The parser calls these events in text order. Returning true lets it go on, and each scalar
  // counts as one finished value.
  bool null() { return done(); }
  bool boolean(bool) { return done(); }
  bool number_integer(Json::number_integer_t) { return done(); }
  bool number_unsigned(Json::number_unsigned_t) { return done(); }
  bool number_float(Json::number_float_t, const std::string&) { return done(); }
  bool string(std::string&) { return done(); }
  bool binary(Json::binary_t&) { return done(); }
  bool start_object(std::size_t) { return open(true); }
  bool key(std::string& k) {
    open_.back().key = k;
    // Stays set until the value ends, so a break inside the value is charged to this key.
    open_.back().keyRead = true;
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(false); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& ex) {
    // `position` counts the bytes read, the one that broke the parse included. A number
    // too large is only known once read whole, and its token is exactly its text.
    std::size_t back = ex.id == 406 ? lastToken.size() : 1;
    // With position 12, a too-large number 1e999 starts at byte 7, while another break is at byte
    // 11. The min keeps the subtraction from wrapping.
    byte = position - std::min(position, back);
    id = ex.id;
    token = lastToken;
    detail = ex.what();
    // Returning false stops the parse at this first error.
    return false;
  }

  // Joins the open frames from the outside in. A break in the second item of {"a":[1,tru gives
  // a[1], as items counts the finished ones. An innermost object with no key read adds nothing, so
  // the break is charged to the object itself.
  std::string entry() const {
    std::string e;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Frame& f = open_[i];
      bool last = i + 1 == open_.size();
      if (f.object && (f.keyRead || !last))
        e = memberEntry(e, f.key);
      else if (!f.object)
        e += "[" + std::to_string(f.items) + "]";
    }
    return e;
  }

  std::size_t byte = 0;
  int id = 0;
  std::string token, detail;

 private:
  struct Frame {
    bool object;
    bool keyRead = false;
    std::size_t items = 0;
    std::string key;
  };
  bool open(bool object) {
    open_.push_back({object, false, 0, {}});
    return true;
  }
  bool close() {
    // The frame goes first, so that done() counts the container as a finished value of its parent.
    open_.pop_back();
    return done();
  }
  bool done() {
    // The root value has no frame around it, so there is nothing to update.
    if (!open_.empty()) {
      if (open_.back().object)
        open_.back().keyRead = false;
      else
        ++open_.back().items;
    }
    return true;
  }
  std::vector<Frame> open_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error while
// parsing value - invalid literal; last read: 'tru,'" -> "invalid literal; last read: 'tru,'"
std::string plainDetail(std::string what) {
  // Each cut happens only if its marker is present, so a message worded differently keeps the
  // parts that do not match.
  if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
  if (what.rfind("parse error", 0) == 0)
    if (auto at = what.find(": "); at != std::string::npos) what.erase(0, at + 2);
  if (auto at = what.find(" - "); at != std::string::npos) what.erase(0, at + 3);
  // What the parser last read runs from the start of its token: the position says more.
  if (auto at = what.find("; last read: "); at != std::string::npos)
    what.erase(at, what.find("; expected", at) - at);
  constexpr std::size_t kLongest = 160;
  if (what.size() > kLongest) what = what.substr(0, kLongest) + "...";
  return what;
}

}  // namespace

// ---- The document -------------------------------------------------------------------------

struct ContentValue::Doc {
  std::string fileName;
  std::string text;
  Json root;
  bool parsed = false;
  bool missing = false;
  std::vector<std::pair<const Json*, std::uint32_t>> offsets;  // sorted by value address
  // Set after the first lookup even if parsing failed, so the index is not attempted again.
  bool indexed = false;
  std::vector<std::size_t> lineStarts;  // filled when the first problem needs them
  std::vector<std::string> errors;
  std::unordered_set<std::string> seen;  // one line per problem, however often it is met

  // Entry paths as steps from the root (step 0), named only when a problem is reported, so
  // reading a good file builds no strings.
  struct Step {
    // An index into steps, not a pointer, so it survives the vector growing. Step 0 ends every
    // chain.
    std::uint32_t parent;
    bool isIndex;
    std::size_t index;
    std::string_view key;  // the tree's own key, or one kept in `keptKeys`
  };
  std::vector<Step> steps = [] {
    std::vector<Step> v;
    v.reserve(1024);
    v.push_back({0, false, 0, {}});
    return v;
  }();
  // A deque does not move its strings when one is added at the end, so views into them stay valid.
  std::deque<std::string> keptKeys;

  // For keys absent from the tree: the caller's text may be gone by the time a problem is
  // reported.
  std::string_view keep(std::string_view key) { return keptKeys.emplace_back(key); }
  std::uint32_t step(std::uint32_t parent, std::string_view key) {
    steps.push_back({parent, false, 0, key});
    return static_cast<std::uint32_t>(steps.size() - 1);
  }
  std::uint32_t step(std::uint32_t parent, std::size_t index) {
    steps.push_back({parent, true, index, {}});
    return static_cast<std::uint32_t>(steps.size() - 1);
  }
  // Follows parents up to step 0, then builds the text in reverse, from the root down.
  std::string entryOf(std::uint32_t path) const {
    std::vector<const Step*> chain;
    for (std::uint32_t p = path; p != 0; p = steps[p].parent) chain.push_back(&steps[p]);
    std::string e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      e = (*it)->isIndex ? e + "[" + std::to_string((*it)->index) + "]"
                         : memberEntry(e, (*it)->key);
    return e;
  }

  void parse() {
    // Text handed directly to the constructor has not been through the file reader's limit.
    if (text.size() > kMaxDataFileBytes)
      return add(0, kWholeFile, tooLargeProblem(kMaxDataFileBytes));
    root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
      // Replaces the discarded marker with an ordinary null; parsed stays false, so root() gives
      // out no node.
      root = nullptr;
      BreakFinder b;
      // The tree parse does not say where it broke, so the refused text is parsed again through
      // events to find the place and entry.
      Json::sax_parse(text.begin(), text.end(), &b);
      std::string entry = b.entry();
      std::string what = b.id == 406 ? "the number " + b.token + " is too large"
                                     : "not valid JSON: " + plainDetail(b.detail);
      return add(static_cast<std::uint32_t>(std::min(b.byte, text.size())),
                 entry.empty() ? kWholeFile : entry, what);
    }
    parsed = true;
  }

  // Built and looked up only for a problem or a key order: reading a good file costs
  // nlohmann's parse and the getters, nothing more.
  std::uint32_t offsetOf(const Json* node) {
    // After a failed parse there is no tree to match, so offsets stays empty and each lookup gives
    // 0.
    if (!indexed && parsed) PositionIndex(text, offsets).run(root);
    indexed = true;
    auto it = std::lower_bound(
        offsets.begin(), offsets.end(), node,
        [](const auto& entry, const Json* n) { return std::less<const Json*>()(entry.first, n); });
    // A null or unknown node falls back to the start of the text.
    return it == offsets.end() || it->first != node ? 0 : it->second;
  }

  void add(std::uint32_t offset, std::string_view entry, std::string_view what) {
    if (lineStarts.empty()) {
      lineStarts.push_back(0);
      for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts.push_back(i + 1);
    }
    std::size_t at = std::min<std::size_t>(offset, text.size());
    auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), at) - lineStarts.begin();
    std::size_t column = 1;  // in characters: UTF-8 continuation bytes do not count
    for (std::size_t i = lineStarts[line - 1]; i < at; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    std::string message = fileName + ":" + std::to_string(line) + ":" + std::to_string(column) +
                          ": " + std::string(entry.empty() ? kWholeFile : entry) + ": " +
                          std::string(what);
    // The position is part of the text compared, so the same fault at two places gives two lines.
    if (seen.insert(message).second) errors.push_back(std::move(message));
  }
};

// ---- Values -------------------------------------------------------------------------------

std::string Range::describe() const {
  // A bound at plus or minus FLT_MAX stands for no limit on that side and is left out of the
  // phrase.
  bool low = min > -FLT_MAX, high = max < FLT_MAX;
  if (low && high) return "a number from " + shortest(min) + " to " + shortest(max);
  if (low && aboveMin) return min == 0 ? "a positive number" : "a number above " + shortest(min);
  if (low) return "a number of at least " + shortest(min);
  if (high) return "a number of at most " + shortest(max);
  return "a number";
}

// anchor is the node whose position a report uses: the value itself when present, otherwise the
// nearest ancestor that exists.
ContentValue::ContentValue(Doc* doc, const void* node, std::uint32_t path, const void* anchor,
                           Absence absence)
    : doc_(doc), node_(node), anchor_(anchor), path_(path), absence_(absence) {}

std::uint32_t ContentValue::offset() const {
  return doc_->offsetOf(static_cast<const Json*>(anchor_));
}

std::string ContentValue::entry() const { return doc_ ? doc_->entryOf(path_) : std::string(); }

// Getters call this first. It is false for an absent value, but only Absence::Missing records an
// error; the other kinds stay silent.
bool ContentValue::need() const {
  if (node_) return true;
  if (doc_ && absence_ == Absence::Missing) doc_->add(offset(), entry(), "is missing");
  return false;
}

// Returns nullopt so that a getter can report and return in one statement.
std::nullopt_t ContentValue::wrong(std::string_view what) const {
  fail("must be " + std::string(what));
  return std::nullopt;
}

void ContentValue::fail(std::string_view what) const {
  if (doc_) doc_->add(offset(), entry(), what);
}

ContentValue ContentValue::member(std::string_view key, Absence ifAbsent) const {
  if (!doc_) return {};
  if (!node_) {
    need();  // a missing parent is named once; what lies under it stays quiet
    // Members under a left-out optional stay left out at any depth; under any other absent parent
    // they turn quiet.
    return {doc_, nullptr, doc_->step(path_, doc_->keep(key)), anchor_,
            absence_ == Absence::LeftOut ? Absence::LeftOut : Absence::Quiet};
  }
  const Json& j = nodeOf(node_);
  if (!j.is_object()) {
    wrong("an object");
    // The wrong type was just reported, so the child must not add a second line.
    return {doc_, nullptr, doc_->step(path_, doc_->keep(key)), anchor_, Absence::Quiet};
  }
  auto it = j.find(key);
  // The anchor stays at this object, so a missing member is reported where its parent starts.
  if (it == j.end()) return {doc_, nullptr, doc_->step(path_, doc_->keep(key)), anchor_, ifAbsent};
  // The tree's own key outlives every value of the file; no copy needed.
  return {doc_, &*it, doc_->step(path_, it.key()), &*it, ifAbsent};
}

ContentValue ContentValue::operator[](std::string_view key) const {
  return member(key, Absence::Missing);
}
ContentValue ContentValue::optional(std::string_view key) const {
  return member(key, Absence::LeftOut);
}

ContentValue ContentValue::operator[](std::size_t index) const {
  if (!doc_) return {};
  // Made before the checks because each branch below needs the path, the absent ones too.
  std::uint32_t path = doc_->step(path_, index);
  if (!node_) {
    need();
    return {doc_, nullptr, path, anchor_,
            absence_ == Absence::LeftOut ? Absence::LeftOut : Absence::Quiet};
  }
  const Json& j = nodeOf(node_);
  if (!j.is_array()) {
    wrong("a list");
    return {doc_, nullptr, path, anchor_, Absence::Quiet};
  }
  // An index past the end counts as missing and is reported at the list's position.
  if (index >= j.size()) return {doc_, nullptr, path, anchor_, Absence::Missing};
  const Json* item = &j[index];
  return {doc_, item, path, item, Absence::Missing};
}

bool ContentValue::isObject() const { return node_ && nodeOf(node_).is_object(); }
bool ContentValue::isList() const { return node_ && nodeOf(node_).is_array(); }
bool ContentValue::isText() const { return node_ && nodeOf(node_).is_string(); }
bool ContentValue::isNumber() const { return node_ && nodeOf(node_).is_number(); }
bool ContentValue::isBool() const { return node_ && nodeOf(node_).is_boolean(); }

// The type test matters: the library reports size 1 for a number or a text, which here gives 0.
std::size_t ContentValue::size() const { return isObject() || isList() ? nodeOf(node_).size() : 0; }

std::vector<std::string> ContentValue::keys() const {
  if (!isObject()) return {};
  std::vector<std::pair<std::uint32_t, std::string>> found;
  for (auto it = nodeOf(node_).begin(); it != nodeOf(node_).end(); ++it)
    found.emplace_back(doc_->offsetOf(&*it), it.key());
  // The library's default object iterates in key order, so sorting by offset restores the order in
  // the file.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// A failed check yields a quiet value, so the caller can go on reading members without further
// errors.
ContentValue ContentValue::object() const {
  if (!need()) return quiet();
  if (!isObject()) {
    wrong("an object");
    return quiet();
  }
  return *this;
}

// Absent, wrongly typed and empty lists all come back empty; only the recorded errors tell them
// apart.
std::vector<ContentValue> ContentValue::list() const {
  std::vector<ContentValue> items;
  if (!need()) return items;
  if (!isList()) {
    wrong("a list");
    return items;
  }
  std::size_t n = nodeOf(node_).size();
  items.reserve(n);
  for (std::size_t i = 0; i < n; ++i) items.push_back((*this)[i]);
  return items;
}

std::optional<float> ContentValue::number(Range range) const {
  if (!need()) return std::nullopt;
  const Json& j = nodeOf(node_);
  if (!j.is_number()) return wrong(range.describe());
  double v = j.get<double>();
  // A double beyond the range of a float would not convert.
  if (std::fabs(v) > FLT_MAX) {
    // For example 1e39 is a valid double but above FLT_MAX, about 3.4e38.
    fail("is too large a number");
    return std::nullopt;
  }
  // Tested on the double, before narrowing could round it across a bound.
  if (!range.holds(v)) return wrong(range.describe());
  return static_cast<float>(v);
}

std::optional<int> ContentValue::integer(long long lo, long long hi) const {
  if (!need()) return std::nullopt;
  // Narrowing the bounds to 32 bits keeps the final cast lossless and makes the message name the
  // limits really applied.
  lo = std::max<long long>(lo, INT32_MIN);
  hi = std::min<long long>(hi, INT32_MAX);
  const Json& j = nodeOf(node_);
  // An unsigned value above INT64_MAX would turn negative when read as signed, so it is refused
  // first. 3.0 is stored as a float and is refused too.
  bool good =
      j.is_number_integer() &&
      (!j.is_number_unsigned() || j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
  long long v = good ? j.get<std::int64_t>() : 0;
  if (!good || v < lo || v > hi)
    return wrong("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(v);
}

std::optional<bool> ContentValue::boolean() const {
  if (!need()) return std::nullopt;
  if (!nodeOf(node_).is_boolean()) return wrong("true or false");
  return nodeOf(node_).get<bool>();
}

std::optional<std::string> ContentValue::text(TextRule rule) const {
  if (!need()) return std::nullopt;
  const Json& j = nodeOf(node_);
  // The type is tested first because get_ref throws on a node that is not a string. A text of
  // spaces counts as not empty.
  if (!j.is_string() || (rule == TextRule::NonEmpty && j.get_ref<const std::string&>().empty()))
    return wrong(rule == TextRule::NonEmpty ? "a text that is not empty" : "a text");
  return j.get<std::string>();
}

// Returns the position in names, so the caller's order carries the meaning. The match is exact,
// including case.
std::optional<std::size_t> ContentValue::oneOf(
    std::initializer_list<std::string_view> names) const {
  if (!need()) return std::nullopt;
  const Json& j = nodeOf(node_);
  if (j.is_string()) {
    std::size_t i = 0;
    for (std::string_view n : names) {
      if (j.get_ref<const std::string&>() == n) return i;
      ++i;
    }
  }
  std::string what;
  std::size_t i = 0;
  for (std::string_view n : names) {
    // Three names a, b, c read as "a", "b" or "c", quotes included.
    what += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + quoted(n);
    ++i;
  }
  return wrong(what);
}

std::optional<std::vector<float>> ContentValue::numbers(std::size_t count, Range range) const {
  if (!need()) return std::nullopt;
  if (!isList() || size() != count)
    return wrong("a list of " + std::to_string(count) + (count == 1 ? " number" : " numbers"));
  std::vector<float> out;
  bool good = true;
  for (std::size_t i = 0; i < count; ++i) {
    auto v = (*this)[i].number(range);
    // A bad item does not end the loop, so one pass reports each bad number. The 0 put in its
    // place is never returned, because good is then false.
    good = good && v;
    out.push_back(v.value_or(0));
  }
  if (!good) return std::nullopt;
  return out;
}

std::optional<Vec2> ContentValue::vec2(Range range) const {
  auto v = numbers(2, range);
  if (!v) return std::nullopt;
  return Vec2{(*v)[0], (*v)[1]};
}

std::optional<Vec3> ContentValue::vec3(Range range) const {
  auto v = numbers(3, range);
  if (!v) return std::nullopt;
  return Vec3{(*v)[0], (*v)[1], (*v)[2]};
}

std::optional<Color> ContentValue::colour() const {
  // Exactly three parts are accepted and alpha is fixed at 1, so a list of four is an error.
  auto v = numbers(3, Range::within(0, 1));
  if (!v) return std::nullopt;
  return Color{(*v)[0], (*v)[1], (*v)[2], 1};
}

// ---- Files --------------------------------------------------------------------------------

ContentFile::ContentFile() : doc_(std::make_unique<ContentValue::Doc>()) {}

ContentFile::ContentFile(std::string_view text, std::string fileName) : ContentFile() {
  // The name goes in before parse(), since an error message starts with it.
  doc_->fileName = std::move(fileName);
  doc_->text.assign(text);
  doc_->parse();
}

ContentFile ContentFile::load(const std::string& path) {
  ContentFile file;
  file.doc_->fileName = path;
  BoundedRead read = readBoundedFile(path);
  if (!read.ok()) {
    file.doc_->missing = read.status == BoundedRead::Status::Missing;
    // Recorded as an error even when the file is merely missing; missing() lets the caller tell
    // that case apart. No parse follows, so parsed stays false.
    file.fail(read.problem);
    return file;
  }
  file.doc_->text = std::move(read.bytes);
  file.doc_->parse();
  return file;
}

// Moving transfers the Doc pointer and leaves the Doc where it is, so values already handed out
// stay valid with the new owner. The moved-from file has no Doc left.
ContentFile::ContentFile(ContentFile&&) noexcept = default;
ContentFile& ContentFile::operator=(ContentFile&&) noexcept = default;
ContentFile::~ContentFile() = default;

const std::string& ContentFile::fileName() const { return doc_->fileName; }
bool ContentFile::missing() const { return doc_->missing; }
bool ContentFile::parsed() const { return doc_->parsed; }

ContentValue ContentFile::root() const {
  // The failure is already on record, so reading from this root adds no further errors.
  if (!doc_->parsed)
    return ContentValue(doc_.get(), nullptr, 0, nullptr, ContentValue::Absence::Quiet);
  return ContentValue(doc_.get(), &doc_->root, 0, &doc_->root, ContentValue::Absence::Missing);
}

void ContentFile::fail(std::string_view what) { doc_->add(0, kWholeFile, what); }
const std::vector<std::string>& ContentFile::errors() const { return doc_->errors; }

std::string quoted(std::string_view text) {
  // Escapes as JSON does, so a"b becomes "a\"b". The replace handler substitutes invalid UTF-8,
  // where the default would throw in the middle of reporting an error.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
