// How a scenario step reports that the run cannot go on: a script error (exit status 2:
// unknown command, bad token, a reference that matches nothing) or a failure (exit status 1:
// an expectation that did not hold). Both carry the message without the FILE:LINE prefix.
#pragma once

#include <stdexcept>
#include <string>

namespace automation {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A token of the wrong shape (missing, malformed, extra): the message gains the usage of
// the command or expectation it was read for.
struct TokenError : ScriptError {
  using ScriptError::ScriptError;
};

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace automation
