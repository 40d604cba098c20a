/*
 * Exercises the batcher that merges static renderers into chunks and leaves the others loose, to
 * be drawn as instances. The tests place boxes through the fixture and call update, which sorts
 * the engine's renderers; those concerned with drawing then call cull, which fills a PassLists for
 * one view. A renderer knows its own chunk number, with -1 for none. Changes made to a renderer
 * are checked only after another update, so a new test should keep that order: place or change,
 * update, then cull or compare.
 */
#include "platform/render/scene_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer_registry.h"

namespace render {
namespace {

using engine::Vec3;

// A headless engine with a few boxes; the batcher needs no GL.
struct Batches : ::testing::Test {
  engine::Engine eng;
  SceneBatches batches;
  void SetUp() override {
    engine::Log::setEcho(false);
    eng.newEmptyScene();
  }
  // The default is a static unit box. Callers set mesh, colour or shadow casting on the returned
  // renderer before the first update, so that these are in place when it is merged.
  MeshRenderer* box(Vec3 at, bool isStatic = true, Vec3 size = {1, 1, 1}) {
    engine::GameObject* o = eng.createObject("Box");
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(size);
    auto* r = o->addComponent<MeshRenderer>();
    r->isStatic = isStatic;
    return r;
  }
  // A renderer outside any chunk has number -1, which would become a huge index when cast, so it
  // answers 0 members instead.
  std::size_t members(int chunk) const {
    return chunk < 0 ? 0 : batches.chunks()[static_cast<std::size_t>(chunk)].members.size();
  }
  // Has no guard for -1, so pass a real chunk. It also checks on each call that the stored count
  // matches the geometry.
  std::size_t indices(int chunk) const {
    const StaticChunk& c = batches.chunks()[static_cast<std::size_t>(chunk)];
    EXPECT_EQ(c.indexCount, c.geometry.indices.size());
    return c.indexCount;
  }
};

TEST_F(Batches, StaticRenderersMergeOnceAndMovingOnesStayLoose) {
  MeshRenderer* a = box({1, 0, 1});
  MeshRenderer* b = box({2, 0, 1});
  MeshRenderer* car = box({3, 0, 1}, false);
  batches.update(eng);
  // Asserted rather than expected, because the number is used as an index further down.
  ASSERT_GE(a->staticChunk(), 0);
  EXPECT_EQ(a->staticChunk(), b->staticChunk()) << "neighbours share one chunk";
  EXPECT_EQ(members(a->staticChunk()), 2u);
  // 2 boxes x 12 triangles x 3 indices = 72.
  EXPECT_EQ(indices(a->staticChunk()), 72u) << "two boxes of twelve triangles";
  EXPECT_EQ(car->staticChunk(), -1);
  EXPECT_EQ(batches.looseCount(), 1u);
  // A second frame with nothing changed rebuilds nothing.
  std::uint64_t version = batches.chunks()[static_cast<std::size_t>(a->staticChunk())].version;
  batches.update(eng);
  EXPECT_EQ(batches.chunks()[static_cast<std::size_t>(a->staticChunk())].version, version);
}

TEST_F(Batches, AMemberThatMovesHidesChangesOrGoesLeavesItsBatch) {
  struct Case {
    const char* what;
    // A plain function pointer is enough here, as the lambdas capture nothing and get the engine
    // and renderer passed in.
    void (*change)(engine::Engine&, MeshRenderer&);
    bool drawnOnItsOwn;  // after leaving: loose (moved, recoloured) or not drawn (hidden, gone)
  };
  const Case cases[] = {
      {"moved", [](engine::Engine&, MeshRenderer& r) { r.transform().setLocalPosition({1, 0, 5}); }, true},
      {"parent moved",
       [](engine::Engine& e, MeshRenderer& r) {
         // The parent moves after the box is attached, so the box's own local position stays as it
         // is and the move shows only in its world transform.
         engine::GameObject* p = e.createObject("Parent");
         r.gameObject().setParent(p);
         p->transform().setLocalPosition({0, 3, 0});
       },
       true},
      {"recoloured", [](engine::Engine&, MeshRenderer& r) { r.color = {1, 0, 0, 1}; }, true},
      {"hidden", [](engine::Engine&, MeshRenderer& r) { r.gameObject().setActive(false); }, false},
      {"disabled", [](engine::Engine&, MeshRenderer& r) { r.setEnabled(false); }, false},
      {"destroyed",
       [](engine::Engine& e, MeshRenderer& r) {
         e.destroy(&r.gameObject());
         e.step(0.02f);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng.newEmptyScene();
    // A new scene and a new batcher for each case keep earlier members and loose counts out of the
    // numbers below.
    batches = SceneBatches{};
    MeshRenderer* stays = box({1, 0, 1});
    MeshRenderer* goes = box({2, 0, 1});
    batches.update(eng);
    int chunk = stays->staticChunk();
    ASSERT_EQ(members(chunk), 2u);
    c.change(eng, *goes);
    batches.update(eng);
    EXPECT_EQ(members(chunk), 1u);
    EXPECT_EQ(indices(chunk), 36u) << "its triangles left with it";
    EXPECT_EQ(stays->staticChunk(), chunk);
    EXPECT_EQ(batches.looseCount(), c.drawnOnItsOwn ? 1u : 0u);
    // Also keeps the destroyed case away from goes, whose object no longer exists by then.
    if (c.drawnOnItsOwn) {
      EXPECT_TRUE(goes->leftItsBatch());
      EXPECT_EQ(goes->staticChunk(), -1);
      // And it is never merged again, even standing still.
      batches.update(eng);
      EXPECT_EQ(goes->staticChunk(), -1);
    }
  }
}

TEST_F(Batches, AHiddenMemberShownAgainIsDrawnOnItsOwn) {
  MeshRenderer* lamp = box({1, 0, 1});
  batches.update(eng);
  lamp->gameObject().setActive(false);
  // This update lets the batcher meet the lamp while it is hidden; showing it again must not put
  // it back into the chunk.
  batches.update(eng);
  lamp->gameObject().setActive(true);
  batches.update(eng);
  EXPECT_EQ(lamp->staticChunk(), -1);
  EXPECT_EQ(batches.looseCount(), 1u);
}

// A camera at the origin looking along +z, 60 degrees high, 16:9.
glm::mat4 viewAlongZ() {
  // No view matrix is needed, since the camera sits at the origin. Half the visible width is
  // tan(30°) x 16/9, about 1.03 times the distance: some 31 units at z = 30 and 41 at z = 40.
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f);
}

TEST_F(Batches, CullingKeepsWhatIsOnScreenAndDropsWhatIsNot) {
  // Chunks are ground cells: one ahead, one behind the camera, one far to the side.
  MeshRenderer* ahead = box({2, 0, 40});
  MeshRenderer* behind = box({2, 0, -40});
  // At z = 40 the view ends about 41 units to the side, so x = -200 is far outside.
  MeshRenderer* aside = box({-200, 0, 40});
  // Loose ones: in view, behind, and a long one centred off screen reaching into view.
  box({0, 0, 20}, false);
  box({0, 0, -20}, false);
  // Spans x from 10 to 110 while the view reaches about 31 at this depth. A test of its centre
  // alone would wrongly drop it.
  box({60, 0, 30}, false, {100, 1, 1});
  batches.update(eng);
  PassLists pass;
  batches.cull(viewAlongZ(), false, pass);
  // Chunks are kept or dropped whole, so this tells whether the renderer's chunk is in the pass,
  // not whether the box itself is on screen.
  auto seen = [&](const MeshRenderer* r) {
    return std::find(pass.chunks.begin(), pass.chunks.end(), static_cast<std::uint32_t>(r->staticChunk())) !=
           pass.chunks.end();
  };
  EXPECT_TRUE(seen(ahead));
  EXPECT_FALSE(seen(behind));
  EXPECT_FALSE(seen(aside));
  EXPECT_EQ(pass.instances.size(), 2u) << "the one ahead and the long one reaching in";
  // Element 14 of the column-major matrix is the z of the translation.
  for (const Instance& i : pass.instances) EXPECT_GT(i.model[14], 0) << "nothing behind the camera";
}

TEST_F(Batches, TheShadowPassTakesOnlyCasters) {
  MeshRenderer* tower = box({2, 0, 40});
  MeshRenderer* paint = box({3, 0, 40});
  paint->castShadows = false;
  MeshRenderer* car = box({0, 0, 20}, false);
  car->castShadows = false;
  batches.update(eng);
  // Both must share a chunk, or the caster count below would not show how one chunk is split.
  ASSERT_EQ(tower->staticChunk(), paint->staticChunk());
  const StaticChunk& c = batches.chunks()[static_cast<std::size_t>(tower->staticChunk())];
  // With casters first, the leading 36 of the chunk's 72 indices hold everything that throws a
  // shadow.
  EXPECT_EQ(c.casterCount, 36u) << "the tower's triangles come first, the paint's after";
  PassLists pass;
  batches.cull(viewAlongZ(), true, pass);
  // The car stands in plain view at z = 20, so only its castShadows flag can keep it out.
  EXPECT_EQ(pass.instances.size(), 0u);
  EXPECT_EQ(pass.chunks.size(), 1u);
}

TEST_F(Batches, ModelsPastTheirFarDistanceComeInTheirFarLookOneBatchPerLook) {
  MeshBuilder b;
  b.box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  ModelMesh near = b.build();
  MeshBuilder f;
  f.box({0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
  near.far = f.share();
  near.farDistance = 30;
  // The mesh is moved from here on, so the far look is reached through car->far.
  SharedMesh car = std::make_shared<const ModelMesh>(std::move(near));
  // Near and far ones interleaved along the view.
  for (float z : {10.0f, 60.0f, 20.0f, 80.0f}) box({0, 0, z}, false)->mesh = car;
  batches.update(eng);
  EXPECT_EQ(batches.looseModels().size(), 2u) << "the far look goes to the GPU too";
  PassLists pass;
  glm::vec3 eye(0, 0, 0);
  // The eye is what distances are measured from: 10 and 20 stay under the limit of 30, while 60
  // and 80 pass it.
  batches.cull(viewAlongZ(), false, pass, false, &eye);
  ASSERT_EQ(pass.batches.size(), 2u);
  EXPECT_EQ(pass.batches[0].model, car.get());
  EXPECT_EQ(pass.batches[1].model, car->far.get());
  EXPECT_EQ(pass.batches[0].count, 2u);
  EXPECT_EQ(pass.batches[1].count, 2u);
  // Instances lie grouped by batch, the first two for the near look and the next two for the far
  // one, although the boxes were created in the order 10, 60, 20, 80.
  for (std::uint32_t i = 0; i < 2; ++i) {
    EXPECT_LT(pass.instances[i].model[14], 30.0f);
    EXPECT_GT(pass.instances[2 + i].model[14], 30.0f);
  }
  // Without an eye (maps, tests) every model keeps its own look.
  batches.cull(viewAlongZ(), false, pass);
  // The same PassLists is filled again, so cull must start it afresh; leftovers would show up as
  // extra batches.
  ASSERT_EQ(pass.batches.size(), 1u);
  EXPECT_EQ(pass.batches[0].count, 4u);
}

TEST_F(Batches, ModelsSharingAMeshAreOneBatch) {
  MeshBuilder b;
  b.box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  SharedMesh car = b.share();
  for (float x : {0.0f, 2.0f, 4.0f}) {
    MeshRenderer* r = box({x, 0, 20}, false);
    r->mesh = car;
  }
  box({6, 0, 20}, false);  // a plain box: a batch of its own
  batches.update(eng);
  PassLists pass;
  batches.cull(viewAlongZ(), false, pass);
  ASSERT_EQ(pass.batches.size(), 2u);
  // Counts distinct meshes, not renderers: three cars share one entry, and the plain box has none.
  EXPECT_EQ(batches.looseModels().size(), 1u);
  // A null model marks the batch of plain boxes.
  for (const InstanceBatch& batch : pass.batches) EXPECT_EQ(batch.count, batch.model ? 3u : 1u);
  // A map seen from above takes models as boxes of their bounds: one batch of boxes.
  batches.cull(viewAlongZ(), false, pass, true);
  ASSERT_EQ(pass.batches.size(), 1u);
  EXPECT_EQ(pass.batches[0].model, nullptr);
  // Three cars and the plain box, all drawn as boxes.
  EXPECT_EQ(pass.batches[0].count, 4u);
}

// A model's paint takes the renderer's colour, its glass and rubber keep their own, moving
// (instanced) or merged into a static chunk alike: one car body serves every paint.
TEST_F(Batches, OnlyAModelsPaintTakesTheRenderersColour) {
  MeshBuilder b;
  b.box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, Surface::Paint);
  b.box({0, 1, 0}, {1, 1, 1}, {0.2f, 0.3f, 0.4f, 1}, Surface::Glass);
  SharedMesh car = b.share();
  IndexedVertices loose = instanceVertices(*car);
  int tinted = 0, kept = 0;
  // The flag picks which of the two counters goes up, so each vertex is counted once as tinted or
  // kept.
  for (const BatchVertex& v : loose.vertices) (v.flags[0] & kVertexTinted ? tinted : kept)++;
  EXPECT_GT(tinted, 0);
  EXPECT_GT(kept, 0) << "the glass keeps its colour";
  MeshRenderer* parked = box({0, 0, 20}, true);
  parked->mesh = car;
  parked->color = {1, 0, 0, 1};
  batches.update(eng);
  ASSERT_GE(parked->staticChunk(), 0);
  bool red = false, glass = false;
  // A chunk holds renderers of many colours, so the final colour must already be in its vertices.
  for (const BatchVertex& v : batches.chunks()[static_cast<std::size_t>(parked->staticChunk())].geometry.vertices) {
    red = red || (v.color[0] == 255 && v.color[1] == 0 && v.color[2] == 0);
    // 0.2 and 0.4 give exactly 51 and 102 out of 255, but 0.3 gives 76.5, so either rounding is
    // accepted for green.
    glass = glass || (v.color[0] == 51 && std::abs(v.color[1] - 77) <= 1 && v.color[2] == 102);
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(glass);
}

}  // namespace
}  // namespace render
