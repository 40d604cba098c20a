// MRecGuard: the medium rectangle belongs to the level's stops (its start, the pause and the
// outcome dialogs). Whenever the level runs again — time moving and none of `holders`
// shown — by whatever path (resume button, back key, closing the map, …), the guard hides
// a medium rectangle that is still up, so no ad sits over the controls while driving.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace monetisation {

class MRecGuard : public engine::Component {
  HW_COMPONENT(MRecGuard)
 public:
  std::vector<engine::GameObject*> holders;  // dialogs and views during which it may stay

  void update() override;

  // True while the level is stopped: time frozen or a holder shown.
  bool held() const;

 private:
  bool wasHeld_ = false;
};

}  // namespace monetisation
