/*
 * Moves renderers between the loose and baked lists without searching, by filling the gap with the
 * last entry. The renderer itself stores its list slot and chunk, and a chunk of 0 or more means
 * it is in the baked list.
 */
#include "platform/render/renderer_registry.h"

#include <cassert>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace render {

RendererRegistry& RendererRegistry::of(engine::Engine& engine) { return engine.state<RendererRegistry>(); }

void RendererRegistry::add(MeshRenderer* r) {
  assert(!r->registry_ && "a renderer joined twice");
  r->registry_ = this;
  r->chunk_ = -1;
  r->registrySlot_ = loose_.size();
  loose_.push_back(r);
}

void RendererRegistry::unlist(MeshRenderer* r) {
  std::vector<MeshRenderer*>& list = r->chunk_ >= 0 ? baked_ : loose_;
  std::size_t slot = r->registrySlot_;
  assert(slot < list.size() && list[slot] == r && "a renderer left a list it is not in");
  if (slot >= list.size() || list[slot] != r) return;
  // Taking b out of a, b, c puts c in slot 1 and tells c its new slot, so list order is not kept.
  list[slot] = list.back();
  list[slot]->registrySlot_ = slot;
  list.pop_back();
}

void RendererRegistry::remove(MeshRenderer* r) {
  unlist(r);
  // One that hides may well show again (a signal's lamp): from then on it is drawn on its
  // own rather than rebuilding its chunk each time.
  if (r->chunk_ >= 0) leavers_.emplace_back(r->chunk_, r), r->loosened_ = true;
  r->chunk_ = -1;
  r->registry_ = nullptr;
}

void RendererRegistry::bake(MeshRenderer* r, int chunk) {
  assert(r->chunk_ < 0 && chunk >= 0);
  // unlist() reads chunk_ to pick the list, so it must run before chunk_ changes.
  unlist(r);
  r->chunk_ = chunk;
  r->registrySlot_ = baked_.size();
  baked_.push_back(r);
}

void RendererRegistry::loosen(MeshRenderer* r) {
  assert(r->chunk_ >= 0);
  unlist(r);
  r->chunk_ = -1;
  r->loosened_ = true;
  r->registrySlot_ = loose_.size();
  loose_.push_back(r);
}

void RendererRegistry::unbakeAll() {
  for (MeshRenderer* r : baked_) {
    r->chunk_ = -1;
    r->registrySlot_ = loose_.size();
    loose_.push_back(r);
  }
  baked_.clear();
  // Old chunk numbers mean nothing to a new set, so waiting leavers go too.
  leavers_.clear();
}

std::vector<std::pair<int, const MeshRenderer*>> RendererRegistry::takeLeavers() {
  std::vector<std::pair<int, const MeshRenderer*>> out;
  out.swap(leavers_);
  return out;
}

}  // namespace render
