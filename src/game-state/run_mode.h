// The run's mode: career (false, as at every start of the game) or free (true), for the rest
// of this run and never stored. The mode screen sets it and shows it as ModeSelection's
// FreeMoode field; the level reads it from here, so it needs no front-end header.
#pragma once

namespace gamestate {

inline bool freeMode = false;

// --demo: the autopilot plays the career from the stored level in the window, dialogs and
// all. Set once before the first scene loads.
inline bool demoMode = false;

}  // namespace gamestate
