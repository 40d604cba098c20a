// A name that should reach a member through the describe tables and reaches nothing (a
// misspelt button binding, scheduled call or class look-up) is a programming fault. It is
// caught where the name is used, which for bindings is while the scene is built: under test
// and in scenarios the build stops with an UnknownName naming the FILE:LINE of the use; the
// game logs one error line and goes on without the binding.
#pragma once

#include "platform/engine/source_location.h"
#include <stdexcept>
#include <string>

namespace engine {

struct UnknownName : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class UnknownNames {
  Fail,  // throw UnknownName (the default: tests and scenarios)
  Log,   // one error line (the game)
};
void setUnknownNames(UnknownNames how);
UnknownNames unknownNames();

// "FILE:LINE: what", FILE from the source tree's root; thrown or logged as set above.
void reportUnknownName(const std::string& what, engine::SourceLocation where);
// The source file's path from the tree's root (src/…, tests/…), else as given.
std::string sourcePath(const char* fileName);

}  // namespace engine
