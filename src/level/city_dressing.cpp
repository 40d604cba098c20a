#include "level/city_dressing.h"

#include <cmath>
#include <string>

#include "level/city_builder.h"
#include "level/city_content.h"
#include "models/city_models.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace level {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kLampSpacing = 30;     // m along a road
constexpr float kLampSetBack = 3.0f;   // m from the road's edge: back on the pavement, clear of a cut corner
constexpr float kCrossingClear = 16;   // m from a crossing's middle
constexpr float kPumpClear = 22;       // m from a pump's bay
constexpr float kParkHalf = 43;        // m, the park's fence from its middle
constexpr float kParkGate = 12;        // m, the opening in the middle of each side

bool clearOf(const CityContent& c, Vec2 p) {
  if (std::fabs(p.x) > c.groundHalfSize - 4 || std::fabs(p.y) > c.groundHalfSize - 4) return false;
  for (const auto& x : c.intersections)
    if ((x.at - p).length() < kCrossingClear) return false;
  for (const auto& pump : c.pumps)
    if ((pump.bay.at - p).length() < kPumpClear) return false;
  if (c.refinery.site.contains(p, 3)) return false;
  for (const auto& w : c.water)
    if (w.contains(p, 3)) return false;
  for (const auto& b : c.buildings)
    if (std::fabs(p.x - b.at.x) < b.size.x * 0.5f + 2 && std::fabs(p.y - b.at.y) < b.size.z * 0.5f + 2) return false;
  for (const auto& r : c.roads) {
    const CityArea a = c.roadArea(r);
    if (a.contains(p, 0.5f)) return false;  // never on another road
  }
  return true;
}

GameObject* put(GameObject& parent, const char* name, const render::SharedMesh& mesh, Vec2 at, float heading,
                bool glow = false) {
  GameObject* o = parent.addChild(name);
  o->transform().setLocalPosition({at.x, 0, at.y});
  o->transform().setLocalRotation(headingRotation(heading));
  auto* r = render::addModel(*o, "Model", mesh, {}, {}, !glow);
  r->unlit = glow;
  return o;
}

}  // namespace

void dressStreets(GameObject& city, const CityContent& c, bool snow) {
  GameObject* all = city.addChild("Street Furniture");
  const auto lamp = models::streetLampMesh(), glow = models::streetLampGlowMesh();
  const auto bench = models::benchMesh(), bin = models::binMesh();
  int placedLamps = 0;
  for (const auto& r : c.roads) {
    const CityArea a = c.roadArea(r);
    const bool alongX = r.alongX();
    const float from = alongX ? a.min.x : a.min.y, to = alongX ? a.max.x : a.max.y;
    const float middle = alongX ? (a.min.y + a.max.y) * 0.5f : (a.min.x + a.max.x) * 0.5f;
    const float half = (alongX ? a.max.y - a.min.y : a.max.x - a.min.x) * 0.5f;
    for (float d = from + kLampSpacing * 0.5f; d < to - 8; d += kLampSpacing) {
      for (float side : {-1.0f, 1.0f}) {
        const float across = middle + side * (half + kLampSetBack);
        const Vec2 at = alongX ? Vec2{d, across} : Vec2{across, d};
        if (!clearOf(c, at)) continue;
        // The arm (+x of the model) reaches out over the road.
        const float heading = alongX ? (side > 0 ? 90.0f : -90.0f) : (side > 0 ? 180.0f : 0.0f);
        GameObject* post = put(*all, "Street Lamp", lamp, at, heading);
        render::addModel(*post, "Lamp Glow", glow, {}, {}, false)->unlit = true;
        // Every third lamp has a bench facing the road and a bin beside it.
        if (++placedLamps % 3 != 0) continue;
        const float back = middle + side * (half + kLampSetBack + 1.2f);
        const Vec2 seat = alongX ? Vec2{d + 3, back} : Vec2{back, d + 3};
        const Vec2 can = alongX ? Vec2{d + 4.8f, back} : Vec2{back, d + 4.8f};
        const float facing = alongX ? (side > 0 ? 0.0f : 180.0f) : (side > 0 ? 90.0f : -90.0f);
        if (clearOf(c, seat)) put(*all, "Bench", bench, seat, facing);
        if (clearOf(c, can)) put(*all, "Bin", bin, can, 0);
      }
    }
  }
  // The park in the middle: a fence along each side with a gate in its middle.
  const float piece = kParkHalf - kParkGate * 0.5f;
  const auto fence = models::fenceMesh(piece);
  for (int side = 0; side < 4; ++side)
    for (float half : {-1.0f, 1.0f}) {
      const float along = half * (kParkGate * 0.5f + piece * 0.5f);
      const float edge = (side < 2 ? 1.0f : -1.0f) * kParkHalf;
      const bool x = side % 2 == 0;
      const Vec2 mid = x ? Vec2{along, edge} : Vec2{edge, along};
      const Vec2 run = x ? Vec2{piece * 0.5f, 0} : Vec2{0, piece * 0.5f};
      bool clear = true;
      for (Vec2 p : {mid, mid + run, mid - run})
        for (const auto& r : c.roads) clear = clear && !c.roadArea(r).contains(p, 1);
      if (clear) put(*all, "Park Fence", fence, mid, x ? 0.0f : 90.0f);
    }
  if (!snow) return;
  GameObject* cover = city.addChild("Snow");
  const float ground = c.groundHalfSize * 2;
  // Over the grass (under the pavements) and over each paved block (under the roads).
  render::addModel(*cover, "Snow Field", models::snowSlabMesh({ground, ground}, 0.012f), {}, {}, false);
  const auto block = models::snowSlabMesh({88, 88}, 0.006f);
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      render::addModel(*cover, "Snow Block", block, {i * 100.0f, 0.02f, j * 100.0f}, {}, false);
}

}  // namespace level
