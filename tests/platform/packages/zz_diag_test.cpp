/*
 * Spawns a vehicle 0.05 m up, feeds it zero input for 150 steps of 0.02 s and prints its motion
 * every fifth step, asserting nothing.
 */
#include <cstdio>
#include "vehicle_fixture.h"
namespace {
class Diag : public packagestest::VehicleTest {};
TEST_F(Diag, Print) {
  spawn({0,0.05f,0});
  for (int i = 0; i < 150; ++i) {
    car->setExternalInput({0, 0, 0, 0});
    eng.step(0.02f);
    if (i % 5 == 0) std::printf("t=%.2f y=%.3f vy=%.3f pitch=%.2f roll=%.2f\n", i*0.02, position().y, truck.body->velocity.y, truck.object->transform().eulerAngles().x, truck.object->transform().eulerAngles().z);
  }
}
}
