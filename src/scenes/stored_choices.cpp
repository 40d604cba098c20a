/*
 * Creates one root object whose ShadowPreference component puts the stored shadow choice into
 * effect.
 */
#include "scenes/stored_choices.h"

#include "front-end/shadow_preference.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace scenes {

void addStoredChoices(engine::Scene& scene) {
  scene.createObject("Stored Choices")->addComponent<frontend::ShadowPreference>();
}

}  // namespace scenes
