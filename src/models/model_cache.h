// Models built once per engine and shared by every object that shows them: a city's many
// cars, trees and lamps draw from a handful of meshes. Reached as
// engine.state<models::ModelCache>().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

// What a cached model is: its kind (the builder's own number), a variant and a colour.
struct ModelKey {
  int kind = 0;
  int variant = 0;
  engine::Color colour{};
  auto tied() const {
    return std::make_tuple(kind, variant, colour.r, colour.g, colour.b, colour.a);
  }
  bool operator<(const ModelKey& o) const { return tied() < o.tied(); }
};

class ModelCache {
 public:
  // The model under `key`, made by `make` the first time it is asked for.
  render::SharedMesh get(const ModelKey& key, const std::function<render::SharedMesh()>& make);
  std::size_t size() const { return meshes_.size(); }

 private:
  std::map<ModelKey, render::SharedMesh> meshes_;
};

// The builders' numbers for ModelKey::kind.
enum ModelKind : int { kCarModel = 1, kTreeModel, kBuildingModel, kPropModel, kFigureModel, kStationModel };

}  // namespace models
