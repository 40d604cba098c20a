// TestAds: a panel of buttons that exercises every ad operation on a device, and logs the
// placement each rewarded video hands back. The game's own screens never open it.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace monetisation {

class TestAds : public engine::Component {
  HW_COMPONENT(TestAds)
 public:
  TestAds() = default;
  ~TestAds() override;

  void showbanner();
  void showbanner(int index);
  void hidebanner();
  void showmRecbanner();
  void hidemRecbanner();
  void showInterstitial();
  void showInterstitial(int index);
  void showrewardedVideo();
  void showrewardedVideoWithparameter();

  void onEnable() override;
  void onDisable() override;

 private:
  void rewardedVideoGrant(std::string placement);
  void unsubscribe();

  engine::Event<std::string>::Token rewardToken_ = 0;
};

}  // namespace monetisation
