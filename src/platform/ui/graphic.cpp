/*
 * Publishes the fields of the visible elements by name and registers their types; the only
 * behaviour here is the clamp on an image's fill.
 */
#include "platform/ui/graphic.h"

namespace ui {

void Graphic::describe(engine::Describer<Graphic>& d) {
  d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}
HW_REGISTER(Graphic)

void Text::describe(engine::Describer<Text>& d) {
  d.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold);
}
// Registered with Graphic as its base, so this table lists only what Text adds; color and
// raycastTarget are described once, in Graphic.
HW_REGISTER_WITH_BASE(Text, Graphic)

void Image::describe(engine::Describer<Image>& d) {
  d.field("sprite", &Image::sprite)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount_)
      .field("cornerRadius", &Image::cornerRadius);
}
HW_REGISTER_WITH_BASE(Image, Graphic)

void Image::setFillAmount(float v) { fillAmount_ = engine::clamp01(v); }

}  // namespace ui
