#include "game-state/screen_actions.h"

#include "game-state/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace frontend {

void pressEffect(engine::GameObject* button) {
  if (button) button->transform().setLocalScale(engine::Vec3::one() * kPressedScale);
}

void releaseEffect(engine::GameObject* button) {
  if (button) button->transform().setLocalScale(engine::Vec3::one());
}

void setShown(engine::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

bool isShown(const engine::GameObject* object) { return object && object->activeSelf(); }

void clickSound(SoundManager* sound) {
  if (sound) sound->ButtonClickSound();
}

bool loadRelativeScene(engine::Engine& engine, int offset) {
  const engine::Scene* scene = engine.activeScene();
  if (!scene) return false;
  // The engine logs the missing scene; the screen simply stays.
  return engine.loadScene(scene->buildIndex() + offset);
}

void openLink(engine::Engine& engine, const std::string& url) { engine.services().openUrl(url); }

}  // namespace frontend
