// Small actions the front-end screens and the level's dialogs share: the press effect of their
// buttons, showing and hiding scene objects that may be missing, the button click, moving
// along the build list relative to the current scene, and opening a link.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace gamestate {

class SoundManager;

inline constexpr float kPressedScale = 0.8f;  // of the button's own size, on all three axes

// Scales a pressed button's object to 0.8; the release puts it back to 1.
void pressEffect(engine::GameObject* button);
void releaseEffect(engine::GameObject* button);

// Shows or hides an object; nothing happens for a missing one.
void setShown(engine::GameObject* object, bool shown);
// Whether the object itself is set to be shown (false for a missing one).
bool isShown(const engine::GameObject* object);

// The button-click effect of the scene's sound manager, when there is one.
void clickSound(SoundManager* sound);

// Asks for the scene `offset` places from the current one in the build list (an immediate,
// non-background load at the end of the frame). False when that scene is not in this build;
// the caller stays where it is.
bool loadRelativeScene(engine::Engine& engine, int offset);

// Opens a link with the system's handler (only the link kinds the services allow), a store
// link as the store's web address. When it cannot be opened the screen says so in one line
// (kLinkFailed) and the result is false.
inline constexpr const char* kLinkFailed = "This link cannot be opened here.";
bool openLink(engine::Engine& engine, const std::string& url);

}  // namespace gamestate
