// A simple person: torso, head with hair and a face's nose, and separate arms and legs
// that a walk swings about the shoulder and the hip. Figure space: y up from the feet,
// z the way the figure faces; each limb's mesh hangs down from its own pivot.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

inline constexpr float kHipHeight = 0.9f;        // m, the legs' pivot
inline constexpr float kShoulderHeight = 1.42f;  // m, the arms' pivot
inline constexpr float kHipHalf = 0.1f;          // m, middle to a leg
inline constexpr float kShoulderHalf = 0.29f;    // m, middle to an arm

struct FigureLook {
  engine::Color shirt{0.2f, 0.45f, 0.8f, 1};
  engine::Color trousers{0.2f, 0.22f, 0.3f, 1};
  engine::Color skin{0.86f, 0.68f, 0.54f, 1};
  engine::Color hair{0.22f, 0.15f, 0.1f, 1};
};

render::SharedMesh figureBodyMesh(const FigureLook& look);  // torso and head, from the hips up
render::SharedMesh figureLegMesh(const FigureLook& look);   // from the hip down to the shoe
render::SharedMesh figureArmMesh(const FigureLook& look);   // from the shoulder down to the hand

}  // namespace models
