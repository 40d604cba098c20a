// Where a call was written: the file and line that a default argument records, so an error
// can name the binding or call at fault. It stands in for std::source_location, which the
// fuzzing build's clang 14 cannot compile from libstdc++; these builtins work on both
// compilers, and as a default argument they take the caller's place, as the standard one does.
#pragma once

#include <cstdint>

namespace engine {

class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation here;
    here.file_ = file;
    here.line_ = line;
    return here;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
};

}  // namespace engine
