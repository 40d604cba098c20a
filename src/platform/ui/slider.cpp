/*
 * Keeps a number within a range and mirrors it in a fill image. Both setters clamp, store and
 * refresh the fill. Only setValue then calls the bindings, and only on a change.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/graphic.h"

namespace ui {

void Slider::describe(engine::Describer<Slider>& d) {
  d.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("fillImage", &Slider::fillImage)
      .field("value", &Slider::value_)
      .operation("setValue", &Slider::setValue);
}
HW_REGISTER(Slider)

float Slider::clampValue(float v) const {
  // Ordering the ends lets minValue exceed maxValue.
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  float nv = clampValue(v);
  if (nv == value_) return;
  value_ = nv;
  syncFill();
  // Handlers run last, so they find the new value and fill in place.
  for (const auto& b : onValueChanged) b.call(gameObject(), engine::Value{value_});
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  syncFill();
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  // A reversed range works too: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25. An empty range
  // gives 0 rather than dividing by zero.
  return span == 0 ? 0 : (value_ - minValue) / span;
}

void Slider::syncFill() {
  if (fillImage) fillImage->setFillAmount(normalizedValue());
}

void Slider::bindValueChanged(engine::Component* target, std::string_view operation,
                              engine::SourceLocation where) {
  Binding b = makeBinding(target, operation, {}, where);
  // A binding without an operation is dropped.
  if (b.operation) onValueChanged.push_back(std::move(b));
}

}  // namespace ui
