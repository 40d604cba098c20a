/*
 * Drives the scene renderer and the UI renderer through one frame: draw() makes the camera views
 * and then the canvases, endFrame() adds the labels. Both do nothing until attach() has succeeded.
 */
#include "platform/render/render_system.h"

#include "platform/engine/engine.h"
#include "platform/render/gui_label.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_renderer.h"

namespace render {

RenderSystem::RenderSystem() : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::attach(int w, int h) {
  width_ = w;
  height_ = h;
  attached_ = scene_->init() && ui_->init();
  // detach() releases both renderers, even the UI one whose init() is skipped when the scene's
  // fails.
  if (!attached_) detach();
  return attached_;
}

void RenderSystem::resize(int w, int h) {
  width_ = w;
  height_ = h;
}

void RenderSystem::detach() {
  scene_->release();
  ui_->release();
  attached_ = false;
}

void RenderSystem::draw(engine::Engine& engine) {
  if (!attached_) return;
  camerasDrawn_ = scene_->draw(engine, width_, height_);
  sceneDrawCalls_ = scene_->drawCalls();
  ui_->resetDrawCalls();
  ui_->draw(engine, width_, height_, engine.time().frameCount);
}

void RenderSystem::endFrame(engine::Engine& engine) {
  if (!attached_) return;
  std::uint64_t frame = engine.time().frameCount;
  ui_->drawLabels(Gui::labels(engine, frame), width_, height_, frame);
  // Read here, not in draw(), so the count takes in the labels.
  uiDrawCalls_ = ui_->drawCalls();
}

}  // namespace render
