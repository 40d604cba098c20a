/*
 * Turns the argument list into an Options value or a one-line error by looking each argument up in
 * two tables. parseOptions tries the flags first, which set a bool, then the options with a value,
 * whose setters both check the text and store it. A setter answers through its return string:
 * empty means stored, anything else is the wording of what was expected. Parsing stops at the
 * first bad argument, so the result returned with an error still holds what the earlier arguments
 * set.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <string_view>

namespace app {

namespace {

// Whole decimal number within [lo, hi]; no sign, no blanks, nothing after it.
template <class T>
bool parseWhole(std::string_view text, T lo, T hi, T& out) {
  // The digit test comes first because from_chars would accept "-5" for a signed T. The cast keeps
  // isdigit defined for bytes above 127.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // ec catches a number too large for T, and the end test catches trailing text: "60fps" stops at
  // 'f' and is refused. out is written only after every test has passed.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < lo || value > hi) return false;
  out = value;
  return true;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for the
// height and fails. The width is stored before the height is read, so w may have changed even when
// this returns false.
bool parseSize(std::string_view text, int& w, int& h) {
  auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return parseWhole(text.substr(0, x), 1, 16384, w) && parseWhole(text.substr(x + 1), 1, 16384, h);
}

// Lowers a copy of the last four characters, so "Shot.PNG" passes and the caller's path keeps its
// case.
bool endsWithPng(std::string_view path) {
  if (path.size() < 5) return false;  // at least one character before ".png"
  std::string tail(path.substr(path.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".png";
}

// An option that takes a value: applies it, or returns what the value should be.
using Setter = std::function<std::string(Options&, std::string_view)>;

// An option whose value is any text but none, kept as given; `expected` names it.
Setter textInto(std::string Options::*member, const char* expected) {
  // The lambda keeps the expected pointer, not a copy of the text, so pass a string literal. It
  // must not be empty, or a refusal would look like success to parseOptions.
  return [member, expected](Options& o, std::string_view v) -> std::string {
    if (v.empty()) return expected;
    o.*member = std::string(v);
    return {};
  };
}

// The name includes its leading dashes and is compared whole, so abbreviations do not match.
struct ValueOption {
  std::string_view name;
  Setter set;
};

// Built on the first call and shared by later ones. A new option with a value needs a row here and
// a line in usage().
const std::vector<ValueOption>& valueOptions() {
  static const std::vector<ValueOption> table = {
      {"--data-dir", textInto(&Options::dataDir, "a folder")},
      {"--seed",
       [](Options& o, std::string_view v) -> std::string {
         std::uint64_t s = 0;
         // T is spelled out because the literal 0 is an int and would clash with uint64_t in
         // deduction. The local s is needed since o.seed is an optional, not a plain integer.
         if (!parseWhole<std::uint64_t>(v, 0, UINT64_MAX, s)) return "a whole number";
         o.seed = s;
         return {};
       }},
      {"--fps",
       [](Options& o, std::string_view v) -> std::string {
         // The lower bound of 1 matters beyond the message: the frame time is computed as 1/fps.
         if (!parseWhole(v, 1, 1000, o.fps)) return "a whole number from 1 to 1000";
         return {};
       }},
      {"--scene", textInto(&Options::scene, "a scene number or name")},
      {"--scenario", textInto(&Options::scenario, "a scenario file")},
      {"--windowed",
       [](Options& o, std::string_view v) -> std::string {
         if (!parseSize(v, o.windowWidth, o.windowHeight)) return "WIDTHxHEIGHT, e.g. 1280x720";
         // The later of --windowed and --fullscreen wins: this clears the flag, and --fullscreen
         // in turn sets the size back to 0.
         o.fullscreen = false;
         return {};
       }},
      {"--quality",
       [](Options& o, std::string_view v) -> std::string {
         // Comparing the whole text leaves exactly one digit, so v[0] - '0' below can only give 3
         // or 4; "03" is refused.
         if (v != "3" && v != "4") return "3 or 4";
         o.quality = v[0] - '0';
         return {};
       }},
      {"--screenshot",
       [](Options& o, std::string_view v) -> std::string {
         if (!endsWithPng(v)) return "a file name ending in .png";
         o.screenshot = std::string(v);
         return {};
       }},
      {"--frames",
       [](Options& o, std::string_view v) -> std::string {
         int n = 0;
         // 0 is allowed and differs from leaving the option out: a headless run then steps no
         // frame, while an unset count runs until quit.
         if (!parseWhole(v, 0, 100000000, n)) return "a whole number of frames";
         o.frames = n;
         return {};
       }},
  };
  return table;
}

struct FlagOption {
  std::string_view name;
  bool Options::*member;
};

// A flag can only be switched on here, so repeating one changes nothing.
constexpr FlagOption kFlags[] = {
    {"--help", &Options::help},         {"--version", &Options::version},
    {"--headless", &Options::headless}, {"--dump-scene", &Options::dumpScene},
    {"--fullscreen", &Options::fullscreen}, {"--ad-test", &Options::adTest},
    {"--verbose", &Options::verbose},   {"--demo", &Options::demo},
};

// Quotes a user's text for the error line; control bytes are shown as '?' so the message
// stays one line.
std::string shown(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  return out + "'";
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Every error leaves through here, which gives each message the same program prefix. It returns
  // a copy of result, including the options read so far.
  auto fail = [&](std::string message) {
    result.error = "haulwise: " + std::move(message);
    return result;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    // Unset means the value, if one is needed, is the next argument; set but empty means "--name="
    // was written. The views point into args, so setters that keep text must copy it.
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Only the first '=' splits, so "--screenshot=a=b.png" gives the value "a=b.png".
      if (auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }

    bool matched = false;
    for (const auto& f : kFlags) {
      if (name != f.name) continue;
      // "--headless=true" is refused rather than read as a bool.
      if (inlineValue) return fail(std::string(name) + " takes no value (got " + shown(*inlineValue) + ")");
      o.*f.member = true;
      if (f.member == &Options::fullscreen) o.windowWidth = o.windowHeight = 0;
      matched = true;
      break;
    }
    if (matched) continue;

    for (const auto& v : valueOptions()) {
      if (name != v.name) continue;
      std::string_view value;
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Advancing i makes the outer loop skip the value. The next argument is taken whatever it
        // looks like, even when it starts with dashes.
        value = args[++i];
      } else {
        return fail(std::string(name) + " needs a value");
      }
      std::string wanted = v.set(o, value);
      if (!wanted.empty())
        return fail("bad value " + shown(value) + " for " + std::string(name) + " (expected " + wanted + ")");
      matched = true;
      break;
    }
    if (matched) continue;

    // Reached only when neither table knows the name. The whole argument is quoted, with any
    // "=value" part.
    if (arg.starts_with("-")) return fail("unknown option " + shown(arg) + " (see --help)");
    return fail("unexpected argument " + shown(arg) + " (see --help)");
  }
  return result;
}

// The ranges and defaults in this text are written by hand, so a change to the tables or to the
// defaults in Options must be repeated here.
std::string usage() {
  return
      "Usage: haulwise [OPTIONS]\n"
      "\n"
      "  --help                 show this text and exit\n"
      "  --version              show the version and exit\n"
      "  --headless             run without a window or sound device\n"
      "  --data-dir DIR         keep the preference store in DIR (default: the user's data\n"
      "                         folder; a scenario without it uses a fresh temporary one)\n"
      "  --seed N               fix every random draw (default: 1 headless, random in a window)\n"
      "  --fps N                frames per second; headless frames last 1/N s (default 60)\n"
      "  --scene N|NAME         start in that scene of the build list (default: the first)\n"
      "  --scenario FILE        play a scenario script headless and check its expectations\n"
      "                         (exit 0 passed, 1 an expectation failed, 2 a script error)\n"
      "  --dump-scene           print the object tree after the scenario, or after the\n"
      "                         scene's first frame (or --frames N), then exit\n"
      "  --frames N             run N frames, then exit\n"
      "  --fullscreen           window mode: fill the screen\n"
      "  --windowed WxH         window mode: a window of W by H pixels\n"
      "  --quality 3|4          rendering preset: 4 with shadows, 3 without\n"
      "                         (default: the settings' shadows choice, else 3)\n"
      "  --screenshot FILE.png  window mode: save the last frame to FILE.png\n"
      "  --demo                 the autopilot plays the career from the stored level, answering\n"
      "                         the level's dialogs (starts in the Level scene)\n"
      "  --ad-test              open the ad test panel on the main menu (also: five quick\n"
      "                         taps on the menu's title)\n"
      "  --verbose              information lines on the console too; every line goes to\n"
      "                         haulwise.log in the state folder (or --data-dir) anyway\n";
}

}  // namespace app
