// Names parameterised test cases after their `name` field: letters and digits kept, '_' for
// the rest, so a readable case name is also a valid test name.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace enginetest {

struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    std::string out(std::string_view(info.param.name));
    for (char& c : out)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return out;
  }
};

}  // namespace enginetest
