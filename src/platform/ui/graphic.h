// Visible UI elements: the shared colour and hit flag, text and images (with fill).
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {

class Graphic : public engine::Component {
  HW_COMPONENT(Graphic)
 public:
  engine::Color color = engine::Color::white();
  bool raycastTarget = true;  // takes pointer input
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
  HW_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 28;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  // A dark edge round the glyphs, for text that lies over the moving 3-D view where no
  // single colour of its own stays readable; alpha 0 draws none.
  engine::Color outline{0, 0, 0, 0};
};

enum class FillMethod { Simple, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  HW_COMPONENT(Image)
 public:
  std::string sprite;  // name of a shape or picture; empty draws a plain rectangle
  FillMethod fillMethod = FillMethod::Simple;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right. Radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  float cornerRadius = 0;  // canvas units

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);  // kept within 0..1

 private:
  float fillAmount_ = 1;
};

}  // namespace ui
