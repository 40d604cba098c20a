#include "game-state/screen_actions.h"

#include "game-state/screen_notice.h"
#include "game-state/sound_manager.h"
#include "platform/engine/desktop_link.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace gamestate {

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

bool openLink(engine::Engine& engine, const std::string& url) {
  // A desktop has no store app: the store's web page instead. A placeholder address leads
  // nowhere, and a link the desktop refuses is no less a failure: both are said on screen.
  const std::string link = engine::desktopLink(url);
  if (!engine::isPlaceholderLink(link) && engine.services().openUrl(link)) return true;
  gamestate::ScreenNotice::show(engine, kLinkFailed);
  return false;
}

}  // namespace gamestate
