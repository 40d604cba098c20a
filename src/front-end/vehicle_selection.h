// vehicleSelection: the garage. One truck on show at a time, paged both ways with wrapping;
// cash, price and lock sign; buying with cash; 500 cash for a rewarded video at most once in
// 12 s; four stat bars that grow 0.02 per frame up to the truck's targets; Play goes on only
// with an owned truck.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace gamestate {
class SoundManager;
}  // namespace gamestate

namespace frontend {

class vehicleSelection : public engine::Component {
  HW_COMPONENT(vehicleSelection)
 public:
  engine::GameObject* vehiclelock = nullptr;    // lock sign over a truck not yet owned
  engine::GameObject* lockedDialoge = nullptr;  // Play pressed on a locked truck
  engine::GameObject* vehicle = nullptr;        // child n is the display of truck n
  ui::Text* cashtext = nullptr;
  ui::Text* vehicleprice = nullptr;  // price of the truck on show while it is locked
  engine::GameObject* Buybtn = nullptr;
  std::vector<int> vehicleprices;  // cash, per truck
  gamestate::SoundManager* sound = nullptr;
  engine::GameObject* cashWaringDialoge = nullptr;
  ui::Text* cashWarningText = nullptr;  // its message: what the player can do now
  engine::GameObject* ConratulationDialoge = nullptr;
  ui::Text* ConratulationDialoge_text = nullptr;
  ui::Image* SpeedBar = nullptr;
  ui::Image* engineBar = nullptr;
  ui::Image* SteerBar = nullptr;
  ui::Image* Powerbar = nullptr;
  std::vector<float> SpeedBarValue;  // fill at which each bar stops, per truck (0..1)
  std::vector<float> EngineBarValue;
  std::vector<float> SteerBarValue;
  std::vector<float> PowerBarValue;
  std::vector<engine::GameObject*> rewardedVideoBtn;

  static constexpr int kVideoCash = 500;
  static constexpr float kVideoLockout = 12;  // s of scaled time between two video rewards
  static constexpr float kBarStep = 0.02f;    // fill added per frame

  void awake() override;
  void update() override;

  void NextVehicle(engine::GameObject* obj);
  void PrevVehicle(engine::GameObject* obj);
  void BuyBtn(engine::GameObject* obj);
  void Locked();
  void lockedOKBtn(engine::GameObject* obj);
  void CashWarningBack();
  void Congrats_Ok();
  void Play(engine::GameObject* obj);
  void Back(engine::GameObject* obj);
  void ButtonReleased(engine::GameObject* btn);
  void WatchVideo();

 private:
  void resetVeriable();  // scheduled by name 12 s after a video reward
  void setcash();
  void SetLock();
  void SetProperties(int vehicleno);
  void resetBars();
  void turnPage(engine::GameObject* obj, int direction);
  int priceOf(int vehicleno) const;
  engine::Routine SpeedBarfill(int vehicleno);
  engine::Routine EngineBarFill(int vehicleno);
  engine::Routine SteerBarFill(int vehicleno);
  engine::Routine PowerBarFill(int vehicleno);
  static engine::Routine fillBar(ui::Image* bar, float target);

  int vehiclecount = 0;        // number of the truck on show
  bool watchvideorun = false;  // a video reward was given less than 12 s ago
};

}  // namespace frontend
