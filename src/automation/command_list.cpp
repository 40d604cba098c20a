// The one list of scenario command sets. A new set adds its declaration and one call here.
#include "automation/command_table.h"

namespace automation {

void registerCoreCommands(CommandTable& table);
void registerCoreExpectations(CommandTable& table);
void registerDriveCommands(CommandTable& table);
void registerFingerExpectations(CommandTable& table);
void registerPhysicsCommands(CommandTable& table);
void registerAdsCommands(CommandTable& table);
void registerSoundCommands(CommandTable& table);

namespace {
CommandTable makeStandard() {
  CommandTable table;
  registerCoreCommands(table);
  registerCoreExpectations(table);
  registerDriveCommands(table);
  registerFingerExpectations(table);
  registerPhysicsCommands(table);
  registerAdsCommands(table);
  registerSoundCommands(table);
  return table;
}
}  // namespace

const CommandTable& standardCommands() {
  static const CommandTable table = makeStandard();
  return table;
}

}  // namespace automation
