/*
 * Stores commands and expectations in registration order and finds them by exact name with a
 * linear search. Adding looks the name up first, so an entry already present stays in force.
 * compileExpectation picks an entry by the first token and lets that entry read the rest of the
 * line.
 */
#include "automation/command_table.h"

#include "automation/errors.h"

namespace automation {

// A name registered twice keeps its first meaning; the clash is recorded for the test that
// checks the standard table.
void CommandTable::addCommand(CommandEntry entry) {
  if (command(entry.name)) {
    duplicates_.push_back(entry.name);
    return;
  }
  commands_.push_back(std::move(entry));
}

void CommandTable::addExpectation(ExpectationEntry entry) {
  if (expectation(entry.name)) {
    duplicates_.push_back("expect " + entry.name);
    return;
  }
  expectations_.push_back(std::move(entry));
}

// The pointer leads into commands_, so a later addCommand can invalidate it.
const CommandEntry* CommandTable::command(std::string_view name) const {
  for (const auto& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

const ExpectationEntry* CommandTable::expectation(std::string_view name) const {
  for (const auto& e : expectations_)
    if (e.name == name) return &e;
  return nullptr;
}

Check CommandTable::compileExpectation(Args& args) const {
  const Token* first = args.peek();
  if (!first) throw ScriptError("missing expectation");
  const ExpectationEntry* entry = first->quoted ? nullptr : expectation(first->text);
  if (entry && !entry->name.empty()) {
    args.next("expectation");
  } else {
    // The unnamed entry reads a reference first, so the token stays unread for it.
    entry = expectation("");
    if (!entry) throw ScriptError("unknown expectation '" + first->text + "'");
  }
  try {
    return entry->compile(args, *this);
  } catch (const TokenError& e) {
    // The reader knows the bad token but not the form of the line, so the usage is added here.
    throw ScriptError(std::string(e.what()) + " (usage: " + entry->usage + ")");
  }
}

std::vector<std::string> CommandTable::commandNames() const {
  std::vector<std::string> out;
  for (const auto& c : commands_) out.push_back(c.name);
  return out;
}

}  // namespace automation
