/*
 * Builds a mesh on its key's first request; later requests return the stored one and ignore
 * `make`.
 */
#include "models/model_cache.h"

namespace models {

render::SharedMesh ModelCache::get(const ModelKey& key, const std::function<render::SharedMesh()>& make) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  render::SharedMesh mesh = make();
  meshes_.emplace(key, mesh);
  return mesh;
}

}  // namespace models
