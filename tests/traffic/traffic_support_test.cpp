// Log numbers in their shortest form, and "Player" contacts counted per vehicle.
#include <gtest/gtest.h>

#include "traffic/traffic_support.h"
#include "traffic_world.h"

namespace {

TEST(ShortNumberTest, PrintsTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{7.5f, "7.5"}, Case{8, "8"}, Case{12.25f, "12.25"}, Case{0.1f, "0.1"},
                        Case{-3.5f, "-3.5"}, Case{123456.5f, "123456.5"}})
    EXPECT_EQ(traffic::shortNumber(c.value), c.text) << c.value;
}

class PlayerContactsTest : public traffictest::TrafficWorld {};

TEST_F(PlayerContactsTest, AVehicleIsInWithItsFirstColliderAndOutWithItsLast) {
  engine::GameObject* truck = vehicle("Truck", {0, 0, 0}, true, true);
  engine::GameObject* other = vehicle("Other Truck", {20, 0, 0}, true);
  auto* body = truck->getComponent<physics::Collider>();
  auto* cab = truck->findChild("Cab")->getComponent<physics::Collider>();
  auto* third = other->getComponent<physics::Collider>();
  traffic::PlayerContacts c;
  EXPECT_TRUE(c.enter(*body));
  EXPECT_FALSE(c.enter(*cab));
  EXPECT_FALSE(c.enter(*body));  // reported twice: still one
  EXPECT_TRUE(c.enter(*third));  // another vehicle comes in by itself
  EXPECT_FALSE(c.exit(*body));
  EXPECT_TRUE(c.exit(*cab));
  EXPECT_FALSE(c.exit(*cab));  // never in any more
  EXPECT_TRUE(c.exit(*third));
}

}  // namespace
