/*
 * Keeps command and expectation specs in registration order, finds them by a linear search on the
 * name, and turns the tokens of an expectation into a Check by way of the matching spec.
 */
#include "platform/automation/command_table.h"

#include "platform/automation/errors.h"

namespace automation {

// A name registered twice keeps its first meaning; the clash is recorded for the test that
// checks the standard table.
void CommandTable::addCommand(CommandSpec spec) {
  if (command(spec.name)) {
    duplicates_.push_back(spec.name);
    return;
  }
  commands_.push_back(std::move(spec));
}

void CommandTable::addExpectation(ExpectationSpec spec) {
  if (expectation(spec.name)) {
    // The prefix tells an expectation clash from a command clash in the shared list.
    duplicates_.push_back("expect " + spec.name);
    return;
  }
  expectations_.push_back(std::move(spec));
}

const CommandSpec* CommandTable::command(std::string_view name) const {
  for (const auto& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

const ExpectationSpec* CommandTable::expectation(std::string_view name) const {
  for (const auto& e : expectations_)
    if (e.name == name) return &e;
  return nullptr;
}

// A quoted first token is never taken as an expectation name. When no named spec matches, the
// token stays in args, so the fallback spec's compile still sees it.
Check CommandTable::compileExpectation(Args& args) const {
  const Token* first = args.peek();
  if (!first) throw ScriptError("missing expectation");
  const ExpectationSpec* spec = first->quoted ? nullptr : expectation(first->text);
  if (spec && !spec->name.empty()) {
    args.next("expectation");
  } else {
    spec = expectation("");
    if (!spec) throw ScriptError("unknown expectation '" + first->text + "'");
  }
  try {
    return spec->compile(args, *this);
  } catch (const TokenError& e) {
    // Only TokenError gains the usage text; other exceptions pass through unchanged.
    throw ScriptError(std::string(e.what()) + " (usage: " + spec->usage + ")");
  }
}

std::vector<std::string> CommandTable::commandNames() const {
  std::vector<std::string> out;
  for (const auto& c : commands_) out.push_back(c.name);
  return out;
}

}  // namespace automation
