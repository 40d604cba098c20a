// A scenario's finger on the touch screen: presses and lets go of buttons through the input
// router, at the button's centre, so a button under a dialog or another control cannot be
// pressed by a script any more than by a player.
#pragma once

#include <string>
#include <vector>

namespace ui {
class Button;
}  // namespace ui

namespace automation {

class CommandTable;
class Session;

// The expectation `expect reachable REF true|false`: whether a finger could press the button.
void registerFingerExpectations(CommandTable& table);

// A new finger goes down at the centre of the first of the buttons a finger could reach
// (candidates in order of preference). Throws Failure naming `what` when none is: "… is
// covered by Objective Dialog", "… is off the screen", "… is not on a canvas". Returns the
// button it went down on.
ui::Button& fingerDown(Session& s, const std::vector<ui::Button*>& candidates,
                           const std::string& what);
// Why a finger could reach none of the buttons ("is covered by Objective Dialog"); empty
// when it could reach one.
std::string unreachable(Session& s, const std::vector<ui::Button*>& candidates);
// The finger holding the button (if any) lifts where it went down; the button clicks when
// it is still the one under that point.
void fingerUp(Session& s, ui::Button& button);

}  // namespace automation
