// The game's build list: which scene builder sits at which fixed index and name.
#pragma once

namespace engine {
class BuildList;
}  // namespace engine

namespace scenes {

// Fills the list with every scene this build has (build_list.cpp).
void addScenes(engine::BuildList& list);

}  // namespace scenes
