// References that know when their target is gone: components and objects, destroyed on
// their own, with their object or with their scene; a reference reads its target until the
// end of the frame that destroys it and null from then on, also when a new component or
// object now sits at the freed address. Fields of reference type read and write through
// the describe table as raw pointer fields do.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using enginetest::EngineTest;

// Always made in the same storage, so the one made after a free sits at the freed address
// whatever the allocator (or a sanitizer's quarantine) would do.
class Tenant : public Component {
 public:
  static void* operator new(std::size_t size) {
    EXPECT_FALSE(taken) << "one tenant at a time";
    EXPECT_LE(size, sizeof(room));
    taken = true;
    return room;
  }
  static void operator delete(void*) { taken = false; }
  int calls = 0;
  void Knock() { ++calls; }

 private:
  alignas(std::max_align_t) static inline unsigned char room[512];
  static inline bool taken = false;
};

class RefHolder : public Component {
  HW_COMPONENT(RefHolder)
 public:
  Ref<RefHolder> peer = nullptr;
  Ref<GameObject> place = nullptr;
  std::vector<Ref<GameObject>> stops;
};

void RefHolder::describe(engine::Describer<RefHolder>& d) {
  d.field("peer", &RefHolder::peer)
      .field("place", &RefHolder::place)
      .field("stops", &RefHolder::stops);
}
HW_REGISTER(RefHolder)

struct GoneCase {
  const char* name;
  // Destroys what the reference points at, one way or another.
  void (*destroy)(engine::Engine&, GameObject& object, Component& component);
  bool objectGoes;  // the component's object goes too
  bool atOnce;      // gone at once (a scene unload), not at the end of the frame
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class RefGone : public EngineTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(RefGone, ReadsTheTargetUntilTheFrameEndsThenNull) {
  const GoneCase& k = GetParam();
  GameObject* object = engine.createObject("Target");
  GameObject* child = object->addChild("Child");
  Tenant* tenant = child->addComponent<Tenant>();
  Ref<Tenant> toTenant = tenant;
  Ref<Component> toBase = toTenant;  // a derived reference is a base one
  Ref<GameObject> toChild = child;
  ASSERT_EQ(toTenant.get(), tenant);
  ASSERT_EQ(toBase.get(), tenant);

  k.destroy(engine, *child, *tenant);
  if (!k.atOnce) {
    EXPECT_EQ(toTenant.get(), tenant) << "still there for the rest of the frame";
    EXPECT_EQ(toChild.get(), child);
    frames(1);
  }
  EXPECT_EQ(toTenant.get(), nullptr);
  EXPECT_EQ(toBase.get(), nullptr);
  EXPECT_FALSE(toTenant);
  EXPECT_TRUE(toTenant.wasSet());
  EXPECT_EQ(toChild.get(), k.objectGoes ? nullptr : child);

  // A new tenant lands where the old one was: the old references still read null.
  GameObject* other = engine.createObject("Other");
  Tenant* next = other->addComponent<Tenant>();
  ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(tenant)) << "the same address";
  EXPECT_EQ(toTenant.get(), nullptr);
  EXPECT_EQ(toBase.get(), nullptr);
  Ref<Tenant> toNext = next;
  EXPECT_EQ(toNext.get(), next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefGone,
    ::testing::Values(
        GoneCase{"the component alone",
                 [](engine::Engine& e, GameObject&, Component& c) { e.destroy(&c); }, false, false},
        GoneCase{"with its object",
                 [](engine::Engine& e, GameObject& o, Component&) { e.destroy(&o); }, true, false},
        GoneCase{"with the object's parent",
                 [](engine::Engine& e, GameObject& o, Component&) { e.destroy(o.parent()); }, true,
                 false},
        GoneCase{"with the scene",
                 [](engine::Engine& e, GameObject&, Component&) { e.newEmptyScene("Next"); }, true,
                 true}),
    enginetest::CaseName());

TEST_F(EngineTest, ObjectReferenceIsNotFooledByANewObjectAtTheFreedAddress) {
  GameObject* old = engine.createObject("Old");
  Ref<GameObject> ref = old;
  engine.destroy(old);
  frames(1);
  ASSERT_EQ(ref.get(), nullptr);
  // Objects come from the ordinary allocator: make them until one reuses the address (at
  // once, without a sanitizer's quarantine); none of them is the old one.
  bool reused = false;
  for (int i = 0; i < 64 && !reused; ++i) {
    GameObject* made = engine.createObject("New");
    reused = made == old;
    EXPECT_EQ(ref.get(), nullptr) << "made " << i + 1;
  }
  if (!reused) GTEST_LOG_(INFO) << "no new object reused the address here";
}

TEST_F(EngineTest, ReferenceFieldsReadAndWriteThroughTheDescribeTable) {
  GameObject* a = engine.createObject("A");
  GameObject* b = engine.createObject("B");
  auto* holder = a->addComponent<RefHolder>();
  auto* peer = b->addComponent<RefHolder>();
  auto* tenantHome = engine.createObject("T");
  Tenant* wrongKind = tenantHome->addComponent<Tenant>();
  const engine::TypeInfo& t = RefHolder::staticType();
  const engine::FieldInfo* peerField = t.field("peer");
  const engine::FieldInfo* placeField = t.field("place");
  const engine::FieldInfo* stopsField = t.field("stops");
  ASSERT_TRUE(peerField && placeField && stopsField);
  EXPECT_EQ(peerField->type, "RefHolder");
  EXPECT_EQ(placeField->type, "GameObject");
  EXPECT_EQ(stopsField->type, "GameObject[]");

  EXPECT_TRUE(peerField->set(holder, engine::Value{static_cast<Component*>(peer)}));
  EXPECT_FALSE(peerField->set(holder, engine::Value{static_cast<Component*>(wrongKind)}))
      << "another class does not fit";
  EXPECT_EQ(holder->peer.get(), peer);
  EXPECT_TRUE(placeField->set(holder, engine::Value{b}));
  holder->stops = {a, b};
  EXPECT_EQ(std::get<Component*>(peerField->get(holder)), peer);
  EXPECT_EQ(std::get<GameObject*>(placeField->get(holder)), b);
  EXPECT_EQ(std::get<GameObject*>(stopsField->at(holder, 1)), b);

  engine.destroy(b);
  frames(1);
  EXPECT_EQ(std::get<Component*>(peerField->get(holder)), nullptr);
  EXPECT_EQ(std::get<GameObject*>(placeField->get(holder)), nullptr);
  EXPECT_EQ(std::get<GameObject*>(stopsField->at(holder, 0)), a);
  EXPECT_EQ(std::get<GameObject*>(stopsField->at(holder, 1)), nullptr);
  EXPECT_TRUE(peerField->set(holder, engine::Value{std::monostate{}}));
  EXPECT_FALSE(holder->peer.wasSet());
}

}  // namespace
