// Draws the screen-space canvases over the 3D view: each canvas in sorting order, its
// elements depth first (children over parents), laid out from the 1280x720 reference and
// scaled to the screen. Elements follow their object's scale and turn about the screen
// axis around their pivot (pressed buttons shrink, needles turn).
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math.h"
#include "platform/render/gl_api.h"
#include "platform/render/gui_label.h"
#include "platform/render/shader.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace ui {
class Image;
class Button;
class Text;
class Slider;
}  // namespace ui

namespace render {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer() { release(); }
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool init();  // false when the shaders fail; a missing font only disables text
  void release();
  void draw(engine::Engine& engine, int screenWidth, int screenHeight, std::uint64_t frame);
  // Immediate-mode labels of this frame, over everything else.
  void drawLabels(const std::vector<GuiLabel>& labels, int screenWidth, int screenHeight, std::uint64_t frame);
  TextRenderer& text() { return text_; }
  // GL draw calls since the count was last reset.
  int drawCalls() const { return drawCalls_; }
  void resetDrawCalls() { drawCalls_ = 0; }

 private:
  struct Vertex {
    float x, y, u, v;
  };
  enum class Shape { Rect = 0, Rounded = 1, Ellipse = 2 };

  void drawNode(const engine::GameObject& o, const ui::Rect& parent, const glm::mat3& parentM,
                bool isRoot);
  void drawImage(const ui::Image& image, const ui::Rect& r, const glm::mat3& m, engine::Color tint);
  void drawText(const ui::Text& text, const ui::Rect& r, const glm::mat3& m);
  // Text in a box: hAlign 0 left, 1 centre, 2 right; vAlign 0 top, 1 middle, 2 bottom.
  void drawTextBox(const std::string& text, int face, float fontSize, int hAlign, int vAlign,
                   engine::Color color, const ui::Rect& r, const glm::mat3& m);
  void drawOutline(const ui::Rect& r, const glm::mat3& m, float widthUnits, engine::Color color);
  void beginPass(int w, int h);
  void endPass();
  void drawSliderDefault(const ui::Slider& slider, const ui::Rect& r, const glm::mat3& m);
  void drawQuad(const ui::Rect& r, const glm::mat3& m, engine::Color color, Shape shape, float radius);
  void submit(const std::vector<Vertex>& verts, engine::Color color, GLuint texture, Shape shape,
              glm::vec2 sizePx, float radiusPx);

  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  GLint uScreen_ = -1, uColor_ = -1, uTex_ = -1, uMode_ = -1, uShape_ = -1, uSize_ = -1, uRadius_ = -1;
  TextRenderer text_;
  bool textReady_ = false;
  float scale_ = 1;  // canvas units to pixels of the canvas being drawn
  std::uint64_t frame_ = 0;
  std::set<std::string> unknownSprites_;
  const ui::Button* focusedButton_ = nullptr;  // outlined for keyboard and gamepad
  std::vector<Vertex> scratch_;
  int drawCalls_ = 0;
};

}  // namespace render
