// ShadowPreference: puts the player's stored shadow choice into effect when the game reaches
// its menu, so a choice made in an earlier run holds without opening the settings again.
// Before the choice exists the project's default quality stays.
#pragma once

#include "platform/engine/component.h"

namespace frontend {

class ShadowPreference : public engine::Component {
  HW_COMPONENT(ShadowPreference)
 public:
  void awake() override;
};

}  // namespace frontend
