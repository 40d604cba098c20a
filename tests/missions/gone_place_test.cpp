// The stop a pick-up used last is destroyed under the truck: the pick-up reads no place and
// no passenger group from then on and the level plays on.
#include "missions/mission_world.h"

namespace missiontest {
namespace {

using missions::checkparking;

using GonePlace = MissionWorld;

TEST_F(GonePlace, PickUpForgetsADestroyedStop) {
  startAt(8);
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([] { return checkparking::parksucces; }, 2));
  const engine::TypeInfo& type = pickup->type();
  auto objectField = [&](const char* name) {
    const engine::FieldInfo* f = type.field(name);
    return f ? std::get<GameObject*>(f->get(pickup)) : nullptr;
  };
  ASSERT_EQ(objectField("parkingobj"), stop);

  engine.destroy(stop);
  frames(1);
  EXPECT_EQ(objectField("parkingobj"), nullptr);
  EXPECT_EQ(objectField("passenger"), nullptr);
  frames(120);  // the hold's routines run on without the stop
  EXPECT_EQ(objectField("parkingobj"), nullptr);
}

}  // namespace
}  // namespace missiontest
