#include "level/city_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game-state/run_mode.h"
#include "level/city_dressing.h"
#include "level/flare_flicker.h"
#include "level/slot_lamp.h"
#include "models/city_models.h"
#include "models/station_models.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/packages/car-controller/camera_keep_out.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace level {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using render::PrimitiveShape;
using render::Surface;

namespace {

// ---- Palette ----------------------------------------------------------------------------

constexpr Color kAsphalt{0.24f, 0.25f, 0.27f, 1};
constexpr Color kLine{0.93f, 0.86f, 0.45f, 1};
constexpr Color kZebra{0.9f, 0.9f, 0.88f, 1};
constexpr Color kPavement{0.66f, 0.65f, 0.61f, 1};
constexpr Color kGrass{0.4f, 0.6f, 0.32f, 1};
constexpr Color kWater{0.2f, 0.45f, 0.7f, 0.85f};
constexpr Color kConcrete{0.72f, 0.71f, 0.68f, 1};
constexpr Color kSteel{0.78f, 0.8f, 0.82f, 1};
constexpr Color kDarkSteel{0.38f, 0.4f, 0.44f, 1};
constexpr Color kBrand{0.86f, 0.16f, 0.12f, 1};
constexpr Color kPole{0.2f, 0.2f, 0.22f, 1};

Vec3 ground(Vec2 p, float y = 0) { return {p.x, y, p.y}; }

GameObject* placed(GameObject& parent, std::string name, Vec3 at, float heading = 0) {
  GameObject* o = parent.addChild(std::move(name));
  o->transform().setLocalPosition(at);
  o->transform().setLocalRotation(headingRotation(heading));
  return o;
}

// A shape on a child object of its own (flat scenery).
void shape(GameObject& parent, const char* name, PrimitiveShape s, Vec3 at, Vec3 size, Color c,
           bool shadows = true, Vec3 euler = {}, Surface surface = Surface::Plain) {
  render::addPrimitive(parent, {name, s, at, size, euler, c, shadows, false, surface});
}
void flat(GameObject& parent, const char* name, Vec3 at, Vec3 size, Color c, Surface surface) {
  shape(parent, name, PrimitiveShape::Box, at, size, c, false, {}, surface);
}

// A solid box: collider on `o`, shape as its child, both centred at `at` (local).
void solid(GameObject& o, const char* name, Vec3 at, Vec3 size, Color c, Surface surface = Surface::Plain) {
  auto* col = o.addComponent<physics::BoxCollider>();
  col->center = at;
  col->size = size;
  shape(o, name, PrimitiveShape::Box, at, size, c, true, {}, surface);
}

// Scenery the truck never touches up there but the following camera must not fly through
// or look through: a box in `o`'s space.
void keepCameraOut(GameObject& o, Vec3 at, Vec3 size, bool blocksView = true) {
  auto* k = o.addComponent<carcontroller::CameraKeepOut>();
  k->center = at;
  k->size = size;
  k->blocksView = blocksView;
}

// ---- Ground, roads and crossings --------------------------------------------------------

void buildGround(GameObject& city, const CityContent& c) {
  float s = c.groundHalfSize * 2;
  GameObject* g = city.addChild("Ground");
  solid(*g, "Grass", {0, -0.5f, 0}, {s, 1, s}, c.groundColour, Surface::Grass);
  // Paved blocks between the roads, grass in the park in the middle.
  GameObject* blocks = city.addChild("Blocks");
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      flat(*blocks, "Block", {i * 100.0f, 0.01f, j * 100.0f}, {88, 0.02f, 88}, i == 0 && j == 0 ? kGrass : kPavement,
           i == 0 && j == 0 ? Surface::Grass : Surface::Pavement);
}

// The edge of the slab: a concrete barrier along all four sides that a truck cannot
// climb, and as a safety a wide trigger under the ground ("offroad") that fails the level
// as the water does should anything still fall.
constexpr float kBarrierHeight = 1.6f;  // m: above a truck's wheel, below its mirrors
constexpr float kBarrierThickness = 0.8f;  // m
constexpr float kFallVolumeTop = -4;     // m below the ground
constexpr float kFallVolumeDepth = 40;   // m
constexpr Color kBarrier{0.72f, 0.7f, 0.66f, 1};
constexpr Color kBarrierStripe{0.85f, 0.2f, 0.14f, 1};

void buildEdge(GameObject& city, const CityContent& c) {
  GameObject* edge = city.addChild("Edge");
  const float h = c.groundHalfSize;
  const float along = h * 2;
  const float inset = h - kBarrierThickness / 2;
  struct Side {
    const char* name;
    Vec3 at;
    float heading;
  };
  for (Side s : {Side{"North Barrier", {0, 0, inset}, 0}, Side{"South Barrier", {0, 0, -inset}, 0},
                 Side{"East Barrier", {inset, 0, 0}, 90}, Side{"West Barrier", {-inset, 0, 0}, 90}}) {
    GameObject* wall = placed(*edge, s.name, s.at, s.heading);
    solid(*wall, "Concrete", {0, kBarrierHeight / 2, 0}, {along, kBarrierHeight, kBarrierThickness}, kBarrier,
          Surface::Concrete);
    shape(*wall, "Stripe", PrimitiveShape::Box, {0, kBarrierHeight - 0.15f, 0},
          {along, 0.18f, kBarrierThickness + 0.04f}, kBarrierStripe, false);
  }
  GameObject* fall = placed(*edge, "Fall Volume", {0, kFallVolumeTop - kFallVolumeDepth / 2, 0});
  fall->setTag("offroad");
  auto* t = fall->addComponent<physics::BoxCollider>();
  t->isTrigger = true;
  t->size = {along * 3, kFallVolumeDepth, along * 3};
}

// Lamp looks chosen to stay apart without colour: red a wide bar at the top, yellow a
// diamond in the middle, green a disc at the bottom; and colours that stay apart under the
// common colour-vision deficiencies (a warm red, an amber, a blue-green).
struct LampLook {
  const char* name;
  PrimitiveShape shape;
  Vec3 size;
  Vec3 euler;
  Color colour;
};
constexpr LampLook kLamps[3] = {
    {"Red", PrimitiveShape::Box, {0.48f, 0.17f, 0.06f}, {}, {1, 0.32f, 0.16f, 1}},
    {"Yellow", PrimitiveShape::Box, {0.28f, 0.28f, 0.06f}, {0, 0, 45}, {1, 0.72f, 0.05f, 1}},
    {"Green", PrimitiveShape::Cylinder, {0.38f, 0.06f, 0.38f}, {90, 0, 0}, {0.1f, 0.85f, 0.9f, 1}},
};
constexpr Color kSocket{0.07f, 0.07f, 0.08f, 1};
constexpr float kLampTop = 5.15f, kLampStep = 0.55f;  // m: lamp heights on the housing

// A lamp's look on `lamp`, `at` in its space: the lamp and a soft halo so a lit lamp reads
// from down the road.
void addLampLook(GameObject& lamp, const LampLook& look, Vec3 at) {
  render::addPrimitive(lamp, {"Lamp", look.shape, at, look.size, look.euler, look.colour, false, true});
  render::addPrimitive(lamp, {"Glow", PrimitiveShape::Sphere, at + Vec3{0, 0, -0.02f}, {0.5f, 0.5f, 0.04f}, {},
                              {look.colour.r, look.colour.g, look.colour.b, 0.5f}, false, true});
}

// A head's pole, housing and dark sockets on `o`, `at` in its space, facing -z.
void addHousing(GameObject& o, Vec3 at) {
  shape(o, "Pole", PrimitiveShape::Box, at + Vec3{0, 2.2f, 0}, {0.25f, 4.4f, 0.25f}, kPole);
  shape(o, "Housing", PrimitiveShape::Box, at + Vec3{0, 4.6f, 0}, {0.6f, 1.8f, 0.5f}, kPole);
  // The camera may look past the pole and housing, not end inside them.
  keepCameraOut(o, at + Vec3{0, 2.75f, 0}, {0.6f, 5.5f, 0.5f}, false);
  for (int l = 0; l < 3; ++l)
    shape(o, "Socket", PrimitiveShape::Cylinder, at + Vec3{0, kLampTop - l * kLampStep, -0.255f},
          {0.44f, 0.02f, 0.44f}, kSocket, false, {90, 0, 0});
}

// A signal head for the approach whose traffic travels along `heading`: children 0, 1, 2
// are its red, yellow and green lamps, then its pole with the housing and dark sockets,
// the stop-line trigger tagged "sigstop" across the approach's lane, tall enough for a
// truck's cab to look into, and the far-side head across the junction. From the stop line
// the near head stands above and beside the cab, out of the driver's view; the far one is
// ahead. Its lamps ride on the near head's lamp objects, so it shows whatever they show.
void buildSignalHead(GameObject& crossing, int index, float heading, float w, bool green) {
  engine::Quat turn = headingRotation(heading);
  float corner = w * 0.5f + 1.2f;
  const Vec3 farSide{0, 0, 2 * corner};  // in the head's space: over the junction, same side
  GameObject* head = crossing.addChild("Signal " + std::to_string(index + 1));
  head->transform().setLocalPosition(turn * Vec3{corner, 0, -corner});
  head->transform().setLocalRotation(turn);
  for (int l = 0; l < 3; ++l) {
    const LampLook& look = kLamps[l];
    GameObject* lamp = head->addChild(look.name);
    lamp->transform().setLocalPosition({0, kLampTop - l * kLampStep, -0.29f});
    addLampLook(*lamp, look, {});
    addLampLook(*lamp->addChild("Far Side"), look, farSide);
    lamp->setActive(green ? l == 2 : l == 0);
  }
  addHousing(*head, {});
  GameObject* stop = head->addChild("Stop Line");
  stop->setTag("sigstop");
  stop->transform().setLocalPosition({-w * 0.25f - 1.2f, 1, -2.4f});
  auto* line = stop->addComponent<physics::BoxCollider>();
  line->isTrigger = true;
  line->center = {0, 2, 0};  // from the road up to 6 m
  line->size = {w * 0.5f, 6, 0.6f};
  render::addPrimitive(*stop, {"Paint", PrimitiveShape::Box, {0, -0.94f, 0}, {w * 0.5f, 0.01f, 0.6f}, {}, kZebra, false});
  addHousing(*head->addChild("Far Side"), farSide);
}

// An intersection: with signals, its children 0 to 3 are the signal heads of the four
// approaches (south, west, north and east in turn, the order they get green); then its
// surface with the zebra crossings.
void buildIntersection(GameObject& parent, const CityIntersection& x, float w) {
  GameObject* o = placed(parent, x.name, ground(x.at));
  if (x.signals)
    for (int h = 0; h < 4; ++h) buildSignalHead(*o, h, h * 90.0f, w, h == 0);
  GameObject* surface = o->addChild("Surface");
  flat(*surface, "Junction", {0, 0.062f, 0}, {w, 0.01f, w}, kAsphalt, Surface::Asphalt);
  // Zebra crossings where signals stop the traffic (four stripes a side keeps them cheap).
  for (int side = 0; x.signals && side < 4; ++side) {
    bool acrossX = side < 2;
    float off = (side % 2 ? -1.0f : 1.0f) * (w * 0.5f + 1.6f);
    for (int k = 0; k < 4; ++k) {
      float along = (k - 1.5f) * w * 0.22f;
      Vec3 at = acrossX ? Vec3{along, 0.06f, off} : Vec3{off, 0.06f, along};
      Vec3 size = acrossX ? Vec3{1.2f, 0.01f, 2.6f} : Vec3{2.6f, 0.01f, 1.2f};
      shape(*surface, "Zebra", PrimitiveShape::Box, at, size, kZebra, false);
    }
  }
}

void buildRoads(GameObject& city, const CityContent& c) {
  GameObject* roads = city.addChild("Roads");
  for (const auto& r : c.roads) {
    CityArea a = c.roadArea(r);
    Vec2 mid{(a.min.x + a.max.x) * 0.5f, (a.min.y + a.max.y) * 0.5f};
    Vec2 span{a.max.x - a.min.x, a.max.y - a.min.y};
    GameObject* o = placed(*roads, r.name, ground(mid));
    flat(*o, "Asphalt", {0, 0.03f, 0}, {span.x, 0.04f, span.y}, kAsphalt, Surface::Road);
    Vec3 line = r.alongX() ? Vec3{span.x, 0.01f, 0.25f} : Vec3{0.25f, 0.01f, span.y};
    shape(*o, "Centre Line", PrimitiveShape::Box, {0, 0.055f, 0}, line, kLine, false);
  }
  GameObject* crossings = city.addChild("Intersections");
  for (const auto& x : c.intersections) buildIntersection(*crossings, x, c.roadWidth);
}

// ---- Water, refinery, pumps -------------------------------------------------------------

void buildWater(GameObject& city, const CityContent& c) {
  GameObject* all = city.addChild("Water");
  for (const auto& w : c.water) {
    Vec2 mid{(w.min.x + w.max.x) * 0.5f, (w.min.y + w.max.y) * 0.5f};
    Vec2 span{w.max.x - w.min.x, w.max.y - w.min.y};
    GameObject* o = placed(*all, w.name, ground(mid));
    o->setTag("water");
    auto* t = o->addComponent<physics::BoxCollider>();
    t->isTrigger = true;
    t->center = {0, 1.5f, 0};
    t->size = {span.x, 3, span.y};
    flat(*o, "Bank", {0, 0.04f, 0}, {span.x + 3, 0.06f, span.y + 3}, {0.76f, 0.7f, 0.52f, 1}, Surface::Concrete);
    flat(*o, "Surface", {0, 0.09f, 0}, {span.x, 0.04f, span.y}, kWater, Surface::Water);
  }
}

void buildRefinery(GameObject& city, const CityContent& c) {
  const CityArea& s = c.refinery.site;
  Vec2 mid{(s.min.x + s.max.x) * 0.5f, (s.min.y + s.max.y) * 0.5f};
  GameObject* r = placed(city, s.name, ground(mid));
  Vec2 span{s.max.x - s.min.x, s.max.y - s.min.y};
  flat(*r, "Yard", {0, 0.03f, 0}, {span.x, 0.03f, span.y}, kConcrete, Surface::Concrete);
  // Storage tanks in a row at the back, a distillation column and a flare stack.
  const render::SharedMesh tankModel = models::storageTankMesh(7.5f, 10, kBrand);
  for (int i = 0; i < 4; ++i) {
    GameObject* tank = placed(*r, "Tank " + std::to_string(i + 1), {-30.0f + i * 20, 0, 26});
    auto* col = tank->addComponent<physics::BoxCollider>();
    col->center = {0, 5, 0};
    col->size = {14, 10, 14};
    render::addModel(*tank, "Shell", tankModel);
  }
  GameObject* column = placed(*r, "Column", {25, 0, 2});
  solid(*column, "Base", {0, 1, 0}, {8, 2, 8}, kDarkSteel);
  shape(*column, "Tower", PrimitiveShape::Cylinder, {0, 12, 0}, {3.2f, 22, 3.2f}, kSteel);
  shape(*column, "Tower Ring", PrimitiveShape::Cylinder, {0, 16, 0}, {3.8f, 0.5f, 3.8f}, kDarkSteel);
  keepCameraOut(*column, {0, 12.5f, 0}, {3.8f, 21, 3.8f});  // above the solid base
  GameObject* flare = placed(*r, "Flare Stack", {-32, 0, 2});
  solid(*flare, "Foot", {0, 0.5f, 0}, {3, 1, 3}, kDarkSteel);
  shape(*flare, "Stack", PrimitiveShape::Cylinder, {0, 15, 0}, {1.2f, 30, 1.2f}, {0.8f, 0.3f, 0.2f, 1});
  render::addPrimitive(*flare, {"Flame", PrimitiveShape::Sphere, {0, 31, 0}, {2.2f, 3, 2.2f}, {}, {1, 0.6f, 0.15f, 1}, false, true})
      ->gameObject()
      .addComponent<FlareFlicker>();
  keepCameraOut(*flare, {0, 16.25f, 0}, {2.2f, 30.5f, 2.2f});
  // A pipe rack between the column and the tanks.
  shape(*r, "Pipe Rack", PrimitiveShape::Box, {0, 4, 12}, {60, 0.6f, 2}, kDarkSteel);
  for (int k = 0; k < 3; ++k)
    shape(*r, "Pipe", PrimitiveShape::Cylinder, {0, 4.6f + k * 0.5f, 12}, {0.45f, 60, 0.45f}, kSteel, true, {0, 0, 90});
  keepCameraOut(*r, {0, 4.8f, 12}, {60, 2.2f, 2});  // the rack and its pipes
  // The loading gantry over the bay.
  Vec3 bay = ground(c.refinery.bay.at) - ground(mid);
  GameObject* gantry = placed(*r, "Loading Gantry", bay, c.refinery.bay.heading);
  for (float side : {-3.4f, 3.4f})
    shape(*gantry, "Post", PrimitiveShape::Box, {side, 3.2f, 0}, {0.4f, 6.4f, 0.4f}, kBrand);
  shape(*gantry, "Beam", PrimitiveShape::Box, {0, 6.5f, 0}, {7.4f, 0.5f, 1.2f}, kBrand);
  shape(*gantry, "Arm", PrimitiveShape::Cylinder, {0, 5.6f, 0}, {0.35f, 1.6f, 0.35f}, kDarkSteel);
  for (float side : {-3.4f, 3.4f}) keepCameraOut(*gantry, {side, 3.2f, 0}, {0.4f, 6.4f, 0.4f});
  keepCameraOut(*gantry, {0, 6.1f, 0}, {7.4f, 1.3f, 1.2f});  // beam and arm
}

void buildPump(GameObject& pumps, const CityPump& p) {
  GameObject* o = placed(pumps, p.name, ground(p.bay.at), p.bay.heading);
  flat(*o, "Forecourt", {6, 0.035f, 0}, {16, 0.03f, 24}, kConcrete, Surface::Concrete);
  const render::SharedMesh dispenser = models::dispenserMesh(kBrand);
  GameObject* island = o->addChild("Island");
  solid(*island, "Kerb", {5, 0.15f, 0}, {2, 0.3f, 12}, {0.85f, 0.85f, 0.82f, 1}, Surface::Kerb);
  for (float z : {-3.0f, 3.0f})
    render::addModel(*island, "Dispenser", dispenser, {5, 0.3f, z});
  for (float z : {-5.5f, 5.5f}) {
    shape(*o, "Pillar", PrimitiveShape::Box, {5, 2.8f, z}, {0.5f, 5.2f, 0.5f}, kSteel);
    keepCameraOut(*o, {5, 2.8f, z}, {0.5f, 5.2f, 0.5f});
  }
  shape(*o, "Canopy", PrimitiveShape::Box, {3, 5.6f, 0}, {12, 0.6f, 18}, {0.96f, 0.96f, 0.95f, 1});
  shape(*o, "Canopy Trim", PrimitiveShape::Box, {3, 5.15f, 0}, {12.1f, 0.3f, 18.1f}, kBrand);
  keepCameraOut(*o, {3, 5.45f, 0}, {12.1f, 0.9f, 18.1f});
  GameObject* shop = o->addChild("Shop");
  solid(*shop, "Walls", {15, 2, 0}, {8, 4, 12}, {0.95f, 0.92f, 0.85f, 1});
  shape(*shop, "Window", PrimitiveShape::Box, {10.98f, 2, 0}, {0.05f, 1.4f, 8}, {0.45f, 0.65f, 0.8f, 1});
  shape(*shop, "Roof", PrimitiveShape::Box, {15, 4.15f, 0}, {8.6f, 0.3f, 12.6f}, kBrand);
  shape(*o, "Sign Pole", PrimitiveShape::Box, {9, 3.5f, 11}, {0.3f, 7, 0.3f}, kPole);
  shape(*o, "Sign", PrimitiveShape::Box, {9, 7.5f, 11}, {2.6f, 2.2f, 0.4f}, kBrand);
  keepCameraOut(*o, {9, 4.3f, 11}, {2.6f, 8.6f, 0.4f});  // pole and sign
}

// ---- Buildings, trees, obstacles --------------------------------------------------------

void buildBuildings(GameObject& city, const CityContent& c, bool snow) {
  GameObject* all = city.addChild("Buildings");
  int n = 0;
  for (const auto& b : c.buildings) {
    GameObject* o = placed(*all, "Building " + std::to_string(++n), ground(b.at));
    auto* col = o->addComponent<physics::BoxCollider>();
    col->center = {0, b.size.y * 0.5f, 0};
    col->size = b.size;
    models::BuildingLook look;
    look.size = b.size;
    look.colour = b.colour;
    look.style = models::buildingStyleFor(b.size, n);
    look.variant = n;
    look.snow = snow;
    render::addModel(*o, "Walls", models::buildingMesh(look));
  }
}

constexpr float kCrownCore = 0.8f;  // share of a crown's width its keep-out box takes
void buildTrees(GameObject& city, const CityContent& c, bool snow) {
  GameObject* all = city.addChild("Trees");
  std::map<int, models::TreeParts> kinds;  // the city's trees share a dozen models
  int n = 0;
  for (Vec2 t : c.trees) {
    GameObject* o = placed(*all, "Tree " + std::to_string(++n), ground(t));
    // A little variety without randomness: three kinds, four heights.
    const auto kind = static_cast<models::TreeKind>(n % models::kTreeKinds);
    const float height = 7.5f + static_cast<float>(n % 4);
    const int key = static_cast<int>(kind) * 4 + n % 4;
    auto found = kinds.find(key);
    if (found == kinds.end()) found = kinds.emplace(key, models::treeParts(kind, height, snow)).first;
    const models::TreeParts& parts = found->second;
    auto* col = o->addComponent<physics::BoxCollider>();
    col->center = {0, 1.25f, 0};
    col->size = {0.6f, 2.5f, 0.6f};
    render::addModel(*o, "Trunk", parts.trunk);
    render::addModel(*o, "Crown", parts.crown, parts.crownCentre);
    // The box inside the crown's outline: the camera may look past the leaves and brush
    // them, not end among them.
    keepCameraOut(*o, parts.crownCentre, parts.crownSize * kCrownCore, false);
  }
}

void buildObstacle(GameObject& parent, const CityObstacle& ob) {
  GameObject* o = placed(parent, ob.name, ground(ob.pose.at), ob.pose.heading);
  o->setTag("over");
  auto* col = o->addComponent<physics::BoxCollider>();
  col->center = {0, ob.size.y * 0.5f, 0};
  col->size = ob.size;
  switch (ob.kind) {
    case ObstacleKind::Barrier:
      for (int k = 0; k < 3; ++k) {
        Color c = k % 2 ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.95f, 0.35f, 0.08f, 1};
        shape(*o, "Stripe", PrimitiveShape::Box, {0, ob.size.y * (k + 0.5f) / 3, 0},
              {ob.size.x, ob.size.y / 3, ob.size.z}, c);
      }
      break;
    case ObstacleKind::Crate:
      shape(*o, "Crate", PrimitiveShape::Box, {0, ob.size.y * 0.5f, 0}, ob.size, {0.66f, 0.48f, 0.26f, 1});
      break;
    case ObstacleKind::Cone:
      shape(*o, "Cone", PrimitiveShape::Cylinder, {0, ob.size.y * 0.5f, 0}, ob.size, {1, 0.45f, 0.05f, 1});
      shape(*o, "Band", PrimitiveShape::Cylinder, {0, ob.size.y * 0.6f, 0},
            {ob.size.x * 1.05f, ob.size.y * 0.15f, ob.size.z * 1.05f}, {1, 1, 1, 1});
      break;
  }
}

// A kerb with steel posts and two rails: solid up to the top rail, so a truck that runs
// off a road's end stops against it instead of rolling on into the water.
constexpr float kRailingHeight = 1.1f;   // m, the top rail
constexpr float kRailingDepth = 0.4f;    // m, the kerb's width
constexpr float kPostSpacing = 2;        // m
constexpr Color kRail{0.85f, 0.86f, 0.88f, 1};

void buildRailing(GameObject& parent, const CityRailing& r) {
  const Vec2 mid{(r.from.x + r.to.x) * 0.5f, (r.from.y + r.to.y) * 0.5f};
  const float length = std::fabs(r.to.x - r.from.x) + std::fabs(r.to.y - r.from.y);
  GameObject* o = placed(parent, r.name, ground(mid), r.alongX() ? 90 : 0);
  auto* col = o->addComponent<physics::BoxCollider>();
  col->center = {0, kRailingHeight * 0.5f, 0};
  col->size = {kRailingDepth, kRailingHeight, length};
  shape(*o, "Kerb", PrimitiveShape::Box, {0, 0.15f, 0}, {kRailingDepth, 0.3f, length}, kConcrete);
  for (float y : {0.65f, kRailingHeight - 0.06f})
    shape(*o, "Rail", PrimitiveShape::Box, {0, y, 0}, {0.12f, 0.14f, length}, kRail);
  const int posts = std::max(1, static_cast<int>(length / kPostSpacing));
  for (int i = 0; i <= posts; ++i)
    shape(*o, "Railing Post", PrimitiveShape::Box,
          {0, kRailingHeight * 0.5f, -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts)},
          {0.1f, kRailingHeight, 0.1f}, kDarkSteel);
}

}  // namespace

engine::Quat headingRotation(float heading) { return engine::Quat::euler(0, heading, 0); }

GameObject* buildCity(engine::Scene& scene, const CityContent& c) {
  GameObject* city = scene.createObject("City");
  buildGround(*city, c);
  buildEdge(*city, c);
  buildRoads(*city, c);
  buildWater(*city, c);
  buildRefinery(*city, c);
  GameObject* pumps = city->addChild("Petrol Pumps");
  for (const auto& p : c.pumps) buildPump(*pumps, p);
  // Free mode's look: snow on the ground, the roofs and the trees.
  const bool snow = gamestate::freeMode;
  buildBuildings(*city, c, snow);
  buildTrees(*city, c, snow);
  dressStreets(*city, c, snow);
  GameObject* obstacles = city->addChild("Obstacles");
  for (const auto& o : c.obstacles) buildObstacle(*obstacles, o);
  GameObject* railings = city->addChild("Railings");
  for (const auto& r : c.railings) buildRailing(*railings, r);
  // The city never moves: merged into a few draw calls. A piece that later moves or hides
  // (a signal's lamps) leaves its batch on its own.
  render::markStatic(*city);
  return city;
}

namespace {
// The level's "pumpparking" trigger on its target bay, with the beacon that marks it.
void addTarget(GameObject& lv, CityPose bay, bool refinery) {
  GameObject* target = placed(lv, "target", ground(bay.at), bay.heading);
  target->setTag("pumpparking");
  auto* t = target->addComponent<physics::BoxCollider>();
  t->isTrigger = true;
  t->center = {0, CitySizes::bayTrigger.y * 0.5f, 0};
  t->size = CitySizes::bayTrigger;
  // Where the filling hose hangs from: the loading gantry's arm over the bay, or the
  // pump island beside it.
  target->addChild("Hose Point")->transform().setLocalPosition(refinery ? Vec3{0, 4.8f, 0} : Vec3{4.3f, 1.6f, 0});
  // A glowing column and a floating arrow mark the bay from afar and on the map.
  render::addPrimitive(*target, {"Beacon", PrimitiveShape::Cylinder, {0, 3, 0}, {6, 6, 6}, {},
                                 {0.2f, 0.95f, 0.4f, 0.3f}, false, true});
  render::addPrimitive(*target, {"Arrow", PrimitiveShape::Box, {0, 9, 0}, {1.2f, 2.5f, 1.2f}, {0, 0, 45},
                                 {0.2f, 1, 0.4f, 1}, false, true});
}
}  // namespace

void addFillBays(GameObject& parent, const BayFootprint& footprint) {
  for (const auto& lv : parent.children()) {
    GameObject* target = lv->findChild("target");
    if (!target) continue;
    GameObject* bay = lv->addChild("Bay");
    bay->transform().setLocalPosition(target->transform().localPosition());
    bay->transform().setLocalRotation(target->transform().localRotation());
    addBayOutline(*bay, footprint);
    auto* lamps = bay->addComponent<FillBayLamps>();
    lamps->trigger = target;
    for (int corner = 0; corner < 4; ++corner)
      lamps->marks.push_back(addCornerMark(*bay, BayLayout::boxCorner(footprint, corner), corner));
  }
}

void buildLevelObjects(GameObject& parent, const CityContent& c, const std::function<bool(int)>& hasTarget) {
  for (const auto& l : c.levels) {
    GameObject* lv = parent.addChild("Level " + std::to_string(l.number));
    placed(*lv, "startpos", ground(l.start.at, CitySizes::startHeight), l.start.heading);
    placed(*lv, "truckpos", ground(l.truckpos.at, CitySizes::startHeight), l.truckpos.heading);
    if (!hasTarget || hasTarget(l.number)) addTarget(*lv, c.targetBay(l), l.atRefinery());
    for (const auto& o : l.obstacles) buildObstacle(*lv, o);
    lv->setActive(false);
  }
}

}  // namespace level
