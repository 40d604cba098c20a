// The city's models, in every kind, style and snow: sound meshes that keep to the footprint
// and height they are built for.
#include "models/city_models.h"
#include "models/station_models.h"

#include <gtest/gtest.h>

#include "models/fault_text.h"

#include <string>
#include <vector>

namespace {

using engine::Vec3;

using modelstest::faultsOf;

// A tree asked for at height 8 must end between 7.2 and 8.64, with its foot at y = 0. The snowy
// variant is held to the same limits, so snow may not lift the crown past them.
TEST(CityModels, TreesOfEveryKindAreSoundAndAsTallAsAsked) {
  for (int k = 0; k < models::kTreeKinds; ++k)
    for (bool snow : {false, true}) {
      SCOPED_TRACE(std::to_string(k) + (snow ? " snow" : ""));
      auto tree = models::treeMesh(static_cast<models::TreeKind>(k), 8, snow);
      EXPECT_EQ(faultsOf(tree), "");
      EXPECT_NEAR(tree->boundsMin.y, 0, 1e-3f);
      EXPECT_GT(tree->boundsMax.y, 8 * 0.9f);
      EXPECT_LT(tree->boundsMax.y, 8 * 1.08f);
    }
}

TEST(CityModels, BuildingsKeepToTheirFootprint) {
  const Vec3 sizes[] = {{10, 6, 12}, {18, 14, 16}, {24, 30, 20}, {9, 12, 30}};
  int n = 0;
  for (Vec3 size : sizes)
    for (int variant = 0; variant < 4; ++variant)
      for (bool snow : {false, true}) {
        models::BuildingLook look;
        look.size = size;
        look.variant = variant;
        // n is not reset between sizes, so the number passed here runs from 0 to 31 over the 4
        // sizes, 4 variants and 2 snow states. The trace below prints it after the increment, one
        // higher than the number the style was picked with.
        look.style = models::buildingStyleFor(size, n++);
        look.snow = snow;
        SCOPED_TRACE(std::to_string(n) + " style " + std::to_string(static_cast<int>(look.style)));
        auto m = models::buildingMesh(look);
        EXPECT_EQ(faultsOf(m), "");
        // Eaves, sills and mullions stand a little proud; the front may carry an awning.
        EXPECT_LE(m->boundsMax.x, size.x * 0.5f + 0.5f);
        EXPECT_GE(m->boundsMin.x, -size.x * 0.5f - 0.5f);
        EXPECT_LE(m->boundsMax.z, size.z * 0.5f + 0.5f);
        // The front faces -z and gets 1.8 where the other sides get 0.5: a size of {10, 6, 12} may
        // span z from -7.8 to 6.5, but x only from -5.5 to 5.5.
        EXPECT_GE(m->boundsMin.z, -size.z * 0.5f - 1.8f);
        EXPECT_NEAR(m->boundsMin.y, 0, 1e-3f);
        EXPECT_LE(m->boundsMax.y, size.y + 3.8f);
      }
}

TEST(CityModels, StreetFurnitureStationPartsAndSnowAreSound) {
  const render::SharedMesh meshes[] = {models::streetLampMesh(), models::streetLampGlowMesh(), models::benchMesh(),
                                       models::binMesh(),        models::fenceMesh(12),         models::snowSlabMesh({4, 6}, 0.2f),
                                       models::snowfallMesh(40, 20, 50, 7), models::storageTankMesh(7.5f, 10, {1, 0, 0, 1}),
                                       models::dispenserMesh({1, 0, 0, 1})};
  for (const auto& m : meshes) EXPECT_EQ(faultsOf(m), "");
  auto fall = models::snowfallMesh(40, 20, 50, 7);
  // Two stacked boxes 20 high reach 40, with 0.2 to spare. The 50 flakes asked for are likewise
  // doubled to 100 pieces.
  EXPECT_LE(fall->boundsMax.y, 40.2f) << "two copies of the box, one above the other";
  EXPECT_EQ(fall->pieces.size(), 100u);
  EXPECT_EQ(models::snowfallMesh(40, 20, 50, 7)->vertices[0].position, fall->vertices[0].position) << "seeded";
}

}  // namespace
