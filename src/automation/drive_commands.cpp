// The scenario's driving command: holds or lets go of one of the on-screen driving
// controls, the way a finger on the touch screen would, so scripts drive the vehicle
// through the same path as a player; or hands the truck to the autopilot and takes it back.
//   drive accelerator|brake|handbrake|left|right|auto on|off
#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/finger.h"
#include "automation/session.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace automation {

namespace {

// The driving controls the vehicle reads: the last enabled set, found by its class in the
// describe table (this module does not link the vehicle packages).
constexpr const char* kControlsClass = "MobileControls";

engine::Component* activeDrivingControls(engine::Engine& e) {
  const engine::TypeInfo* type = engine::TypeRegistry::find(kControlsClass);
  if (!type) return nullptr;
  engine::Component* found = nullptr;
  e.forEachComponent([&](engine::Component* c) {
    if (c->isActiveAndEnabled() && c->type().isA(*type)) found = c;
  });
  return found;
}

// The autopilot of the loaded level, found by its class in the describe table: it takes the
// truck (`drive auto on`) or gives it back.
void setAutopilot(engine::Engine& e, bool on) {
  const engine::TypeInfo* type = engine::TypeRegistry::find("Autopilot");
  engine::Component* pilot = nullptr;
  if (type)
    e.forEachComponent([&](engine::Component* c) {
      if (!pilot && c->type().isA(*type)) pilot = c;
    });
  const engine::FieldInfo* field = pilot ? pilot->type().field("engaged") : nullptr;
  if (!field || !field->set) throw Failure("no autopilot in the loaded scenes");
  field->set(pilot, engine::Value{on});
}

}  // namespace

void registerDriveCommands(CommandTable& t) {
  t.addCommand({"drive", "drive accelerator|brake|handbrake|left|right|auto on|off",
                [](Args& a, const CommandTable&) -> Action {
                  std::string control =
                      a.choice("driving control", {"accelerator", "brake", "handbrake", "left", "right", "auto"});
                  bool on = a.choice("control state", {"on", "off"}) == "on";
                  a.finish();
                  if (control == "auto") return [on](Session& s) { setAutopilot(s.engine(), on); };
                  // The names this command reads through the describe table, checked before
                  // the first frame.
                  const engine::TypeInfo* type = engine::TypeRegistry::find(kControlsClass);
                  if (!type || !type->field(control))
                    throw ScriptError(std::string("the driving controls (") + kControlsClass +
                                      ") have no field '" + control + "'");
                  return [control, on](Session& s) {
                    engine::Component* controls = activeDrivingControls(s.engine());
                    if (!controls) throw Failure("no on-screen driving controls are active");
                    const engine::FieldInfo* field = controls->type().field(control);
                    engine::Value v = field && field->get ? field->get(controls) : engine::Value{};
                    auto* held = std::get_if<engine::Component*>(&v);
                    auto* button = held ? dynamic_cast<ui::Button*>(*held) : nullptr;
                    if (!button) throw Failure("the driving controls have no " + control + " button");
                    if (on) {
                      if (!button->gameObject().activeInHierarchy())
                        throw Failure("the " + control + " button is hidden");
                      if (!button->isPressed())
                        fingerDown(s, {button}, "the " + control + " button");
                    } else {
                      fingerUp(s, *button);
                    }
                  };
                }});
}

}  // namespace automation
