// Inside the SDK: the state of one ad unit (an id of one format) in the simulated network.
#pragma once

#include <map>
#include <string>

#include "platform/packages/ads-sdk/ads_sdk.h"

namespace ads {

struct Sdk::Unit {
  enum class State { Idle, Loading, Loaded };

  AdFormat format = AdFormat::Banner;
  std::string id;
  State state = State::Idle;
  double due = 0;          // s: when the running load answers
  ErrorInfo failure;       // the answer, decided when the load was asked for
  bool willFail = false;
  std::uint64_t order = 0;  // creation order, to answer loads due together in order

  // Banners and the medium rectangle only.
  bool created = false;
  bool shown = false;
  bool hasAd = false;
  int creative = 0;
  double nextRefresh = -1;  // s; < 0: none planned
  ScreenPosition position = ScreenPosition::BottomCenter;
  engine::Color background = engine::Color::clear();
  std::map<std::string, std::string> extras;
};

}  // namespace ads
