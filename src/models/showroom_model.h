// The garage's small showroom: a tiled floor, walls with tall windows and light strips, a
// ceiling with lamp panels, and the turntable: a fixed plinth and the disc that turns with
// the truck on it. The disc's top stands kTurntableTop above the floor.
#pragma once

#include "platform/render/model_mesh.h"

namespace models {

inline constexpr float kTurntableTop = 0.32f;  // m
inline constexpr float kTurntableRadius = 6.2f;

render::SharedMesh showroomMesh();
render::SharedMesh turntablePlinthMesh();
render::SharedMesh turntableDiscMesh();
// The lamp panels and strips, drawn glowing.
render::SharedMesh showroomLampsMesh();

}  // namespace models
