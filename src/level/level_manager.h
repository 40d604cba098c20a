// LevelManager: turns the saved level number into the level being played. It holds the
// number for the whole scene, activates that level's objects (its own child number N-1),
// shows the objective dialog with the level's task, marks tank-filling levels, shows the
// cash and reports the level start. SetParking picks the level's parking places at random.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace level {

class LevelManager : public engine::Component {
  HW_COMPONENT(LevelManager)
 public:
  static constexpr int kLevelCount = 15;

  static int LevelNumber;     // the level being played, from 1; read from "levelno" on creation
  static int LevelTotalCoin;  // kept for the data model; nothing uses it
  engine::GameObject* objectivedialoge = nullptr;  // its child 0's child 0 holds the task text
  int rand = 0;                                    // candidate index SetParking picked last
  engine::GameObject* parkingpos = nullptr;        // parent of the candidate parking places
  static int passenger;                  // boardings after which the final place is shown
  ui::Text* cashtext = nullptr;      // the HUD cash text
  static engine::GameObject* lastparking;  // the last place SetParking activated
  static int TotalsParking;                // places SetParking was asked for; kept across levels
  engine::GameObject* Civilians = nullptr;  // scene content; nothing uses it
  std::string redpoint;                     // sprite name; nothing uses it

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Activates `num` different candidates of `parkingpos` at random, each taken out from
  // under it (it keeps its place in the world); the last one becomes `lastparking`.
  void SetParking(int num);

 private:
  // The objective text and tank-filling flag of the level; levels outside 1..15 keep both.
  void LevelType();

  engine::GameObject* chosen_ = nullptr;  // the place this component last made lastparking
};

}  // namespace level
