// Names parameterised test cases after a readable text: letters and digits kept, '_' for
// the rest, so the text is also a valid test name. CaseName uses the case's `name` field.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace enginetest {

inline std::string testName(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return out;
}

struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return testName(info.param.name);
  }
};

}  // namespace enginetest
