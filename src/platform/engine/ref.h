// A reference to a component or object that knows when its target is gone. Every component
// and object holds a slot of one table for its lifetime; the slot's generation moves on
// when it is freed, so a reference that remembers (slot, generation) reads null from then
// on, even when a new component or object is made at the freed address. A reference reads
// like the raw pointer it replaces: made from one, null when gone, -> and a test for null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// A component's or object's place in the table.
struct RefHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

namespace detail {
struct RefSlots {
  std::vector<std::uint32_t> generations;  // by slot
  std::vector<std::uint32_t> free;
};
RefSlots& refSlots();  // made on first use and never freed: statics may outlive any order
RefHandle acquireRefSlot();
void releaseRefSlot(RefHandle handle);
inline bool refLive(RefHandle h) { return refSlots().generations[h.slot] == h.generation; }
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT: as a raw pointer takes null
  Ref(T* target) { *this = target; }  // NOLINT: as a raw pointer takes its target
  // A reference to a derived class is one to its base.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.target_), handle_(other.handle_) {}  // NOLINT
  Ref& operator=(T* target) {
    target_ = target;
    if (target) handle_ = target->refHandle();
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    target_ = nullptr;
    return *this;
  }

  // The target, or null once it has been freed.
  T* get() const { return target_ && detail::refLive(handle_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT: reads as the raw pointer did
  // Whether it was given a target at all, there still or not.
  bool wasSet() const { return target_ != nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  RefHandle handle_;
};

}  // namespace engine
