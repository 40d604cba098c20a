// A light. The directional light shines along its object's forward axis; it casts the
// scene's shadow while the quality preset has shadows on.
#pragma once

#include "platform/engine/component.h"

namespace engine {
class Engine;
}  // namespace engine

namespace render {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public engine::Component {
  HW_COMPONENT(Light)
 public:
  LightType kind = LightType::Directional;  // listed as "type"
  engine::Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1;                     // multiplier of color
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.75f;            // 0: no darkening, 1: black shadow

  // The first directional light that is active and enabled, in creation order; null when
  // there is none.
  static Light* mainDirectional(engine::Engine& engine);
};

}  // namespace render
