#include "platform/ui/ui_input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/slider.h"
#include "platform/ui/tap_hole.h"

namespace ui {

namespace {

// Who holds a button down. A button stays pressed while anything holds it and is released
// when the last holder lets go, so a finger and a key on the same control do not fight.
enum class SourceKind { Pointer, Key, Pad, Axis };
// The id is a pointer id, a key, a pad button or an axis; kind keeps equal numbers from different
// devices apart.
struct Source {
  SourceKind kind;
  std::int64_t id;
  bool operator==(const Source&) const = default;
};

// The gap between the two limits keeps a stick that trembles around 0.5 from stepping over and
// over.
constexpr float kStickNavOn = 0.5f;   // stick travel that steps the focus once
constexpr float kStickNavOff = 0.3f;  // travel under which the stick may step again

constexpr std::size_t axisIndex(PadAxis a) { return static_cast<std::size_t>(a); }

Canvas* canvasOf(const engine::GameObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

template <class T>
T* enabledOn(const engine::GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
  return nullptr;
}

PointerReceiver* receiverOn(const engine::GameObject& o, engine::Component** owner) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<PointerReceiver*>(c.get())) {
      *owner = c.get();
      return r;
    }
  }
  return nullptr;
}

bool takesInput(const engine::GameObject& o) {
  if (!o.getComponent<RectTransform>()) return false;
  if (enabledOn<TapHole>(o)) return true;
  if (enabledOn<Button>(o) || enabledOn<Slider>(o)) return true;
  engine::Component* owner = nullptr;
  if (receiverOn(o, &owner)) return true;
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) return true;
  return false;
}

// Elements of one canvas in drawing order (parent before children). A canvas nested in
// another is drawn, and so hit, as part of its parent's tree.
void collectDrawOrder(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (takesInput(o)) out.push_back(&o);
  for (const auto& ch : o.children()) collectDrawOrder(*ch, out);
}

bool nestedCanvas(const Canvas& c) {
  for (const engine::GameObject* p = c.gameObject().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

engine::Vec2 toCanvasUnits(const Canvas& canvas, engine::Vec2 px) {
  engine::Vec2 screen = Canvas::screenSize();
  float s = canvas.scaleFor(screen);
  return {px.x / s, (screen.y - px.y) / s};
}

engine::Vec2 toScreenPixels(const Canvas& canvas, engine::Vec2 units) {
  engine::Vec2 screen = Canvas::screenSize();
  float s = canvas.scaleFor(screen);
  return {units.x * s, screen.y - units.y * s};
}

void dragSlider(Slider& slider, engine::Vec2 px) {
  auto* rt = slider.getComponent<RectTransform>();
  Canvas* canvas = canvasOf(&slider.gameObject());
  if (!rt || !canvas || !slider.interactable) return;
  Rect r = rt->canvasRect();
  if (r.w <= 0) return;
  engine::Vec2 p = toCanvasUnits(*canvas, px);
  slider.setNormalizedValue(engine::clamp01((p.x - r.x) / r.w));
}

// Objects are only freed at the end of a frame, but the window may deliver events between
// frames: what the router keeps across frames it holds by reference, and uses only while
// the target is there and not on its way out.
template <class T>
T* live(const engine::Ref<T>& r) {
  T* t = r.get();
  return t && !t->destroyed() ? t : nullptr;
}

std::vector<KeyShortcut*> activeShortcuts(engine::Engine& engine) {
  std::vector<KeyShortcut*> out;
  engine.forEachComponent([&](engine::Component* c) {
    if (auto* k = dynamic_cast<KeyShortcut*>(c); k && k->isActiveAndEnabled()) out.push_back(k);
  });
  return out;
}

}  // namespace

struct UiInput::Impl {
  struct Hold {
    engine::Ref<Button> button;
    Source source;
  };
  struct Pointer {
    PointerId id;
    engine::Vec2 at;  // screen pixels, where it last was
    engine::Ref<Button> button = nullptr;
    engine::Ref<Slider> slider = nullptr;
    PointerReceiver* receiver = nullptr;  // the receiver component's, used only while it lives
    engine::Ref<engine::Component> receiverComponent = nullptr;
  };

  explicit Impl(engine::Engine& e) : engine(e) {}

  engine::Engine& engine;
  std::vector<Hold> holds;
  std::vector<Pointer> pointers;
  engine::Ref<Button> focus;
  std::array<float, axisIndex(PadAxis::Count)> axes{};
  // Set once an axis has stepped the focus, until its travel falls below kStickNavOff.
  std::array<bool, axisIndex(PadAxis::Count)> navLatched{};
  float tiltSent = 0;

  // The address is good only until the vector changes, so callers copy the entry before they run
  // handlers.
  Pointer* pointer(PointerId id) {
    for (auto& p : pointers)
      if (p.id == id) return &p;
    return nullptr;
  }
  void dropPointer(PointerId id) {
    std::erase_if(pointers, [&](const Pointer& p) { return p.id == id; });
  }
  bool held(const Button* b) const {
    return std::any_of(holds.begin(), holds.end(), [&](const Hold& h) { return h.button == b; });
  }
  bool has(const Button* b, Source s) const {
    return std::any_of(holds.begin(), holds.end(),
                       [&](const Hold& h) { return h.button == b && h.source == s; });
  }

  // The first holder presses the button; handlers run last, as they may change anything.
  void hold(Button* b, Source s) {
    if (!b || has(b, s)) return;
    bool first = !held(b);
    holds.push_back({b, s});
    if (first) b->pointerDown();
  }
  // The last holder to let go releases it (and clicks, when asked).
  void letGo(Button* b, Source s, bool click) {
    if (!has(b, s)) return;
    std::erase_if(holds, [&](const Hold& h) { return h.button == b && h.source == s; });
    if (!b || held(b) || b->destroyed()) return;
    b->pointerUp(click);
  }
  // Sends the emulated tilt when it changes; a tilt set elsewhere (a scenario) is left alone
  // until then.
  void applyTilt(const TiltEmulation& tilt) {
    float x = tilt.accelerationX();
    if (x == tiltSent) return;
    tiltSent = x;
    engine::Vec3 a = engine.input().acceleration();
    a.x = x;
    engine.input().setAcceleration(a);
  }
  // Holds the button of every active shortcut the input matches; false when none does.
  // Only buttons a finger could reach take their keys: a dialog over the controls gets the
  // arrows and Enter for itself instead of the hidden buttons under it.
  template <class Matches, class Reachable>
  bool holdShortcuts(Source s, Matches matches, Reachable reachable) {
    bool taken = false;
    for (KeyShortcut* k : activeShortcuts(engine)) {
      if (!matches(*k)) continue;
      Button* b = k->button();
      if (!b || !reachable(b)) continue;
      taken = true;
      hold(b, s);
    }
    return taken;
  }
  void letGoAll(Source s, bool click) {
    std::vector<Button*> buttons;
    for (const auto& h : holds)
      if (h.source == s) buttons.push_back(h.button);
    for (Button* b : buttons) letGo(b, s, click);
  }
};

UiInput::UiInput(engine::Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}
UiInput::~UiInput() = default;

UiInput& UiInput::of(engine::Engine& engine) {
  if (auto* existing = engine.system<UiInput>()) return *existing;
  return *engine.addSystem(std::make_unique<UiInput>(engine));
}

// ---- Hit testing --------------------------------------------------------------------------

namespace {

// The canvases that take input, top-most first, each with its input elements in drawing
// order: built once per query (or once for a whole focus search).
struct HitLayers {
  struct Layer {
    Canvas* canvas;
    std::vector<const engine::GameObject*> order;
  };
  std::vector<Layer> layers;

  explicit HitLayers(engine::Engine& engine) {
    std::vector<Canvas*> canvases;
    engine.forEachComponent([&](engine::Component* c) {
      auto* cv = dynamic_cast<Canvas*>(c);
      if (cv && cv->isActiveAndEnabled() && !nestedCanvas(*cv)) canvases.push_back(cv);
    });
    // Later canvases first, then a stable sort by order: ties go to the one created later.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* canvas : canvases) {
      Layer layer{canvas, {}};
      collectDrawOrder(canvas->gameObject(), layer.order);
      layers.push_back(std::move(layer));
    }
  }

  UiHit at(engine::Vec2 px) const {
    // A hole passes the tap through the tree it is cut in (its parent's).
    std::vector<const engine::GameObject*> pierced;
    auto insidePierced = [&](const engine::GameObject* o) {
      for (const engine::GameObject* root : pierced)
        for (const engine::GameObject* a = o; a; a = a->parent())
          if (a == root) return true;
      return false;
    };
    for (const Layer& layer : layers) {
      engine::Vec2 p = toCanvasUnits(*layer.canvas, px);
      for (auto it = layer.order.rbegin(); it != layer.order.rend(); ++it) {
        const engine::GameObject* o = *it;
        if (!o->getComponent<RectTransform>()->canvasRect().contains(p) || insidePierced(o))
          continue;
        if (enabledOn<TapHole>(*o)) {
          pierced.push_back(o->parent() ? o->parent() : o);
          continue;
        }
        UiHit hit;
        hit.object = const_cast<engine::GameObject*>(o);
        hit.canvas = layer.canvas;
        for (const engine::GameObject* h = o; h; h = h->parent()) {
          if ((hit.button = enabledOn<Button>(*h))) break;
          if ((hit.slider = enabledOn<Slider>(*h))) break;
          if ((hit.receiver = receiverOn(*h, &hit.receiverComponent))) break;
          if (h == &layer.canvas->gameObject()) break;
        }
        return hit;
      }
    }
    return {};
  }
};

}  // namespace

UiHit UiInput::hitTest(engine::Vec2 px) const { return HitLayers(engine_).at(px); }

// ---- Pointers -----------------------------------------------------------------------------

static PointerEvent eventFor(engine::Component& c, PointerId id, engine::Vec2 px) {
  PointerEvent e;
  e.pointer = id;
  e.screen = px;
  if (Canvas* canvas = canvasOf(&c.gameObject())) e.canvas = toCanvasUnits(*canvas, px);
  if (auto* rt = c.getComponent<RectTransform>()) e.rect = rt->canvasRect();
  return e;
}

void UiInput::pointerDown(PointerId id, engine::Vec2 px) {
  if (impl_->pointer(id)) pointerCancel(id);  // a lost up event: start afresh
  UiHit hit = hitTest(px);
  Impl::Pointer p{id, px};
  p.button = hit.button;
  p.slider = hit.slider;
  p.receiver = hit.receiver;
  p.receiverComponent = hit.receiverComponent;
  impl_->pointers.push_back(p);
  if (hit.button) {
    impl_->hold(hit.button, {SourceKind::Pointer, id});
  } else if (hit.slider) {
    dragSlider(*hit.slider, px);
  } else if (hit.receiver) {
    hit.receiver->pointerDown(eventFor(*hit.receiverComponent, id, px));
  }
}

void UiInput::pointerMove(PointerId id, engine::Vec2 px) {
  Impl::Pointer* p = impl_->pointer(id);
  if (!p) return;
  p->at = px;
  Impl::Pointer copy = *p;
  if (Slider* slider = live(copy.slider)) {
    dragSlider(*slider, px);
  } else if (engine::Component* owner = live(copy.receiverComponent); owner && copy.receiver) {
    copy.receiver->pointerDrag(eventFor(*owner, id, px));
  }
}

void UiInput::pointerUp(PointerId id, engine::Vec2 px) {
  Impl::Pointer* p = impl_->pointer(id);
  if (!p) return;
  Impl::Pointer copy = *p;
  impl_->dropPointer(id);
  if (copy.button.wasSet()) {
    Button* b = live(copy.button);
    bool over = b && hitTest(px).button == b;
    impl_->letGo(copy.button, {SourceKind::Pointer, id}, over);
  } else if (engine::Component* owner = live(copy.receiverComponent); owner && copy.receiver) {
    copy.receiver->pointerUp(eventFor(*owner, id, px));
  }
}

void UiInput::pointerCancel(PointerId id) {
  Impl::Pointer* p = impl_->pointer(id);
  if (!p) return;
  Impl::Pointer copy = *p;
  impl_->dropPointer(id);
  if (copy.button.wasSet()) {
    impl_->letGo(copy.button, {SourceKind::Pointer, id}, false);
  } else if (engine::Component* owner = live(copy.receiverComponent); owner && copy.receiver) {
    PointerEvent e = eventFor(*owner, id, {});
    copy.receiver->pointerUp(e);
  }
}

// ---- Keyboard and gamepad -------------------------------------------------------------

void UiInput::keyDown(engine::Key key) {
  if (key == engine::Key::Count) return;
  engine_.input().setKey(key, true);
  if (key == engine::Key::Escape) {
    engine_.input().pressBack();
    return;
  }
  const Source src{SourceKind::Key, static_cast<std::int64_t>(key)};
  if (impl_->holdShortcuts(src, [&](const KeyShortcut& k) { return k.matchesKey(key); },
                           [&](Button* b) { return reachable(b); }))
    return;
  switch (key) {
    case engine::Key::Up: navigate(NavDirection::Up); break;
    case engine::Key::Down: navigate(NavDirection::Down); break;
    case engine::Key::Left: navigate(NavDirection::Left); break;
    case engine::Key::Right: navigate(NavDirection::Right); break;
    case engine::Key::Enter:
    case engine::Key::Space:
      if (Button* f = focused()) impl_->hold(f, src);
      break;
    case engine::Key::A: tilt_.leftKey = true; break;
    case engine::Key::D: tilt_.rightKey = true; break;
    default: break;
  }
  impl_->applyTilt(tilt_);
}

void UiInput::keyUp(engine::Key key) {
  if (key == engine::Key::Count) return;
  engine_.input().setKey(key, false);
  impl_->letGoAll({SourceKind::Key, static_cast<std::int64_t>(key)}, true);
  if (key == engine::Key::A) tilt_.leftKey = false;
  if (key == engine::Key::D) tilt_.rightKey = false;
  impl_->applyTilt(tilt_);
}

void UiInput::padButtonDown(PadButton b) {
  if (b == PadButton::None) return;
  if (b == PadButton::B || b == PadButton::Back) {
    engine_.input().pressBack();
    return;
  }
  const Source src{SourceKind::Pad, static_cast<std::int64_t>(b)};
  if (impl_->holdShortcuts(src, [&](const KeyShortcut& k) { return k.matchesPad(b); },
                           [&](Button* button) { return reachable(button); }))
    return;
  switch (b) {
    case PadButton::DpadUp: navigate(NavDirection::Up); break;
    case PadButton::DpadDown: navigate(NavDirection::Down); break;
    case PadButton::DpadLeft: navigate(NavDirection::Left); break;
    case PadButton::DpadRight: navigate(NavDirection::Right); break;
    case PadButton::A:
      if (Button* f = focused()) impl_->hold(f, src);
      break;
    default: break;
  }
}

void UiInput::padButtonUp(PadButton b) {
  if (b == PadButton::None) return;
  impl_->letGoAll({SourceKind::Pad, static_cast<std::int64_t>(b)}, true);
}

void UiInput::padAxis(PadAxis axis, float raw) {
  if (axis == PadAxis::None) return;
  float v = applyDeadZone(raw);
  // Stored after the dead zone, so axisValue() returns rescaled travel.
  impl_->axes[axisIndex(axis)] = v;

  // Shortcuts on this axis: hold exactly the buttons whose threshold the travel passes.
  Source src{SourceKind::Axis, static_cast<std::int64_t>(axis)};
  std::vector<Button*> want;
  bool taken = false;
  for (KeyShortcut* k : activeShortcuts(engine_)) {
    if (k->padAxis != axis || !k->button() || !reachable(k->button())) continue;
    // Set before the threshold is tested: a stick that steers must not move the focus on its way
    // to the threshold.
    taken = true;
    if (k->axisHolds(axis, v)) want.push_back(k->button());
  }
  std::vector<Button*> release;
  for (const auto& h : impl_->holds)
    if (h.source == src && std::find(want.begin(), want.end(), h.button) == want.end())
      release.push_back(h.button);
  // Releases come before presses, so a stick thrown from one side to the other lets go of the
  // first button before it presses the second.
  for (Button* b : release) impl_->letGo(b, src, true);
  for (Button* b : want) impl_->hold(b, src);

  if (axis == PadAxis::LeftX) {
    tilt_.stickX = v;
    impl_->applyTilt(tilt_);
  }
  if (!taken && (axis == PadAxis::LeftX || axis == PadAxis::LeftY)) {
    bool& latched = impl_->navLatched[axisIndex(axis)];
    // Travel of 0.6 steps once and latches, 0.4 changes nothing, 0.2 unlatches, and the next 0.6
    // steps again.
    if (latched && std::fabs(v) < kStickNavOff) latched = false;
    if (!latched && std::fabs(v) > kStickNavOn) {
      latched = true;
      if (axis == PadAxis::LeftX)
        navigate(v < 0 ? NavDirection::Left : NavDirection::Right);
      else
        navigate(v < 0 ? NavDirection::Up : NavDirection::Down);  // pad y grows downwards
    }
  }
}

float UiInput::axisValue(PadAxis axis) const {
  return axis == PadAxis::None ? 0 : impl_->axes[axisIndex(axis)];
}

void UiInput::releaseAll() {
  std::vector<PointerId> ids;
  for (const auto& p : impl_->pointers) ids.push_back(p.id);
  for (PointerId id : ids) pointerCancel(id);
  auto holds = impl_->holds;
  for (const auto& h : holds) impl_->letGo(h.button, h.source, false);
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    if (engine_.input().keyHeld(static_cast<engine::Key>(k))) engine_.input().setKey(static_cast<engine::Key>(k), false);
  impl_->axes = {};
  impl_->navLatched = {};
  tilt_.leftKey = tilt_.rightKey = false;
  tilt_.stickX = 0;
  impl_->applyTilt(tilt_);
}

// ---- Focus ----------------------------------------------------------------------------

// Whether the keyboard and gamepad focus may land on the button (a canvas nested in one that
// refuses the focus refuses it too).
static bool focusableButton(const Button& b) {
  if (!b.focusable) return false;
  for (const engine::GameObject* o = &b.gameObject(); o; o = o->parent())
    if (const auto* c = o->getComponent<Canvas>(); c && !c->takesFocus) return false;
  return true;
}

static bool reachableIn(const HitLayers& layers, Button* b) {
  if (!b->interactable || !b->enabled() || !b->gameObject().activeInHierarchy()) return false;
  auto* rt = b->getComponent<RectTransform>();
  Canvas* canvas = canvasOf(&b->gameObject());
  if (!rt || !canvas) return false;
  // Tries the centre as a finger would: whatever covers that point makes the button unreachable,
  // even with its edges free.
  return layers.at(toScreenPixels(*canvas, rt->canvasRect().center())).button == b;
}

bool UiInput::reachable(Button* button) const { return reachableIn(HitLayers(engine_), button); }

std::vector<Button*> UiInput::reachableButtons() const {
  std::vector<Button*> out;
  // One set of layers serves the whole loop instead of being rebuilt for each button.
  HitLayers layers(engine_);
  for (Button* b : Button::activeButtons(engine_))
    if (reachableIn(layers, b)) out.push_back(b);
  return out;
}

static std::optional<engine::Vec2> centreOnScreen(const Button& b) {
  auto* rt = b.getComponent<RectTransform>();
  Canvas* canvas = canvasOf(&b.gameObject());
  if (!rt || !canvas) return std::nullopt;
  return toScreenPixels(*canvas, rt->canvasRect().center());
}

static engine::Vec2 screenCentre(const Button& b) { return centreOnScreen(b).value_or(engine::Vec2{}); }

std::optional<engine::Vec2> UiInput::tapPoint(const Button& button) const { return centreOnScreen(button); }

std::optional<PointerId> UiInput::pointerHolding(const Button& button) const {
  for (const auto& p : impl_->pointers)
    if (p.button == &button) return p.id;
  return std::nullopt;
}

std::optional<engine::Vec2> UiInput::pointerPosition(PointerId pointer) const {
  if (const Impl::Pointer* p = impl_->pointer(pointer)) return p->at;
  return std::nullopt;
}

Button* UiInput::focused() const {
  // A dialog that comes up over the chosen button takes the focus to its own main button;
  // the choice holds again once the button is back in reach.
  HitLayers layers(engine_);
  Button* f = live(impl_->focus);
  if (f && focusableButton(*f) && reachableIn(layers, f)) return f;
  // Nothing chosen yet: the screen's main button, where a finger could press it. Of several,
  // the last made: on a grid of levels that is the furthest one still open.
  Button* first = nullptr;
  for (Button* b : Button::activeButtons(engine_))
    if (b->focusFirst && focusableButton(*b) && reachableIn(layers, b)) first = b;
  return first;
}

void UiInput::setFocus(Button* button) { impl_->focus = button; }

void UiInput::navigate(NavDirection dir) {
  std::vector<Button*> candidates = reachableButtons();
  std::erase_if(candidates, [](Button* b) { return !focusableButton(*b); });
  if (candidates.empty()) {
    impl_->focus = nullptr;
    return;
  }
  Button* current = focused();
  if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
    // Nothing focused yet: the top-left button, reading order.
    impl_->focus = *std::min_element(candidates.begin(), candidates.end(), [](Button* a, Button* b) {
      engine::Vec2 ca = screenCentre(*a), cb = screenCentre(*b);
      if (std::fabs(ca.y - cb.y) > 1) return ca.y < cb.y;
      return ca.x < cb.x;
    });
    return;
  }
  engine::Vec2 way;  // screen pixels, y down
  switch (dir) {
    case NavDirection::Up: way = {0, -1}; break;
    case NavDirection::Down: way = {0, 1}; break;
    case NavDirection::Left: way = {-1, 0}; break;
    case NavDirection::Right: way = {1, 0}; break;
  }
  engine::Vec2 from = screenCentre(*current);
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : candidates) {
    if (b == current) continue;
    engine::Vec2 d = screenCentre(*b) - from;
    float along = d.x * way.x + d.y * way.y;
    if (along <= 1) continue;
    float across = std::fabs(d.x * way.y - d.y * way.x);
    float score = along + 2 * across;  // prefer buttons straight ahead
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  if (best) impl_->focus = best;
}

// ---- Scene changes ------------------------------------------------------------------------

void UiInput::sceneUnloading(engine::Engine&, engine::Scene& scene) {
  // The scene's objects are about to go (and dead ones are gone): forget them without
  // calling into them.
  auto inScene = [&](const auto& ref) {
    const engine::Component* c = ref.get();
    return ref.wasSet() && (!c || c->destroyed() || c->gameObject().scene() == &scene);
  };
  std::erase_if(impl_->holds, [&](const Impl::Hold& h) { return inScene(h.button); });
  std::erase_if(impl_->pointers, [&](const Impl::Pointer& p) {
    return inScene(p.button) || inScene(p.slider) || inScene(p.receiverComponent);
  });
  if (inScene(impl_->focus)) impl_->focus = nullptr;
}

}  // namespace ui
