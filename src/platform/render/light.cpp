/*
 * Gives the engine the light's fields by name and finds the main light by walking the components.
 */
#include "platform/render/light.h"

#include "platform/engine/engine.h"

namespace render {

void Light::describe(engine::Describer<Light>& d) {
  d.field("type", &Light::kind)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength);
}
HW_REGISTER(Light)

Light* Light::mainDirectional(engine::Engine& engine) {
  Light* found = nullptr;
  // The callback cannot end the walk, so once a light is found the remaining components return at
  // the first test.
  engine.forEachComponent([&](engine::Component* c) {
    if (found || !c->isActiveAndEnabled()) return;
    if (auto* l = dynamic_cast<Light*>(c); l && l->kind == LightType::Directional) found = l;
  });
  return found;
}

}  // namespace render
