// A subsystem the engine drives each frame (physics, drawing, sound, UI input). Systems
// register themselves with the engine; the engine knows them only through these hooks.
#pragma once

namespace engine {

class Engine;
class Scene;

class System {
 public:
  virtual ~System() = default;
  // Window events and input, before anything else in the frame.
  virtual void beginFrame(Engine&) {}
  // One fixed physics step of dt scaled seconds, after the components' fixedUpdate.
  virtual void fixedStep(Engine&, float /*dt*/) {}
  // After lateUpdate: drawing.
  virtual void draw(Engine&) {}
  // After the GUI pass, before destruction and scene loads take effect.
  virtual void endFrame(Engine&) {}
  // Around scene changes: before the old scene's objects are destroyed, after a new one
  // is built.
  virtual void sceneUnloading(Engine&, Scene&) {}
  virtual void sceneLoaded(Engine&, Scene&) {}
};

}  // namespace engine
