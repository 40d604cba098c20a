/*
 * Hands out table slots, most recently freed first, and grows the table only when none is free.
 */
#include "platform/engine/ref.h"

namespace engine::detail {

RefSlots& refSlots() {
  static RefSlots* slots = new RefSlots;
  return *slots;
}

RefHandle acquireRefSlot() {
  RefSlots& t = refSlots();
  if (t.free.empty()) {
    // Starting at 1 keeps a default handle (generation 0) from matching a new slot.
    t.generations.push_back(1);
    return {static_cast<std::uint32_t>(t.generations.size() - 1), 1};
  }
  const std::uint32_t slot = t.free.back();
  t.free.pop_back();
  return {slot, t.generations[slot]};
}

// Call once per acquired handle: a second call would queue the slot twice, giving two holders
// equal handles.
void releaseRefSlot(RefHandle handle) {
  RefSlots& t = refSlots();
  ++t.generations[handle.slot];  // every reference to the old holder now reads null
  t.free.push_back(handle.slot);
}

}  // namespace engine::detail
