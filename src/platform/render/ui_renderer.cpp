/*
 * Draws UI trees and immediate-mode labels as blended triangles, one GL draw call per shape or
 * text. draw sorts the outermost canvases and walks each through drawNode, which resolves a
 * rectangle and a matrix per object and hands them to the image, text or slider drawing; these all
 * end in submit. Rectangles are in canvas units with y up, and the matrix takes them to pixels.
 * scale_ and frame_ are set before drawing and read by the text code, and submit relies on the
 * state set by beginPass. drawLabels comes after draw in a frame, because it also ages the text
 * cache.
 */
#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/fill_geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_input.h"

namespace render {

namespace {

// aPos is in pixels from the bottom left: x = 640 on a 1280 wide screen becomes 640 / 1280 * 2 - 1
// = 0, the middle. aLocal runs 0 to 1 over the element and serves as texture coordinate and as
// position within the shape.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
  vLocal = aLocal;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The uShape numbers must match the Shape enum. For both curved shapes d is the distance to the
// edge in pixels, negative inside, and coverage falls from 1 at d = -0.5 to 0 at d = 0.5, a smooth
// edge one pixel wide. Example for a rounded 100 by 40 box with radius 10: at its very corner p =
// (50, 20) and q = (10, 10), so d = 14.1 - 10 = 4.1 and the pixel is dropped. The ellipse divides
// by fwidth to get pixels, with a floor against division by zero.
const char* kUiFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uMode;
uniform int uShape;
uniform vec2 uSize;
uniform float uRadius;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  if (uMode == 1) c *= texture(uTex, vLocal);
  if (uShape == 1) {
    vec2 p = (vLocal - 0.5) * uSize;
    vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (uShape == 2) {
    float r = length((vLocal - 0.5) * 2.0);
    float d = (r - 1.0) / max(fwidth(r), 1e-4);
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

glm::vec2 apply(const glm::mat3& m, float x, float y) {
  glm::vec3 p = m * glm::vec3(x, y, 1);
  return {p.x, p.y};
}

glm::mat3 translate2(float x, float y) {
  glm::mat3 m(1);
  m[2] = glm::vec3(x, y, 1);
  return m;
}

// The element's turn about the screen axis, from its local rotation.
float screenAngle(engine::Quat q) {
  // The direction of the turned x axis gives the angle: a turn of -36 degrees about z gives (0.81,
  // -0.59), and atan2 returns -36 degrees in radians.
  engine::Vec3 x = q * engine::Vec3::right();
  return std::atan2(x.y, x.x);
}

bool hasGraphic(const engine::GameObject& o) {
  return o.getComponentInChildren<ui::Graphic>(true) != nullptr;
}

}  // namespace

bool UiRenderer::init() {
  if (!program_.build("ui", kUiVertex, kUiFragment)) return false;
  uScreen_ = program_.uniform("uScreen");
  uColor_ = program_.uniform("uColor");
  uTex_ = program_.uniform("uTex");
  uMode_ = program_.uniform("uMode");
  uShape_ = program_.uniform("uShape");
  uSize_ = program_.uniform("uSize");
  uRadius_ = program_.uniform("uRadius");
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
  gl::EnableVertexAttribArray(1);
  gl::BindVertexArray(0);
  textReady_ = text_.init();
  return true;
}

void UiRenderer::release() {
  text_.release();
  textReady_ = false;
  // The function pointer is null until GL is loaded, and the destructor comes here even when init
  // never ran.
  if (!gl::DeleteBuffers) return;
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  vbo_ = vao_ = 0;
  program_.release();
}

// Needs the program, vertex array and buffer bound by beginPass. Each call replaces the buffer's
// contents, so scratch_ can be refilled at once. Texture 0 selects plain colour; empty or fully
// transparent shapes cost no draw call.
void UiRenderer::submit(const std::vector<Vertex>& verts, engine::Color color, GLuint texture, Shape shape,
                        glm::vec2 sizePx, float radiusPx) {
  if (verts.empty() || color.a <= 0) return;
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STREAM_DRAW);
  gl::Uniform4f(uColor_, color.r, color.g, color.b, color.a);
  gl::Uniform1i(uMode_, texture ? 1 : 0);
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::Uniform1i(uShape_, static_cast<int>(shape));
  gl::Uniform2f(uSize_, sizePx.x, sizePx.y);
  gl::Uniform1f(uRadius_, radiusPx);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  ++drawCalls_;
}

void UiRenderer::drawQuad(const ui::Rect& r, const glm::mat3& m, engine::Color color, Shape shape,
                          float radius) {
  auto tris = fillTriangles(ui::FillMethod::Simple, 0, true, 1);
  scratch_.clear();
  for (auto p : tris) {
    glm::vec2 s = apply(m, r.x + p.x * r.w, r.y + p.y * r.h);
    scratch_.push_back({s.x, s.y, p.x, p.y});
  }
  // A column's length is the scale along that axis, whatever the turn, so the shader gets true
  // pixel sizes: 100 by 40 units at scale 1.5 become 150 by 60.
  float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
  submit(scratch_, color, 0, shape, {r.w * sx, r.h * sy}, radius * std::min(sx, sy));
}

void UiRenderer::drawImage(const ui::Image& img, const ui::Rect& r, const glm::mat3& m,
                           engine::Color tint) {
  Shape shape = Shape::Rect;
  float radius = img.cornerRadius;
  if (img.sprite == "circle" || img.sprite == "Knob") {
    shape = Shape::Ellipse;
  } else if (img.sprite == "rounded") {
    shape = Shape::Rounded;
    // A 180 by 80 button gets a radius of 80 * 0.25 = 20 units.
    if (radius <= 0) radius = std::min(r.w, r.h) * 0.25f;
  } else if (!img.sprite.empty() && unknownSprites_.insert(img.sprite).second) {
    engine::Log::info("render: no sprite named '" + img.sprite + "'; drawn as a plain rectangle");
  }
  if (shape == Shape::Rect && radius > 0) shape = Shape::Rounded;
  // Beyond half the shorter side the corners would overlap and the shader's inner box would turn
  // negative.
  radius = std::min(radius, std::min(r.w, r.h) * 0.5f);

  // A partial fill cuts the triangles, but their points stay in coordinates of the whole
  // rectangle, so a part-filled circle keeps the full circle's edge.
  auto tris = fillTriangles(img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount());
  scratch_.clear();
  for (auto p : tris) {
    glm::vec2 s = apply(m, r.x + p.x * r.w, r.y + p.y * r.h);
    scratch_.push_back({s.x, s.y, p.x, p.y});
  }
  float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
  engine::Color c = img.color;
  submit(scratch_, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, 0, shape, {r.w * sx, r.h * sy},
         radius * std::min(sx, sy));
}

constexpr float kTextOutlinePixels = 1.5f;

void UiRenderer::drawText(const ui::Text& t, const ui::Rect& r, const glm::mat3& m) {
  int align = t.alignment == ui::TextAlign::Left ? 0 : t.alignment == ui::TextAlign::Right ? 2 : 1;
  const int face = t.bold ? 1 : 0;
  const float size = static_cast<float>(t.fontSize);
  if (t.outline.a > 0 && scale_ > 0) {
    // The same glyphs in the edge colour, a pixel and a half round the text, then the text.
    const float d = kTextOutlinePixels / scale_;
    const float ways[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
    engine::Color edge = t.outline;
    // The edge fades together with its text.
    edge.a *= t.color.a;
    // The eight copies differ only in position, so they share one cached texture with the text
    // itself.
    for (const auto& w : ways) drawTextBox(t.text, face, size, align, 1, edge, {r.x + w[0] * d, r.y + w[1] * d, r.w, r.h}, m);
  }
  drawTextBox(t.text, face, size, align, 1, t.color, r, m);
}

void UiRenderer::drawTextBox(const std::string& text, int face, float fontSize, int hAlign, int vAlign,
                             engine::Color color, const ui::Rect& r, const glm::mat3& m) {
  if (!textReady_ || text.empty() || color.a <= 0) return;
  // Glyphs are rasterised at the canvas's pixel size, not stretched: 34 units at scale 1.5 give 51
  // px. An element's own scale stays in m, so a shrinking button does not fill the cache with new
  // sizes.
  int px = static_cast<int>(std::lround(fontSize * scale_));
  if (px < 1) return;
  const TextTexture* tex = text_.get({face, px, hAlign, text}, frame_);
  if (!tex) return;
  // Back to canvas units, because m multiplies by scale_ again. A scale of 0 has already returned
  // above with px = 0.
  float w = static_cast<float>(tex->width) / scale_, h = static_cast<float>(tex->height) / scale_;
  float x = hAlign == 0 ? r.x : hAlign == 2 ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
  float y = vAlign == 0 ? r.y + r.h - h : vAlign == 2 ? r.y : r.y + (r.h - h) * 0.5f;
  // Texture rows run top first; the quad's y runs up.
  const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  scratch_.clear();
  for (const auto& c : corners) {
    glm::vec2 s = apply(m, x + c[0] * w, y + c[1] * h);
    scratch_.push_back({s.x, s.y, c[0], 1 - c[1]});
  }
  submit(scratch_, color, tex->texture, Shape::Rect, {}, 0);
}

// The horizontal strips take the corners and the vertical ones only the height between them, so
// the translucent colour is not blended twice.
void UiRenderer::drawOutline(const ui::Rect& r, const glm::mat3& m, float t, engine::Color color) {
  drawQuad({r.x - t, r.y - t, r.w + 2 * t, t}, m, color, Shape::Rect, 0);
  drawQuad({r.x - t, r.y + r.h, r.w + 2 * t, t}, m, color, Shape::Rect, 0);
  drawQuad({r.x - t, r.y, t, r.h}, m, color, Shape::Rect, 0);
  drawQuad({r.x + r.w, r.y, t, r.h}, m, color, Shape::Rect, 0);
}

void UiRenderer::drawSliderDefault(const ui::Slider& s, const ui::Rect& r, const glm::mat3& m) {
  float t = s.normalizedValue();
  float trackH = r.h * 0.3f;
  ui::Rect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
  drawQuad(track, m, {0.15f, 0.17f, 0.2f, 0.85f}, Shape::Rounded, trackH * 0.5f);
  ui::Rect fill{track.x, track.y, track.w * t, track.h};
  if (fill.w > 0) drawQuad(fill, m, {0.2f, 0.6f, 1.0f, 1}, Shape::Rounded, trackH * 0.5f);
  // The knob's centre follows the value, so at either end half of it hangs over the track. At t =
  // 0.4 in a 360 by 32 box it spans 128 to 160.
  ui::Rect knob{r.x + r.w * t - r.h * 0.5f, r.y, r.h, r.h};
  drawQuad(knob, m, s.interactable ? engine::Color::white() : engine::Color{0.6f, 0.6f, 0.6f, 1}, Shape::Ellipse, 0);
}

void UiRenderer::drawNode(const engine::GameObject& o, const ui::Rect& parent, const glm::mat3& parentM,
                          bool isRoot) {
  if (!o.activeInHierarchy()) return;
  ui::Rect r = parent;
  glm::mat3 m = parentM;
  if (!isRoot) {
    auto* rt = o.getComponent<ui::RectTransform>();
    if (rt) r = rt->resolve(parent);
    engine::Vec3 s = o.transform().localScale();
    float a = screenAngle(o.transform().localRotation());
    if (s.x != 1 || s.y != 1 || a != 0) {
      engine::Vec2 pv = rt ? rt->pivot : engine::Vec2{0.5f, 0.5f};
      float px = r.x + r.w * pv.x, py = r.y + r.h * pv.y;
      glm::mat3 rs(1);
      float c = std::cos(a), sn = std::sin(a);
      rs[0] = glm::vec3(c * s.x, sn * s.x, 0);
      rs[1] = glm::vec3(-sn * s.y, c * s.y, 0);
      // Applied right to left: the pivot moves to the origin, the element is scaled and then
      // turned, and the pivot moves back. Children receive m, so the whole subtree follows, while
      // their rectangles are still resolved in the unturned layout.
      m = parentM * translate2(px, py) * rs * translate2(-px, -py);
    }
  }

  // A pressed button darkens its own image; a button that cannot be used fades.
  engine::Color tint = engine::Color::white();
  if (auto* b = o.getComponent<ui::Button>()) {
    if (!b->interactable) tint.a = 0.5f;
    else if (b->isPressed()) tint = {0.78f, 0.78f, 0.78f, 1};
  }
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<const ui::Image*>(c.get())) drawImage(*img, r, m, tint);
    else if (auto* txt = dynamic_cast<const ui::Text*>(c.get())) drawText(*txt, r, m);
    else if (auto* sl = dynamic_cast<const ui::Slider*>(c.get()); sl && !hasGraphic(o)) drawSliderDefault(*sl, r, m);
  }
  // Children come after the object's own components and the focus outline after both, since with
  // no depth test whatever is drawn later lies on top.
  for (const auto& child : o.children()) drawNode(*child, r, m, false);
  if (focusedButton_ && &focusedButton_->gameObject() == &o)
    drawOutline(r, m, 4, {1, 0.85f, 0.2f, 0.95f});
}

void UiRenderer::draw(engine::Engine& engine, int w, int h, std::uint64_t frame) {
  frame_ = frame;
  if (w <= 0 || h <= 0 || !program_.valid()) return;
  std::vector<ui::Canvas*> canvases;
  engine.forEachComponent([&](engine::Component* c) {
    auto* cv = dynamic_cast<ui::Canvas*>(c);
    if (!cv || !cv->isActiveAndEnabled()) return;
    // Nested canvases are drawn inside their parent's tree.
    const engine::GameObject* p = cv->gameObject().parent();
    for (; p; p = p->parent())
      if (p->getComponent<ui::Canvas>()) return;
    canvases.push_back(cv);
  });
  // Stable, so canvases of equal order keep the sequence in which the engine lists them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  auto* router = engine.system<ui::UiInput>();
  focusedButton_ = router ? router->focused() : nullptr;
  beginPass(w, h);
  engine::Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
  for (ui::Canvas* cv : canvases) {
    scale_ = cv->scaleFor(screen);
    glm::mat3 toPixels(1);
    toPixels[0][0] = toPixels[1][1] = scale_;
    drawNode(cv->gameObject(), cv->rootRect(screen), toPixels, true);
  }
  endPass();
}

void UiRenderer::beginPass(int w, int h) {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, w, h);
  gl::Enable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha stays right: a source of 0.5 over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  gl::Uniform2f(uScreen_, static_cast<float>(w), static_cast<float>(h));
  gl::Uniform1i(uTex_, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(vao_);
  // The vertex array does not record this binding, and submit's BufferData needs it.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
}

// Depth test, culling and scissor stay off; a later pass that needs them must turn them on.
void UiRenderer::endPass() {
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
}

// Call it every frame, even without labels: the sweep at the end is what frees unused text
// textures. The canvases' texts must already have been fetched with this frame number.
void UiRenderer::drawLabels(const std::vector<GuiLabel>& labels, int w, int h, std::uint64_t frame) {
  frame_ = frame;
  if (w > 0 && h > 0 && program_.valid() && !labels.empty()) {
    beginPass(w, h);
    // Labels are laid out in screen pixels, so no canvas scale applies.
    scale_ = 1;
    glm::mat3 identity(1);
    for (const GuiLabel& l : labels) {
      int a = static_cast<int>(l.style.alignment);
      // Label rectangles count from the top; drawing counts from the bottom.
      ui::Rect r{l.rect.x, static_cast<float>(h) - l.rect.y - l.rect.h, l.rect.w, l.rect.h};
      // The alignment counts row by row in threes: 5 gives column 2, right, and row 1, middle.
      drawTextBox(l.text, 0, static_cast<float>(l.style.fontSize), a % 3, a / 3, l.style.textColor, r, identity);
    }
    endPass();
  }
  // Texts not shown for a while give their textures back.
  if (textReady_) text_.endFrame(frame);
}

}  // namespace render
