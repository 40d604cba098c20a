// The game's colours, in one place and named by what they are for: the menus' screens and
// cards, the level's see-through HUD, the dialogs' shades and the buttons' meanings.
#pragma once

#include "platform/engine/math.h"

namespace ui::palette {

using engine::Color;

// Screens, cards and text.
inline constexpr engine::Color background{0.07f, 0.09f, 0.13f, 1};
inline constexpr engine::Color card{0.14f, 0.17f, 0.23f, 1};
inline constexpr engine::Color text{0.96f, 0.96f, 0.98f, 1};
inline constexpr engine::Color shade{0, 0, 0, 0.72f};  // behind a modal dialog of the menus
inline constexpr engine::Color dim{0, 0, 0, 0.35f};    // behind a level dialog: the city stays in view

// Menu buttons by meaning.
inline constexpr engine::Color accent{0.96f, 0.62f, 0.10f, 1};     // primary actions, highlights
inline constexpr engine::Color secondary{0.22f, 0.42f, 0.72f, 1};  // other buttons
inline constexpr engine::Color danger{0.78f, 0.22f, 0.20f, 1};
inline constexpr engine::Color good{0.22f, 0.62f, 0.32f, 1};
inline constexpr engine::Color muted{0.35f, 0.37f, 0.42f, 1};

// The level's HUD and dialogs: see-through so the road shows.
inline constexpr engine::Color glass{0.07f, 0.09f, 0.13f, 0.82f};  // panels and dialog boxes
inline constexpr engine::Color pad{0.1f, 0.12f, 0.16f, 0.6f};      // touch pads
inline constexpr engine::Color go{0.16f, 0.62f, 0.3f, 0.9f};
inline constexpr engine::Color stop{0.74f, 0.18f, 0.14f, 0.9f};
inline constexpr engine::Color neutral{0.25f, 0.32f, 0.42f, 0.9f};
inline constexpr engine::Color lit{1.0f, 0.78f, 0.15f, 0.95f};  // an indicator that is on
inline constexpr engine::Color wheelRim{0.12f, 0.13f, 0.16f, 0.75f};
inline constexpr engine::Color wheelSpoke{0.9f, 0.9f, 0.9f, 0.85f};

// The simulated ad network's own chrome.
inline constexpr engine::Color adPage{0.05f, 0.06f, 0.08f, 0.97f};
inline constexpr engine::Color adButton{0.15f, 0.15f, 0.15f, 0.9f};
inline constexpr engine::Color adBackdrop{0.05f, 0.05f, 0.05f, 0.8f};

}  // namespace ui::palette
