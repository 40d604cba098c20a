// A mesh's faults on one line, empty when it is sound: what the model tests compare.
#pragma once

#include <string>

#include "platform/render/model_mesh.h"

namespace modelstest {

inline std::string faultsOf(const render::SharedMesh& m) {
  std::string s;
  for (const auto& f : render::meshFaults(*m)) s += f + "; ";
  return s;
}

}  // namespace modelstest
