// The scene dump: the object tree of the loaded scenes with names, tags, active flags,
// transforms, components and their described field values, then the static fields. Two
// runs that end in the same state print the same text, which the determinism check uses.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace automation {

// Every loaded scene (the active one, then the objects kept across loads) and the statics.
std::string dumpScenes(const engine::Engine& engine);
// One object and everything under it.
std::string dumpObject(const engine::GameObject& object);

}  // namespace automation
