// The car that catches fire: the fire shows on the contact that takes EnemyHealth to 0
// (the fifth with 5, the first with 1) and on every later one; a truck with two "Player"
// colliders is one contact per entry. The car as the traffic builder makes it (its volume
// on a child) hears the truck too.
#include <gtest/gtest.h>

#include "traffic/enemy_cars.h"
#include "traffic/traffic_builder.h"
#include "traffic_world.h"

namespace {

class EnemyCarsTest : public traffictest::TrafficWorld {
 protected:
  traffic::EnemyCars* enemy(int health, bool withFire = true) {
    engine::GameObject* car = engine.createObject("Enemy");
    car->setActive(false);
    auto* t = car->addComponent<physics::BoxCollider>();
    t->isTrigger = true;
    t->size = {6, 4, 8};
    if (withFire) car->addChild("Fire")->setActive(false);
    auto* e = car->addComponent<traffic::EnemyCars>();
    e->EnemyHealth = health;
    car->setActive(true);
    return e;
  }
  // The truck drives into the car's trigger volume and out again.
  void touch(engine::GameObject* truck) {
    moveTo(truck, {0, 1, -3});
    frames(2);
    moveTo(truck, {0, 1, -40});
    frames(2);
  }
};

TEST_F(EnemyCarsTest, FireShowsOnTheContactThatUsesUpItsHealth) {
  struct Case {
    const char* name;
    int health;
    bool twoColliders;
    int firstFireContact;
  };
  const Case cases[] = {{"health 5", 5, false, 5}, {"health 1", 1, false, 1}, {"a two-collider truck", 5, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traffic::EnemyCars* e = enemy(c.health);
    engine::GameObject* truck = vehicle("Truck", {0, 1, -40}, true, c.twoColliders);
    engine::GameObject* fire = e->gameObject().findChild("Fire");
    for (int contact = 1; contact <= c.firstFireContact; ++contact) {
      EXPECT_FALSE(fire->activeSelf()) << "before contact " << contact;
      touch(truck);
    }
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_EQ(e->EnemyHealth, 0);
    // Put out by the scene, it shows again on the next contact.
    fire->setActive(false);
    touch(truck);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_EQ(e->EnemyHealth, -1);
    engine.destroy(&e->gameObject());
    engine.destroy(truck);
    frames(1);
  }
}

TEST_F(EnemyCarsTest, TheBuiltParkedCarCatchesFireOnTheFifthContact) {
  traffic::TrafficContent content;
  content.enemyCars.push_back({"Smoking Hatchback", {0, 0}, 0, 5});
  engine::GameObject* city = engine.createObject("City");
  engine::GameObject* built = nullptr;
  engine.build(*scene, [&](engine::Scene& s) {
    built = traffic::buildTraffic(s, *city, content, gamestate::TrafficDensity::Normal);
  });
  engine::GameObject* car = built->findChild("Enemy Cars")->findChild("Smoking Hatchback");
  auto* e = car->getComponent<traffic::EnemyCars>();
  engine::GameObject* truck = vehicle("Truck", {0, 1, -40}, true);
  for (int contact = 1; contact <= 5; ++contact) {
    EXPECT_FALSE(car->findChild("Fire")->activeSelf()) << "before contact " << contact;
    touch(truck);
  }
  EXPECT_EQ(e->EnemyHealth, 0);
  EXPECT_TRUE(car->findChild("Fire")->activeSelf());
}

TEST_F(EnemyCarsTest, OnlyThePlayerCounts) {
  traffic::EnemyCars* e = enemy(1);
  touch(vehicle("Bus", {0, 1, -40}, false));
  EXPECT_EQ(e->EnemyHealth, 1);
}

TEST_F(EnemyCarsTest, WithoutAFireChildItSaysSoOnce) {
  traffic::EnemyCars* e = enemy(1, false);
  engine::GameObject* truck = vehicle("Truck", {0, 1, -40}, true);
  touch(truck);
  touch(truck);
  EXPECT_EQ(e->EnemyHealth, -1);
  EXPECT_EQ(count("EnemyCars on Enemy: no \"Fire\" child"), 1);
}

}  // namespace
