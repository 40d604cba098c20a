// Transforms through the hierarchy, re-parenting, child order and the ways objects are
// found: by child index, name, path and tag.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using enginetest::EngineTest;

void expectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

struct PoseCase {
  const char* name;
  Vec3 parentPos;
  float parentYaw;  // degrees about the up axis
  float parentScale;
  Vec3 childLocal;
  Vec3 childWorld;
};
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class ChildPoseTest : public EngineTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ChildPoseTest, WorldPositionGoesThroughParent) {
  const PoseCase& k = GetParam();
  GameObject* parent = engine.createObject("P");
  parent->transform().setLocalPosition(k.parentPos);
  parent->transform().setLocalEulerAngles({0, k.parentYaw, 0});
  parent->transform().setLocalScale(Vec3::one() * k.parentScale);
  GameObject* child = parent->addChild("C");
  child->transform().setLocalPosition(k.childLocal);
  expectNear(child->transform().position(), k.childWorld, k.name);
  expectNear(parent->transform().transformPoint(k.childLocal), k.childWorld, k.name);
  expectNear(parent->transform().inverseTransformPoint(k.childWorld), k.childLocal, k.name);
  // Setting the world position back gives the same local one.
  child->transform().setPosition(k.childWorld);
  expectNear(child->transform().localPosition(), k.childLocal, k.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChildPoseTest,
    ::testing::Values(PoseCase{"translated", {1, 2, 3}, 0, 1, {1, 0, 0}, {2, 2, 3}},
                      // +x turned a quarter about up points along -z
                      PoseCase{"turned", {1, 2, 3}, 90, 1, {1, 0, 0}, {1, 2, 2}},
                      PoseCase{"scaled", {1, 2, 3}, 0, 2, {1, 0, 0}, {3, 2, 3}},
                      PoseCase{"all three", {1, 2, 3}, 90, 2, {1, 0, 0}, {1, 2, 1}},
                      PoseCase{"forward", {0, 0, 0}, 90, 1, {0, 0, 1}, {1, 0, 0}}),
    enginetest::CaseName());

TEST_F(EngineTest, RotationAndScaleComposeDownTheChain) {
  GameObject* a = engine.createObject("A");
  GameObject* b = a->addChild("B");
  GameObject* c = b->addChild("C");
  a->transform().setLocalEulerAngles({0, 90, 0});
  b->transform().setLocalEulerAngles({0, 45, 0});
  a->transform().setLocalScale({2, 2, 2});
  b->transform().setLocalScale({1, 3, 1});
  c->transform().setLocalPosition({0, 1, 0});
  EXPECT_NEAR(c->transform().eulerAngles().y, 135, 1e-3f);
  expectNear(c->transform().lossyScale(), {2, 6, 2}, "lossy scale");
  expectNear(c->transform().position(), {0, 6, 0}, "up through both scales");
  expectNear(a->transform().forward(), {1, 0, 0}, "forward after a quarter turn");
}

struct ReparentCase {
  const char* name;
  bool keepWorld;
  Vec3 worldPos;  // expected after re-parenting
  float worldYaw;
  float worldScale;
};
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class ReparentTest : public EngineTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepWorldKeepsPoseOtherwiseLocalValuesStay) {
  const ReparentCase& k = GetParam();
  GameObject* parent = engine.createObject("P");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* obj = engine.createObject("O");
  obj->transform().setLocalPosition({1, 0, 0});
  obj->transform().setLocalEulerAngles({0, 30, 0});
  obj->transform().setLocalScale({3, 3, 3});

  obj->setParent(parent, k.keepWorld);
  ASSERT_EQ(obj->parent(), parent);
  ASSERT_EQ(parent->child(0), obj);
  ASSERT_EQ(scene_->roots().size(), 1u);
  expectNear(obj->transform().position(), k.worldPos, "position");
  EXPECT_NEAR(obj->transform().eulerAngles().y, k.worldYaw, 1e-3f);
  expectNear(obj->transform().lossyScale(), Vec3::one() * k.worldScale, "scale");

  // Back to a root, keeping the world pose.
  Vec3 before = obj->transform().position();
  obj->setParent(nullptr, true);
  EXPECT_EQ(obj->parent(), nullptr);
  EXPECT_EQ(scene_->roots().back().get(), obj);
  expectNear(obj->transform().position(), before, "back to root");
  expectNear(obj->transform().lossyScale(), Vec3::one() * k.worldScale, "back to root scale");
}

INSTANTIATE_TEST_SUITE_P(Table, ReparentTest,
                         ::testing::Values(ReparentCase{"keep world", true, {1, 0, 0}, 30, 3},
                                           // local (1,0,0) x2, turned to -z, from (10,0,0)
                                           ReparentCase{"keep local", false, {10, 0, -2}, 120, 6}),
                         enginetest::CaseName());

TEST_F(EngineTest, SetParentRefusesCyclesAndFollowsParentActivity) {
  GameObject* a = engine.createObject("A");
  GameObject* b = a->addChild("B");
  a->setParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);

  GameObject* off = engine.createObject("Off");
  off->setActive(false);
  b->setParent(off);
  EXPECT_FALSE(b->activeInHierarchy());
  b->setParent(a);
  EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(EngineTest, ChildrenKeepCreationOrderAndReparentedOnesGoLast) {
  GameObject* root = engine.createObject("Root");
  for (const char* n : {"c0", "c1", "c2"}) root->addChild(n);
  GameObject* moved = engine.createObject("moved");
  moved->setParent(root);
  ASSERT_EQ(root->childCount(), 4);
  std::vector<std::string> names;
  for (int i = 0; i < root->childCount(); ++i) names.push_back(root->child(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"c0", "c1", "c2", "moved"}));
  EXPECT_EQ(root->child(-1), nullptr);
  EXPECT_EQ(root->child(4), nullptr);
  EXPECT_EQ(root->transform().child(2)->gameObject().name(), "c2");
  EXPECT_EQ(root->transform().childCount(), 4);
  // Taking one out closes the gap.
  root->child(1)->setParent(nullptr);
  EXPECT_EQ(root->child(1)->name(), "c2");
}

TEST_F(EngineTest, FindByNameAndPath) {
  GameObject* city = engine.createObject("City");
  GameObject* block = city->addChild("Block");
  GameObject* pump = block->addChild("pump");
  block->addChild("pump");  // a second of the same name: the first one wins
  GameObject* off = city->addChild("Off");
  off->setActive(false);

  struct Case {
    const char* path;
    GameObject* want;
  };
  const Case cases[] = {
      {"City", city},         {"City/Block", block}, {"City/Block/pump", pump},
      {"/City/Block", block}, {"City/Off", off},     {"City/Nope", nullptr},
      {"Nope", nullptr},      {"Block", nullptr},    {"City/Block/pump/x", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.find(c.path), c.want) << c.path;
    EXPECT_EQ(scene_->find(c.path), c.want) << c.path;
  }
  EXPECT_EQ(city->findPath("Block/pump"), pump);
  EXPECT_EQ(city->findChild("pump"), nullptr) << "direct children only";
  EXPECT_EQ(&city->transform().find("Block/pump")->gameObject(), pump);
  EXPECT_EQ(city->transform().find("Missing"), nullptr);
}

TEST_F(EngineTest, FirstActiveObjectWithTag) {
  GameObject* a = engine.createObject("A");
  GameObject* hidden = a->addChild("hidden");
  hidden->setTag("Player");
  GameObject* offParent = engine.createObject("OffParent");
  offParent->addChild("under")->setTag("Player");
  offParent->setActive(false);
  GameObject* b = engine.createObject("B");
  GameObject* first = b->addChild("first");
  first->setTag("Player");
  b->addChild("second")->setTag("Player");
  hidden->setActive(false);

  EXPECT_EQ(engine.findWithTag("Player"), first);
  EXPECT_EQ(engine.findAllWithTag("Player").size(), 2u);
  EXPECT_EQ(engine.findWithTag("nobody"), nullptr);
  EXPECT_TRUE(first->compareTag("Player"));
  EXPECT_EQ(a->tag(), "Untagged");

  // The persistent scene comes after the active one.
  GameObject* kept = engine.createObject("Kept");
  kept->setTag("Keep");
  engine.dontDestroyOnLoad(kept);
  GameObject* here = engine.createObject("Here");
  here->setTag("Keep");
  EXPECT_EQ(engine.findWithTag("Keep"), here);
}

TEST_F(EngineTest, MovingAndTurningInLocalOrWorldSpace) {
  GameObject* parent = engine.createObject("P");
  parent->transform().setLocalEulerAngles({0, 90, 0});
  GameObject* o = parent->addChild("O");
  o->transform().translate({0, 0, 1});  // along its own forward, which the parent turned to +x
  expectNear(o->transform().position(), {1, 0, 0}, "local translate");
  o->transform().translate({0, 0, 1}, true);
  expectNear(o->transform().position(), {1, 0, 1}, "world translate");

  o->transform().rotate({0, 90, 0});
  EXPECT_NEAR(o->transform().eulerAngles().y, 180, 1e-3f);
  o->transform().setRotation(Quat::identity());
  o->transform().rotate({90, 0, 0}, true);
  expectNear(o->transform().forward(), {0, -1, 0}, "world pitch");

  o->transform().lookAt({1, 0, 5});
  expectNear(o->transform().forward(), {0, 0, 1}, "look at");
  o->transform().lookAt(o->transform().position());  // no direction: unchanged
  expectNear(o->transform().forward(), {0, 0, 1}, "look at itself");
}

TEST_F(EngineTest, ComponentsFoundUpAndDownTheHierarchy) {
  struct Mark : engine::Component {};
  GameObject* root = engine.createObject("Root");
  GameObject* a = root->addChild("A");
  GameObject* b = root->addChild("B");
  GameObject* b1 = b->addChild("B1");
  Mark* onB1 = b1->addComponent<Mark>();
  Mark* onA = a->addComponent<Mark>();
  a->setActive(false);

  EXPECT_EQ(root->getComponentInChildren<Mark>(), onB1) << "inactive A is skipped";
  EXPECT_EQ(root->getComponentInChildren<Mark>(true), onA) << "children in order, depth first";
  EXPECT_EQ(root->getComponentsInChildren<Mark>().size(), 1u);
  EXPECT_EQ(root->getComponentsInChildren<Mark>(true).size(), 2u);
  EXPECT_EQ(b1->getComponentInParent<Mark>(), onB1);
  EXPECT_EQ(b->getComponentInParent<Mark>(), nullptr);
  EXPECT_EQ(root->getComponent<Mark>(), nullptr);
  EXPECT_EQ(engine.findObjectOfType<Mark>(), onB1);
  EXPECT_EQ(engine.findObjectOfType<Mark>(true), onB1) << "creation order";
}

}  // namespace
