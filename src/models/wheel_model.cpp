#include "models/wheel_model.h"

#include <cmath>

#include "models/palette.h"

namespace models {

using engine::Vec2;
using engine::Vec3;
using render::Surface;

void addWheel(render::MeshBuilder& b, const WheelLook& w) {
  const float r = w.radius, h = w.width * 0.5f;
  const float rimR = r * 0.6f, shoulder = std::min(0.08f, h * 0.4f);
  const Vec3 axis{1, 0, 0};
  // The tread's profile from the -x face round the outside to the +x face.
  const Vec2 tyre[] = {{rimR, -h}, {r - shoulder, -h}, {r, -h + shoulder}, {r, h - shoulder}, {r - shoulder, h},
                       {rimR, h}};
  b.lathe(tyre, {}, axis, w.segments, kRubber, Surface::Rubber);
  // The rim stands a little proud of the tyre's walls, the hub further.
  const float rimFace = h + 0.012f;
  b.cylinder({-rimFace, 0, 0}, {rimFace, 0, 0}, rimR + 0.01f, w.segments, w.rim, Surface::Metal);
  b.cylinder({-rimFace - 0.04f, 0, 0}, {rimFace + 0.04f, 0, 0}, r * 0.22f, 10, shade(w.rim, 0.7f), Surface::Metal);
  if (w.plain) return;
  constexpr int kHoles = 5;
  for (int k = 0; k < kHoles; ++k) {
    float a = 2 * engine::kPi * static_cast<float>(k) / kHoles;
    Vec3 at{0, std::cos(a) * rimR * 0.62f, std::sin(a) * rimR * 0.62f};
    // Hand holes: dark discs on both faces.
    b.cylinder({-rimFace - 0.006f, at.y, at.z}, {rimFace + 0.006f, at.y, at.z}, rimR * 0.16f, 8, kDarkMetal,
               Surface::Metal);
    // Wheel nuts round the hub.
    float na = a + engine::kPi / kHoles;
    Vec3 nut{0, std::cos(na) * r * 0.3f, std::sin(na) * r * 0.3f};
    b.box({0, nut.y, nut.z}, {2 * (rimFace + 0.025f), 0.045f, 0.045f}, kChrome, Surface::Metal);
  }
}

render::SharedMesh wheelMesh(const WheelLook& look) {
  render::MeshBuilder b;
  addWheel(b, look);
  return b.share();
}

}  // namespace models
