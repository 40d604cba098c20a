// The scenario's commands and expectations. Each line is compiled once, before anything
// runs, into an action (a command) or a check (an expectation): bad tokens, unknown
// classes and members end the run with status 2 before the first frame.
//
// Adding commands or expectations (e.g. for a new system): write a .cpp in this folder with
//   void registerFooCommands(CommandTable& table) {
//     table.addCommand({"foo", "foo on|off", [](Args& a, const CommandTable&) -> Action {
//       bool on = a.choice("foo state", {"on", "off"}) == "on";
//       a.finish();
//       return [on](Session& s) { ... };
//     }});
//     table.addExpectation({"foo", "expect foo N", [](Args& a, const CommandTable&) -> Check {...}});
//   }
// then declare it and call it in the one list in command_list.cpp. Names are unique; a
// command set that keeps its own state across lines uses Session::state<T>(), and one that
// must follow `mark` or `place` adds a hook with onMark / onPlace.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/args.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace automation {

class Session;
class CommandTable;

// What an expectation found when it was evaluated.
struct Outcome {
  enum class Kind { Holds, Fails, Unresolved };
  Kind kind = Kind::Holds;
  std::string actual;  // after "but": "it is 3", "it shows \"Ready\"", "/A/B matches nothing"

  static Outcome holds() { return {}; }
  static Outcome fails(std::string actual) { return {Kind::Fails, std::move(actual)}; }
  // A reference that matches nothing: a script error for expect, "not yet" for until.
  static Outcome unresolved(std::string problem) { return {Kind::Unresolved, std::move(problem)}; }
};

struct Check {
  std::string expected;  // after "expected": "text of /Canvas/Label \"Ready\""
  std::function<Outcome(Session&)> evaluate;
};

using Action = std::function<void(Session&)>;

struct CommandEntry {
  std::string name;   // the line's first word
  std::string usage;  // shown when the line is wrong
  std::function<Action(Args&, const CommandTable&)> compile;
};

struct ExpectationEntry {
  std::string name;   // the word after expect / until; "" for the `expect REF …` form
  std::string usage;
  std::function<Check(Args&, const CommandTable&)> compile;
};

class CommandTable {
 public:
  void addCommand(CommandEntry entry);
  void addExpectation(ExpectationEntry entry);
  // Called on every `mark` (and once when the run starts), in registration order.
  void onMark(std::function<void(Session&)> hook) { markHooks_.push_back(std::move(hook)); }
  // Called after `place` moved an object, e.g. to zero its rigid body's velocities.
  void onPlace(std::function<void(Session&, engine::GameObject&)> hook) { placeHooks_.push_back(std::move(hook)); }

  const CommandEntry* command(std::string_view name) const;
  const ExpectationEntry* expectation(std::string_view name) const;
  // The expectation that the tokens name (or the REF form), compiled.
  Check compileExpectation(Args& args) const;

  const std::vector<std::function<void(Session&)>>& markHooks() const { return markHooks_; }
  const std::vector<std::function<void(Session&, engine::GameObject&)>>& placeHooks() const { return placeHooks_; }
  std::vector<std::string> commandNames() const;
  // Names that were registered more than once (the later registrations were ignored).
  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  std::vector<CommandEntry> commands_;
  std::vector<ExpectationEntry> expectations_;
  std::vector<std::function<void(Session&)>> markHooks_;
  std::vector<std::function<void(Session&, engine::GameObject&)>> placeHooks_;
  std::vector<std::string> duplicates_;
};

// Every command and expectation of this build (command_list.cpp), built once.
const CommandTable& standardCommands();

}  // namespace automation
