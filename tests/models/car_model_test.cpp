// The traffic's four body styles: sound meshes that fit the cars' collision box, each its
// own shape, and a palette that every car number reaches.
#include "models/car_model.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CarModel, EachStyleIsSoundAndFitsTheCarsBox) {
  std::set<std::size_t> shapes;
  for (int s = 0; s < models::kCarStyleCount; ++s) {
    SCOPED_TRACE(s);
    auto mesh = models::carMesh(static_cast<models::CarStyle>(s), models::carPaint(s));
    std::string faults;
    for (const auto& f : render::meshFaults(*mesh)) faults += f + "; ";
    EXPECT_EQ(faults, "");
    // The far look: as sound, the same box, far fewer triangles.
    ASSERT_TRUE(mesh->far);
    const render::ModelMesh& far = *mesh->far;
    std::string farFaults;
    for (const auto& f : render::meshFaults(far)) farFaults += f + "; ";
    EXPECT_EQ(farFaults, "");
    EXPECT_LT(far.vertices.size(), mesh->vertices.size() * 2 / 3);
    EXPECT_NEAR(far.boundsMin.y, mesh->boundsMin.y, 0.02f);
    EXPECT_NEAR(far.boundsMax.z, mesh->boundsMax.z, 0.02f);
    EXPECT_GT(mesh->farDistance, 20.0f);
    EXPECT_LE(mesh->boundsMax.z, models::kCarHalfLength + 0.1f);
    EXPECT_GE(mesh->boundsMin.z, -models::kCarHalfLength - 0.1f);
    EXPECT_LE(mesh->boundsMax.x, models::kCarHalfWidth + 0.1f);
    EXPECT_GE(mesh->boundsMin.x, -models::kCarHalfWidth - 0.1f);
    EXPECT_NEAR(mesh->boundsMin.y, 0, 0.01f) << "the wheels stand on the road";
    EXPECT_LE(mesh->boundsMax.y, models::kCarTop);
    shapes.insert(mesh->vertices.size() * 1000 + static_cast<std::size_t>(mesh->boundsMax.y * 100));
  }
  EXPECT_EQ(shapes.size(), static_cast<std::size_t>(models::kCarStyleCount));
  // The palette wraps for any number, negative ones too.
  EXPECT_EQ(models::carPaint(-1), models::carPaint(9));
}

}  // namespace
