// How traffic reads and sets a signal head: its children 0, 1 and 2 are the red, yellow
// and green lamps, and a lamp is lit while its object is shown. Shared by the intersection
// cycle, the cars' red-lamp watch and the truck's signal watch.
#pragma once

#include "platform/engine/game_object.h"

namespace traffic {

enum class Lamp { Red = 0, Yellow = 1, Green = 2 };

// The lamp object of a head; null for no head or a head without that child.
inline engine::GameObject* lampOf(const engine::GameObject* head, Lamp lamp) {
  return head ? head->child(static_cast<int>(lamp)) : nullptr;
}

// Lit: the lamp exists and is shown. A missing lamp counts as dark.
inline bool lampShown(const engine::GameObject* head, Lamp lamp) {
  const engine::GameObject* o = lampOf(head, lamp);
  return o && o->activeInHierarchy();
}

}  // namespace traffic
