// The mesh renderers of one engine that are enabled on active objects, kept up to date by
// their onEnable and onDisable, so drawing never walks the object tree. Two lists: loose
// renderers, drawn one by one each frame, and baked ones, merged into a static chunk of
// the scene batches; a baked renderer that leaves is reported by its chunk, so the
// chunk is rebuilt without it (its pointer is only compared, never read again).
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}  // namespace engine

namespace render {

class MeshRenderer;

class RendererRegistry {
 public:
  static RendererRegistry& of(engine::Engine& engine);
  void add(MeshRenderer* r);  // joins the loose list
  void remove(MeshRenderer* r);

  // Loose to baked, into chunk `chunk`.
  void bake(MeshRenderer* r, int chunk);
  // Baked to loose for good: it moved or changed after it was merged.
  void loosen(MeshRenderer* r);

  const std::vector<MeshRenderer*>& loose() const { return loose_; }
  const std::vector<MeshRenderer*>& baked() const { return baked_; }
  // Every baked renderer back to the loose list, to be merged again (a new set of chunks).
  void unbakeAll();
  // Baked renderers that left since the last call, with their chunks.
  std::vector<std::pair<int, const MeshRenderer*>> takeLeavers();

 private:
  void unlist(MeshRenderer* r);
  std::vector<MeshRenderer*> loose_, baked_;
  std::vector<std::pair<int, const MeshRenderer*>> leavers_;
};

}  // namespace render
