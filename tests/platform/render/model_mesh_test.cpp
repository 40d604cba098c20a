// The mesh builder's pieces come out closed, wound outwards and without slivers, in any
// frame; and the checker that the model tests lean on names each kind of fault.
#include "platform/render/model_mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace render {
namespace {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// One fault per line, so an empty string means a clean mesh, and a failed comparison prints the
// whole list.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(MeshBuilder, EveryPieceIsClosedAndFacesOut) {
  const Color c = Color::white();
  const Vec2 notch[] = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // a U, not convex
  // Runs the opposite way round to the U above, so extrude has to turn its faces outwards
  // whichever way the outline is given.
  const Vec2 clockwise[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const Vec2 dome[] = {{0, 0}, {0.5f, 0.1f}, {1, 0.5f}, {1, 2}, {0, 2.4f}};  // poles at both ends
  const Vec2 ring[] = {{0.3f, -0.2f}, {0.5f, -0.2f}, {0.5f, 0.2f}, {0.3f, 0.2f}};  // open ends capped
  struct Case {
    const char* name;
    // A std::function because the builders capture the colour and the outlines by reference, which
    // a plain function pointer cannot hold.
    std::function<void(MeshBuilder&)> build;
  };
  const Case cases[] = {
      {"box", [&](MeshBuilder& b) { b.box({1, 2, 3}, {1, 0.5f, 2}, c); }},
      {"taper to a ridge", [&](MeshBuilder& b) { b.taper({0, 0, 0}, {4, 6}, {0, 6}, 2, c); }},
      {"taper to a point", [&](MeshBuilder& b) { b.taper({0, 0, 0}, {2, 2}, {0, 0}, 3, c); }},
      {"extruded U", [&](MeshBuilder& b) { b.extrude(notch, -1, 1, c); }},
      {"extruded clockwise square", [&](MeshBuilder& b) { b.extrude(clockwise, 0, 2, c); }},
      {"lathe with poles", [&](MeshBuilder& b) { b.lathe(dome, {0, 0, 0}, {0, 0, 1}, 12, c); }},
      {"lathe with caps", [&](MeshBuilder& b) { b.lathe(ring, {1, 1, 1}, {1, 0, 0}, 16, c); }},
      {"slanted cylinder", [&](MeshBuilder& b) { b.cylinder({0, 0, 0}, {1, 2, -1}, 0.3f, 10, c); }},
      {"blob", [&](MeshBuilder& b) { b.blob({0, 1, 0}, {2, 1, 0.5f}, 6, 10, c); }},
      {"turned frame", [&](MeshBuilder& b) {
         // The second frame is pushed inside the first, so both pieces go through two turns and
         // two offsets. Each push needs its own pop.
         b.push({5, 0, 0}, Quat::euler(30, 45, 10));
         b.push({0, 1, 0}, Quat::euler(0, 90, 0));
         b.box({0, 0, 0}, {1, 2, 3}, c);
         b.lathe(dome, {0, 0, 0}, {0, 1, 0}, 8, c);
         b.pop();
         b.pop();
       }},
  };
  for (const Case& k : cases) {
    MeshBuilder b;
    k.build(b);
    ModelMesh m = b.build();
    // An empty mesh could reach the fault check with nothing to find, so it is ruled out first.
    ASSERT_FALSE(m.vertices.empty()) << k.name;
    // Vertices are stored as plain triples, three per triangle, so a remainder would mean a
    // triangle cut short.
    EXPECT_EQ(m.vertices.size() % 3, 0u) << k.name;
    EXPECT_EQ(joined(meshFaults(m)), "") << k.name;
  }
}

TEST(MeshBuilder, FramesPlaceThePiecesAndBoundsHoldThem) {
  MeshBuilder b;
  b.push({10, 0, 0}, Quat::euler(0, 90, 0));
  b.box({0, 1, 2}, {2, 2, 2}, Color::white());
  b.pop();
  ModelMesh m = b.build();
  ASSERT_EQ(m.pieces.size(), 1u);
  // Turned a quarter about y, the box's offset along z lies along x in the parent.
  Vec3 mid = (m.boundsMin + m.boundsMax) * 0.5f;
  // The offset of 2 lands at x = 12 or x = 8 depending on which way the turn goes; the absolute
  // value accepts both.
  EXPECT_NEAR(std::fabs(mid.x - 10), 2, 1e-4f);
  EXPECT_NEAR(mid.y, 1, 1e-4f);
  EXPECT_NEAR(mid.z, 0, 1e-4f);
  // A turn about y leaves heights alone, so the box is still 2 high.
  EXPECT_NEAR(m.boundsMax.y - m.boundsMin.y, 2, 1e-4f);
}

// Each broken mesh starts as a sound box and gets one kind of damage by hand, straight in its
// vertex list.
TEST(MeshFaults, NamesHolesInsideOutPiecesAndSlivers) {
  auto base = [] {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1}, Color::white());
    return b.build();
  };
  ModelMesh hole = base();
  hole.vertices.resize(hole.vertices.size() - 3);
  // The piece's count shrinks along with the vertex list, so that the range it describes still
  // ends where the vertices do.
  hole.pieces[0].count -= 3;
  ModelMesh inside = base();
  for (std::size_t i = 0; i < inside.vertices.size(); i += 3) {
    // Swapping two corners reverses a triangle's winding. The normals are negated as well so that
    // they still agree with the reversed faces, which leaves the winding itself as the fault.
    std::swap(inside.vertices[i + 1], inside.vertices[i + 2]);
    for (int k = 0; k < 3; ++k) inside.vertices[i + k].normal = -inside.vertices[i + k].normal;
  }
  ModelMesh sliver = base();
  // Two corners are the same point, so the added triangle collapses to a line with no area.
  sliver.vertices.push_back(sliver.vertices[0]);
  sliver.vertices.push_back(sliver.vertices[0]);
  sliver.vertices.push_back(sliver.vertices[1]);
  sliver.pieces[0].count += 3;
  ModelMesh darkFace = base();
  // Vertex 4 is the middle corner of the second triangle (3, 4, 5); one bad normal in the whole
  // mesh must be enough.
  darkFace.vertices[4].normal = -darkFace.vertices[4].normal;

  struct Case {
    const char* name;
    const ModelMesh* mesh;
    const char* fault;
  };
  const Case cases[] = {{"a missing triangle", &hole, "edges not closed"},
                        {"wound inwards", &inside, "wound inwards"},
                        {"a triangle without area", &sliver, "triangles without area"},
                        {"a normal turned away", &darkFace, "normals off their faces"}};
  for (const Case& c : cases) {
    std::string faults = joined(meshFaults(*c.mesh));
    // Searches for the expected text rather than comparing everything, since one kind of damage
    // may raise further faults too.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.name << ": " << faults;
  }
  // The undamaged box has no faults, so those found above come from the edits.
  EXPECT_EQ(joined(meshFaults(base())), "");
}

}  // namespace
}  // namespace render
