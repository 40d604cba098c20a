// The oil works' and the pumps' own pieces: a storage tank with its domed roof, band,
// stair and railing, and a fuel dispenser with its screen, price panel and two nozzles
// holstered on hoses. Each stands on y = 0 around its origin.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

// A tank `radius` wide and `height` tall to the eaves, its band in `brand`.
render::SharedMesh storageTankMesh(float radius, float height, engine::Color brand);
// A dispenser 1 m wide (x), 0.8 m deep (z), 1.9 m tall, in `brand`.
render::SharedMesh dispenserMesh(engine::Color brand);

}  // namespace models
