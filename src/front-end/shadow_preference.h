// ShadowPreference: puts the player's stored shadow choice into effect when a scene starts,
// so a choice made in an earlier run holds without opening the settings again.
// Before the choice exists the project's default quality stays; a preset the command line
// chose for the run stays too.
#pragma once

#include "platform/engine/component.h"

namespace frontend {

class ShadowPreference : public engine::Component {
  HW_COMPONENT(ShadowPreference)
 public:
  void awake() override;
};

}  // namespace frontend
