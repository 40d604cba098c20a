// Every truck of the shipped catalogue gets a sound model of its own: closed, outward
// pieces, within the body the physics gives it, with the tank and axles the catalogue says.
#include "models/truck_model.h"

#include <gtest/gtest.h>

#include "models/fault_text.h"

#include <fstream>
#include <set>
#include <tuple>

#include "game-state/truck_catalog.h"
#include "platform/engine/assets.h"

namespace {

using models::TruckModel;

gamestate::TruckCatalog shipped() {
  std::ifstream in(engine::assetPath("trucks.json"));
  return gamestate::parseTruckCatalog(std::string(std::istreambuf_iterator<char>(in), {}), "trucks.json");
}

using modelstest::faultsOf;

TEST(TruckModel, EachCatalogueTruckIsSoundAndWithinItsBody) {
  const auto catalog = shipped();
  ASSERT_TRUE(catalog.ok());
  std::set<std::tuple<std::size_t, float, float, std::size_t>> looks;
  for (const auto& truck : catalog.trucks) {
    SCOPED_TRACE(truck.name);
    TruckModel m = models::buildTruckModel(truck.look);
    for (const auto* mesh : {&m.body, &m.frontWheel, &m.rearWheel, &m.brakeLamps, &m.reverseLamps,
                             &m.leftIndicators, &m.rightIndicators}) {
      ASSERT_TRUE(*mesh);
      EXPECT_EQ(faultsOf(*mesh), "");
    }
    const render::ModelMesh& body = *m.body;
    // Length as the physics box, width to the mirrors, and on the road.
    EXPECT_LE(body.boundsMax.z, models::kTruckHalfLength + 0.16f);
    EXPECT_GE(body.boundsMin.z, -models::kTruckHalfLength - 0.16f);
    EXPECT_GT(body.boundsMax.z - body.boundsMin.z, 2 * models::kTruckHalfLength - 0.2f);
    EXPECT_LE(body.boundsMax.x, models::kMirrorReach + 0.01f);
    EXPECT_GE(body.boundsMin.x, -models::kMirrorReach - 0.01f);
    EXPECT_GT(body.boundsMin.y, 0.2f) << "nothing drags on the road";
    EXPECT_LE(body.boundsMax.y, models::kTruckTopLimit);
    // The tank: its tips are as far apart as the catalogue says, its top as its diameter.
    EXPECT_NEAR(m.fillPoint.y, 1.25f + truck.look.tankDiameter + 0.1f, 0.01f);
    EXPECT_EQ(m.axles.size(), static_cast<std::size_t>(truck.look.axles));
    EXPECT_EQ(m.frontWheel->boundsMax.y, models::kTruckWheelRadius);
    looks.insert({body.vertices.size(), body.boundsMax.y, body.boundsMin.z, m.axles.size()});
  }
  EXPECT_EQ(looks.size(), catalog.trucks.size()) << "each truck its own model";
}

TEST(TruckModel, TankLengthFollowsTheLookAndStaysBehindTheCab) {
  for (auto cab : {models::CabStyle::Cabover, models::CabStyle::Sleeper, models::CabStyle::Bonnet}) {
    models::TruckLook look;
    look.cab = cab;
    look.tankLength = models::kTankMinLength;
    TruckModel shortTank = models::buildTruckModel(look);
    look.tankLength = 99;  // more than any cab leaves room for: held to the room
    TruckModel longTank = models::buildTruckModel(look);
    EXPECT_NEAR(longTank.fillPoint.z - shortTank.fillPoint.z, 0.7f * (models::tankRoom(cab) - models::kTankMinLength),
                0.01f);
    EXPECT_EQ(faultsOf(longTank.body), "");
  }
}

}  // namespace
