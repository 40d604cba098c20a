// Code-built meshes: triangle lists with a normal and a colour per vertex, made of closed
// pieces (boxes, extruded profiles, turned profiles, blobs), each piece tagged with the
// kind of surface it is so that a material can be picked for it. Built once and shared by
// every object that shows the same model.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/surface.h"

namespace render {


struct ModelVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Color color;
};

// A run of triangles that closes on itself (a solid piece).
struct ModelPiece {
  std::uint32_t first = 0;  // first vertex
  std::uint32_t count = 0;  // vertices, a multiple of 3
  Surface surface = Surface::Paint;
};

struct ModelMesh;
using SharedMesh = std::shared_ptr<const ModelMesh>;

struct ModelMesh {
  std::vector<ModelVertex> vertices;  // triangles, counter-clockwise seen from outside
  std::vector<ModelPiece> pieces;
  engine::Vec3 boundsMin{}, boundsMax{};
  // A cheaper look of the same thing, drawn instead of this one by objects further than
  // farDistance m from the camera (few pixels would show this one's small parts).
  SharedMesh far;
  float farDistance = 0;
};

// Builds a mesh piece by piece in a movable frame. Triangles with no area are dropped, so
// a piece stays closed when some of its corners meet (a ridge, a point).
class MeshBuilder {
 public:
  // The frame that places what follows: `at` and `rotation` inside the present frame.
  void push(engine::Vec3 at, engine::Quat rotation = engine::Quat::identity());
  void pop();

  void box(engine::Vec3 center, engine::Vec3 size, engine::Color c, Surface s = Surface::Paint);
  // Eight corners: bottom four then top four, each four counter-clockwise seen from above
  // (-x-z, +x-z, +x+z, -x+z in a plain box). Corners may meet (wedges, roofs).
  void hull(const engine::Vec3 (&corners)[8], engine::Color c, Surface s = Surface::Paint);
  // A box whose top face is `top` wide and deep, centred over the bottom (tapers, roofs).
  void taper(engine::Vec3 bottomCenter, engine::Vec2 bottom, engine::Vec2 top, float height, engine::Color c,
             Surface s = Surface::Paint);
  // A side profile in the (z, y) plane, any simple polygon, drawn across x from x0 to x1.
  void extrude(std::span<const engine::Vec2> profileZY, float x0, float x1, engine::Color c,
               Surface s = Surface::Paint);
  // A profile of (radius, height) points from one end to the other turned about the axis
  // from `base` along `axis`; open ends are capped. Flat along the profile, smooth round.
  void lathe(std::span<const engine::Vec2> profile, engine::Vec3 base, engine::Vec3 axis, int segments,
             engine::Color c, Surface s = Surface::Paint);
  void cylinder(engine::Vec3 a, engine::Vec3 b, float radius, int segments, engine::Color c,
                Surface s = Surface::Paint);
  // An ellipsoid with smooth normals.
  void blob(engine::Vec3 center, engine::Vec3 radii, int rings, int segments, engine::Color c,
            Surface s = Surface::Paint);

  bool empty() const { return mesh_.vertices.empty(); }
  ModelMesh build() const;
  SharedMesh share() const { return std::make_shared<const ModelMesh>(build()); }

 private:
  struct Frame {
    engine::Vec3 at;
    engine::Quat rotation;
  };
  engine::Vec3 place(engine::Vec3 p) const;
  engine::Vec3 turn(engine::Vec3 n) const;
  void begin(Surface s);
  void end();
  void tri(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Color col);
  void smoothTri(const ModelVertex& a, const ModelVertex& b, const ModelVertex& c);

  ModelMesh mesh_;
  std::vector<Frame> frames_;
};

// Checks a mesh for what would show as holes or dark faces: every piece closed (each edge
// met once each way), faces wound outwards (positive volume, normals on the face's side),
// no triangle without area. Empty when all is well, otherwise one line per fault.
std::vector<std::string> meshFaults(const ModelMesh& mesh);

}  // namespace render
