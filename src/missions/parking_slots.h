// The four trigger tags of a parking place, one per corner of the vehicle's footprint: a
// parking counts while all four are touched at once.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/game_object.h"

namespace missions {

inline constexpr std::array<std::string_view, 4> kSlotTags{"park1", "park2", "park3", "park4"};

// Which slot the trigger marks (0 to 3), or -1 for none.
inline int slotIndex(const engine::GameObject& trigger) {
  for (int i = 0; i < static_cast<int>(kSlotTags.size()); ++i)
    if (trigger.compareTag(kSlotTags[i])) return i;
  return -1;
}

}  // namespace missions
