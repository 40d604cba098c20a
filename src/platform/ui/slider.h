// A slider: a value within a range, moved by dragging or by code; value changes are
// announced to the operations bound to it.
#pragma once

#include "platform/engine/source_location.h"
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/binding.h"

namespace ui {

class Image;

class Slider : public engine::Component {
  HW_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Image* fillImage = nullptr;  // shows the value as its fill amount, when set

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); announces a change to the bindings.
  void setValue(float v);
  // Without announcing it.
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

  // Operations that receive the new value on every change.
  std::vector<Binding> onValueChanged;
  void bindValueChanged(engine::Component* target, std::string_view operation,
                        engine::SourceLocation where = engine::SourceLocation::current());

 private:
  float clampValue(float v) const;
  void syncFill();
  float value_ = 0;
};

}  // namespace ui
