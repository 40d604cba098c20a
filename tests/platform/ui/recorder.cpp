/*
 * Registers the recorder's operations under the names that the tests pass to bind() as strings.
 */
#include "ui_fixture.h"

namespace uitest {

void Recorder::describe(engine::Describer<Recorder>& d) {
  d.operation("pressed", &Recorder::pressed)
      .operation("released", &Recorder::released)
      .operation("clicked", &Recorder::clicked)
      .operation("hideSelf", &Recorder::hideSelf);
}
HW_REGISTER(Recorder)

}  // namespace uitest
