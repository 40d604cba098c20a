/*
 * Sets up one level in two steps and later hands out its parking places. awake stores the level
 * number in a static, and start relies on it to activate the level's objects, report the start and
 * choose the objective. SetParking has to run after start, because start clears lastparking. The
 * counters and the last place are static, so they outlive the component unless code here resets
 * them.
 */
#include "level/level_manager.h"

#include "game-state/constants.h"
#include "game-state/pref_keys.h"
#include "level/level_report.h"
#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace level {

using engine::GameObject;
using gamestate::Constants;

int LevelManager::LevelNumber = 0;
int LevelManager::LevelTotalCoin = 0;
int LevelManager::passenger = 0;
GameObject* LevelManager::lastparking = nullptr;
int LevelManager::TotalsParking = 0;

namespace {

constexpr const char* kFirstObjective = "Fill the Tanker from oil refinery";
constexpr const char* kFillObjective = "Drive Carefully and fill the Tanker from oil refinery";
constexpr const char* kDeliverObjective =
    "Drive Carefully and deliver the oil to pointed Petrol Pump";

}  // namespace

void LevelManager::describe(engine::Describer<LevelManager>& d) {
  d.staticField("LevelNumber", &LevelNumber)
      .staticField("LevelTotalCoin", &LevelTotalCoin)
      .field("objectivedialoge", &LevelManager::objectivedialoge)
      .field("rand", &LevelManager::rand)
      .field("parkingpos", &LevelManager::parkingpos)
      .staticField("passenger", &passenger)
      .field("cashtext", &LevelManager::cashtext)
      .staticField("lastparking", &lastparking)
      .staticField("TotalsParking", &TotalsParking)
      .field("Civilians", &LevelManager::Civilians)
      .field("redpoint", &LevelManager::redpoint)
      .operation("SetParking", &LevelManager::SetParking);
}
HW_REGISTER(LevelManager)

// Creation runs before any start of the scene, and before the vehicle manager (made after
// this component) places the vehicle on this level's start point.
void LevelManager::awake() { LevelNumber = gamestate::levelToPlay(prefs()); }

void LevelManager::start() {
  lastparking = nullptr;
  passenger = 0;
  if (cashtext) cashtext->text = std::to_string(prefs().getInt(gamestate::keys::cash));
  // Children count from 0, so level 1 activates child 0 and level 15 activates child 14.
  if (GameObject* levelObjects = gameObject().child(LevelNumber - 1)) levelObjects->setActive(true);
  if (objectivedialoge) objectivedialoge->setActive(true);
  reportLevelStart(LevelNumber);
  LevelType();
}

// Comparing with chosen_ leaves the static alone when another instance has since put its own place
// there.
void LevelManager::onDestroy() {
  // The chosen place belongs to this scene: never leave the static pointing at a freed object.
  if (lastparking && lastparking == chosen_) lastparking = nullptr;
}

void LevelManager::LevelType() {
  if (LevelNumber < 1 || LevelNumber > kLevelCount) return;
  // Odd levels fill and even ones deliver: level 3 gets the fill text and tankFill true, level 4
  // the deliver text and false.
  const bool filling = LevelNumber % 2 == 1;
  const char* text = LevelNumber == 1 ? kFirstObjective : filling ? kFillObjective : kDeliverObjective;
  GameObject* holder = objectivedialoge ? objectivedialoge->child(0) : nullptr;
  GameObject* label = holder ? holder->child(0) : nullptr;
  if (auto* t = label ? label->getComponent<ui::Text>() : nullptr) t->text = text;
  Constants::tankFill = filling;
}

void LevelManager::SetParking(int num) {
  // Holds the number asked for, even when there are fewer candidates and the loop stops early.
  TotalsParking = num;
  for (int i = 0; i < num; ++i) {
    // Once every candidate is taken, the remaining picks have nothing to choose from.
    if (!parkingpos || parkingpos->childCount() == 0) return;
    const int r = engine().random().range(0, parkingpos->childCount());
    rand = r;
    GameObject* place = parkingpos->child(r);
    place->setActive(true);
    lastparking = place;
    chosen_ = place;
    // Detaching the place takes it out of parkingpos, so childCount drops and a later pick cannot
    // choose it again: 5 candidates leave 4 for the next pass.
    place->setParent(nullptr, true);
  }
}

}  // namespace level
