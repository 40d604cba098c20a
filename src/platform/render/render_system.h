// The drawing system the window adds to the engine: after lateUpdate it draws every
// camera, then the canvases. Until a window attaches it (and after it detaches) it draws
// nothing, so the engine can outlive the window.
#pragma once

#include <memory>

#include "platform/engine/system.h"

namespace render {

class SceneRenderer;
class UiRenderer;

class RenderSystem : public engine::System {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Needs the window's GL context to be current; false (logged) when the shaders fail.
  bool attach(int drawableWidth, int drawableHeight);
  void resize(int drawableWidth, int drawableHeight);
  // Frees the GL objects while the context still exists.
  void detach();
  bool attached() const { return attached_; }

  void draw(engine::Engine& engine) override;
  // After the GUI pass: the immediate-mode labels.
  void endFrame(engine::Engine& engine) override;

  int camerasDrawn() const { return camerasDrawn_; }
  // GL draw calls of the last frame: the 3D view's (shadow map included) and the canvases'.
  int sceneDrawCalls() const { return sceneDrawCalls_; }
  int uiDrawCalls() const { return uiDrawCalls_; }
  int drawCalls() const { return sceneDrawCalls_ + uiDrawCalls_; }
  const SceneRenderer& scene() const { return *scene_; }
  SceneRenderer& scene() { return *scene_; }
  UiRenderer& ui() { return *ui_; }

 private:
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  bool attached_ = false;
  int width_ = 0, height_ = 0;
  int camerasDrawn_ = 0;
  int sceneDrawCalls_ = 0, uiDrawCalls_ = 0;
};

}  // namespace render
