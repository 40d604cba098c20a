// The sound manager a level scene's components play their effects through. The level uses
// the same component as the screens before it (music and radio on one source, effects on
// the other), so every level class names it through this one alias.
#pragma once

#include "game-state/sound_manager.h"

namespace level {

using SoundManager = gamestate::SoundManager;

}  // namespace level
