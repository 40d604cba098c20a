// World positions, rotations and scales are cached per transform: each case reads the world
// values first (so they are cached), changes something above or beside, and checks every
// transform of the chain against a walk up from the local values, to the bit.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using enginetest::EngineTest;

// The expected pose as plain values from walkUp(). Its scale is the per-axis product down the
// chain, which is what lossyScale() is compared with.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// The world pose from the local values alone, the way it is defined.
Pose walkUp(const GameObject& o) {
  const Transform& t = o.transform();
  if (!o.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose up = walkUp(*o.parent());
  // Scale, then turn, then move: a local {0, 0, 1} under an unturned parent at {3, -1, 7} with
  // scale 2 lands at {3, -1, 9}. The checks use EXPECT_EQ, so regrouping these products may change
  // the last bits and fail the tests though the maths is equal.
  return {up.position + up.rotation * t.localPosition().scaled(up.scale),
          up.rotation * t.localRotation(), up.scale.scaled(t.localScale())};
}

// Checks o and recurses into its children, so a call on a root covers its whole tree but nothing
// detached from it. Each object is walked up afresh: a chain of 61 costs 1 + 2 + ... + 61 = 1891
// steps.
void expectFresh(const GameObject& o, const std::string& what) {
  const Pose want = walkUp(o);
  const Transform& t = o.transform();
  EXPECT_EQ(t.position(), want.position) << what << ": " << o.name();
  EXPECT_EQ(t.rotation(), want.rotation) << what << ": " << o.name();
  EXPECT_EQ(t.lossyScale(), want.scale) << what << ": " << o.name();
  for (const auto& c : o.children()) expectFresh(*c, what);
}

class WorldCacheTest : public EngineTest {
 protected:
  // root > mid > leaf > tip, with a sibling beside mid; every one turned, moved and scaled.
  void SetUp() override {
    EngineTest::SetUp();
    root = engine.createObject("root");
    mid = root->addChild("mid");
    leaf = mid->addChild("leaf");
    tip = leaf->addChild("tip");
    side = root->addChild("side");
    // k runs from 1 to 5, so the poses all differ: root gets scale {1.25, 1, 1.875}, side {2.25,
    // 1, 1.375}. Uneven scales under turned parents make the order of scaling and turning matter.
    float k = 1;
    for (GameObject* o : {root, mid, leaf, tip, side}) {
      o->transform().setLocalPosition({k, 2 * k, -k});
      o->transform().setLocalEulerAngles({10 * k, 30 * k, 5 * k});
      o->transform().setLocalScale({1 + k / 4, 1, 2 - k / 8});
      k += 1;
    }
    readAll();
  }
  // The calls are made to fill the caches and their results dropped. Without them a change would
  // meet empty caches, and a missing invalidation would go unnoticed.
  void readAll() {
    for (GameObject* o : {root, mid, leaf, tip, side}) {
      (void)o->transform().position();
      (void)o->transform().rotation();
      (void)o->transform().lossyScale();
    }
  }
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *tip = nullptr, *side = nullptr;
};

struct Objects {
  GameObject *root, *mid, *side;
};
struct Change {
  const char* name;
  std::function<void(const Objects&)> apply;
};

TEST_F(WorldCacheTest, EveryChangeAboveReachesTheCachedValuesBelow) {
  const Change changes[] = {
      {"root moved",
       [](const Objects& o) {
         o.root->transform().setLocalPosition({5, 0, 1});
       }},
      {"root turned",
       [](const Objects& o) { o.root->transform().setLocalRotation(Quat::euler(0, 77, 0)); }},
      {"root euler",
       [](const Objects& o) {
         o.root->transform().setLocalEulerAngles({3, 4, 5});
       }},
      {"root scaled",
       [](const Objects& o) {
         o.root->transform().setLocalScale({3, 1, 0.5f});
       }},
      {"mid world position",
       [](const Objects& o) {
         o.mid->transform().setPosition({-4, 1, 9});
       }},
      {"mid world rotation",
       [](const Objects& o) { o.mid->transform().setRotation(Quat::euler(20, 0, 0)); }},
      {"mid both at once",
       [](const Objects& o) {
         o.mid->transform().setPositionAndRotation({1, 1, 1}, Quat::euler(0, 0, 40));
       }},
      {"mid translated",
       [](const Objects& o) {
         o.mid->transform().translate({0, 0, 2});
       }},
      {"mid turned in place",
       [](const Objects& o) {
         o.mid->transform().rotate({0, 15, 0});
       }},
      {"mid turned in the world",
       [](const Objects& o) {
         o.mid->transform().rotate({15, 0, 0}, true);
       }},
      {"mid looks at",
       [](const Objects& o) {
         o.mid->transform().lookAt({30, 0, 30});
       }},
      {"mid under side", [](const Objects& o) { o.mid->setParent(o.side, false); }},
      {"mid under side, keeping the world",
       [](const Objects& o) { o.mid->setParent(o.side, true); }},
      {"mid to a root", [](const Objects& o) { o.mid->setParent(nullptr, false); }},
      {"side moved",
       [](const Objects& o) {
         o.side->transform().setLocalPosition({0, 9, 0});
       }},
  };
  for (const Change& c : changes) {
    // Called by hand for each row, so that a change meets an unaltered tree with filled caches,
    // not the sum of the rows before it. It gives root, mid and side new values, so they must be
    // read after this call.
    SetUp();
    c.apply({root, mid, side});
    expectFresh(*root, c.name);
    expectFresh(*mid, c.name);  // a root of its own after "mid to a root"
    // Once more after a second change, now that the first is cached.
    root->transform().setLocalPosition(root->transform().localPosition() + Vec3{0.5f, 0, 0});
    expectFresh(*root, c.name + std::string(", then root moved"));
    // In the row that detaches mid, root's move must leave it alone; in the others it is carried
    // along. walkUp() follows the current parents, so it fits both.
    expectFresh(*mid, c.name + std::string(", then root moved"));
  }
}

TEST_F(WorldCacheTest, ReparentedSubtreeFollowsItsNewParentOnly) {
  mid->setParent(side, true);
  const Vec3 kept = tip->transform().position();
  expectFresh(*root, "after the move");
  // The old parent's changes no longer reach it; the new one's do.
  leaf->setParent(root, true);
  // The tree is now root > side > mid and root > leaf > tip. Nothing above leaf changes between
  // the two reads, so they can be compared exactly.
  const Vec3 leafAt = leaf->transform().position();
  mid->transform().setLocalPosition({100, 0, 0});
  EXPECT_EQ(leaf->transform().position(), leafAt) << "no longer under mid";
  const Vec3 now = tip->transform().position();
  // Keeping the world place means working out new local values against the new parent, which
  // rounds; hence a tolerance here.
  EXPECT_NEAR(now.x, kept.x, 1e-4f) << "kept its world place through both moves";
  EXPECT_NEAR(now.y, kept.y, 1e-4f);
  EXPECT_NEAR(now.z, kept.z, 1e-4f);
  root->transform().setLocalPosition({0, -50, 0});
  expectFresh(*root, "old and new parents moved");
}

TEST_F(WorldCacheTest, DeepChainIsFreshAtTheEndAfterAChangeAnywhere) {
  GameObject* top = engine.createObject("top");
  std::vector<GameObject*> chain{top};
  for (int i = 0; i < 60; ++i) {
    // chain[0] is top and chain[60] is n59. The small scales build up over the links, to about
    // 1.01^60 = 1.82 in x and 0.99^60 = 0.55 in z.
    GameObject* next = chain.back()->addChild("n" + std::to_string(i));
    next->transform().setLocalPosition({0.1f, 0, 1});
    next->transform().setLocalEulerAngles({0, 6, 1});
    next->transform().setLocalScale({1.01f, 1, 0.99f});
    chain.push_back(next);
  }
  for (std::size_t at : {std::size_t{0}, std::size_t{30}, std::size_t{59}}) {
    (void)chain.back()->transform().position();  // cached all the way up
    chain[at]->transform().setLocalPosition(chain[at]->transform().localPosition() + Vec3{0, 1, 0});
    const Pose want = walkUp(*chain.back());
    EXPECT_EQ(chain.back()->transform().position(), want.position) << "changed at " << at;
    EXPECT_EQ(chain.back()->transform().rotation(), want.rotation) << "changed at " << at;
    // A read half-way down leaves the rest below it right too.
    (void)chain[40]->transform().position();
    // After this turn the read of chain[45] needs the chain only down to there. When at is 0 or
    // 30, objects 46 to 60 are also out of date, and expectFresh() fails if the partial read made
    // them pass for fresh.
    chain[at]->transform().rotate({0, 10, 0});
    (void)chain[45]->transform().position();
    expectFresh(*top, "turned at " + std::to_string(at));
  }
}

struct WorldSetCase {
  const char* name;
  Vec3 parentScale;
  Vec3 parentEuler;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// WorldSetCase.
void PrintTo(const WorldSetCase& c, std::ostream* os) { *os << c.name; }

class WorldSetTest : public EngineTest, public ::testing::WithParamInterface<WorldSetCase> {};

TEST_P(WorldSetTest, WorldPositionSetThroughAParentReadsBackAndMovesTheChildren) {
  const WorldSetCase& k = GetParam();
  GameObject* parent = engine.createObject("parent");
  parent->transform().setLocalPosition({3, -1, 7});
  parent->transform().setLocalEulerAngles(k.parentEuler);
  parent->transform().setLocalScale(k.parentScale);
  GameObject* child = parent->addChild("child");
  GameObject* grandchild = child->addChild("grandchild");
  grandchild->transform().setLocalPosition({0, 0, 1});
  (void)grandchild->transform().position();

  const Vec3 target{-2, 5, 11};
  const Quat turn = Quat::euler(0, 40, 0);
  // The parent has to be undone: subtract, turn back, divide by the scale. In the uneven case
  // target minus parent is {-5, 6, 4}, turned back 90 degrees about y {-4, 6, -5}, and divided by
  // {2, 0.5, 3} the local position is about {-2, 12, -1.67}.
  child->transform().setPosition(target);
  child->transform().setRotation(turn);
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, target.x, 1e-4f);
  EXPECT_NEAR(p.y, target.y, 1e-4f);
  EXPECT_NEAR(p.z, target.z, 1e-4f);
  EXPECT_LT(engine::angleBetween(child->transform().rotation(), turn), 0.1f);  // degrees
  // grandchild was read before child was set, so its cached values must have been dropped too.
  expectFresh(*parent, k.name);

  // Both at once lands exactly where the two calls one after the other do.
  GameObject* twin = parent->addChild("twin");
  twin->transform().setPositionAndRotation(target, turn);
  EXPECT_EQ(twin->transform().localPosition(), child->transform().localPosition());
  EXPECT_EQ(twin->transform().localRotation(), child->transform().localRotation());
}

// A uniform scale gives the same result before or after a turn, so only the {2, 0.5f, 3} row can
// tell whether the two are undone in the right order.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldSetTest,
    ::testing::Values(WorldSetCase{"plain", {1, 1, 1}, {0, 0, 0}},
                      WorldSetCase{"turned", {1, 1, 1}, {0, 90, 0}},
                      WorldSetCase{"scaled", {2, 2, 2}, {0, 0, 0}},
                      WorldSetCase{"turned and scaled unevenly", {2, 0.5f, 3}, {0, 90, 0}},
                      WorldSetCase{"tilted and scaled", {1.5f, 1.5f, 1.5f}, {30, 45, 10}}),
    enginetest::CaseName());

}  // namespace
