// Many rays through a field of boxes, checked against a plain slab test of every box: small
// boxes (some on kinematic bodies) scattered over a wide ground, long walls and a world-sized
// trigger, short rays (the ones the ground grid serves) and long ones, after boxes move and after
// boxes go.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/engine/random.h"

namespace physics::test {
namespace {

struct FieldBox {
  GameObject* object;
  Vec3 centre;
  Vec3 size;
  bool trigger;
};

// Where a ray from `o` along unit `d` first enters an axis-aligned box it starts outside;
// none for a miss, a start inside, or beyond `reach`.
std::optional<float> enters(const FieldBox& b, Vec3 o, Vec3 d, float reach) {
  float tmin = 0, tmax = reach;
  const float lo[3] = {b.centre.x - b.size.x / 2, b.centre.y - b.size.y / 2,
                       b.centre.z - b.size.z / 2};
  const float hi[3] = {b.centre.x + b.size.x / 2, b.centre.y + b.size.y / 2,
                       b.centre.z + b.size.z / 2};
  const float p[3] = {o.x, o.y, o.z}, v[3] = {d.x, d.y, d.z};
  bool inside = true;
  for (int i = 0; i < 3; ++i) inside = inside && p[i] > lo[i] && p[i] < hi[i];
  if (inside) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < 1e-9f) {
      if (p[i] < lo[i] || p[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t1 = (lo[i] - p[i]) / v[i], t2 = (hi[i] - p[i]) / v[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

class RayField : public PhysicsTest {
 protected:
  void SetUp() override {
    add("Ground", {0, -0.5f, 0}, {480, 1, 480}, false);
    add("Wall", {0, 2, 200}, {400, 4, 1}, false);
    add("Everything", {0, 0, 0}, {1400, 40, 1400}, true);  // the world's fall volume
    for (int i = 0; i < 250; ++i) {
      const Vec3 at{random.range(-200.0f, 200.0f), random.range(0.5f, 3.0f),
                    random.range(-200.0f, 200.0f)};
      const Vec3 size{random.range(0.5f, 20.0f), random.range(0.5f, 4.0f),
                      random.range(0.5f, 20.0f)};
      add("Box" + std::to_string(i), at, size, i % 5 == 0, i % 4 == 1);
    }
    frames(1);
  }
  void add(const std::string& name, Vec3 at, Vec3 size, bool trigger, bool kinematic = false) {
    const Kind kind = kinematic ? Kind::Kinematic : Kind::Static;
    boxes.push_back({box(name, at, size, kind, trigger), at, size, trigger});
  }
  // Casts `count` rays of about `length` and compares each with the slab test.
  void castAll(int count, float length, const char* what) {
    for (int i = 0; i < count; ++i) {
      const Vec3 o{random.range(-220.0f, 220.0f), random.range(0.6f, 5.0f),
                   random.range(-220.0f, 220.0f)};
      Vec3 d{random.range(-1.0f, 1.0f), random.range(-0.2f, 0.2f), random.range(-1.0f, 1.0f)};
      if (d.length() < 0.1f) continue;
      d = d.normalized();
      const float reach = length * random.range(0.5f, 1.5f);
      const bool withTriggers = i % 2 == 0;
      const FieldBox* want = nullptr;
      float best = reach;
      for (const FieldBox& b : boxes) {
        if (!b.object || (b.trigger && !withTriggers)) continue;
        if (auto t = enters(b, o, d, reach); t && *t <= best) {
          best = *t;
          want = &b;
        }
      }
      RaycastHit hit;
      const bool got = Physics::raycast(engine, o, d, hit, reach,
                                        withTriggers ? QueryTriggers::Hit : QueryTriggers::Ignore);
      ASSERT_EQ(got, want != nullptr) << what << " ray " << i;
      if (!got) continue;
      EXPECT_NEAR(hit.distance, best, 1e-3f) << what << " ray " << i;
      // Where two boxes are entered at one distance either may be named.
      if (std::fabs(*enters(*want, o, d, reach) - best) < 1e-4f &&
          hit.collider->gameObject().name() != want->object->name()) {
        const FieldBox* named = nullptr;
        for (const FieldBox& b : boxes)
          if (b.object == &hit.collider->gameObject()) named = &b;
        ASSERT_NE(named, nullptr);
        auto t = enters(*named, o, d, reach);
        ASSERT_TRUE(t.has_value()) << what << " ray " << i << " named a box it misses";
        EXPECT_NEAR(*t, best, 1e-3f) << what << " ray " << i;
      }
    }
  }
  std::vector<FieldBox> boxes;
  engine::Random random{7};
};

TEST_F(RayField, ShortAndLongRaysFindTheNearestBox) {
  castAll(400, 10, "short");
  castAll(100, 60, "middling");
  castAll(40, 600, "long");
}

TEST_F(RayField, RaysSeeBoxesWhereTheyMovedAndNotThoseThatWent) {
  castAll(50, 10, "before");
  for (std::size_t i = 3; i < boxes.size(); i += 3) {
    boxes[i].centre = boxes[i].centre + Vec3{15, 0, -10};
    boxes[i].object->transform().setPosition(boxes[i].centre);
  }
  frames(1);
  castAll(400, 10, "moved");
  for (std::size_t i = 4; i < boxes.size(); i += 7) {
    engine.destroy(boxes[i].object);
    boxes[i].object = nullptr;
  }
  frames(1);
  castAll(400, 10, "some gone");
}

}  // namespace
}  // namespace physics::test
