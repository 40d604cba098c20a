// Small effect meshes: a burst of sparks and a puff of dust for collisions, and the filling
// gear (a nozzle, and a hose segment one metre long along +z that is stretched to length).
#pragma once

#include "platform/render/model_mesh.h"

namespace models {

render::SharedMesh sparksMesh();
render::SharedMesh dustMesh();
render::SharedMesh nozzleMesh();
render::SharedMesh hoseSegmentMesh();

}  // namespace models
