/*
 * Keeps the object tree, world poses and active flags in step. Transforms store local values and a
 * cached world pose, and reach their relatives through the owning objects, so the tree is held
 * once. Pose edits only mark caches stale for a later read to rebuild, while active flags are
 * recomputed at once by refreshActive, which then tells the engine which objects flipped.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace engine {

// ---- Transform -------------------------------------------------------------------------

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::child(int index) const {
  GameObject* c = owner_.child(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view name) const {
  GameObject* c = owner_.findPath(name);
  return c ? &c->transform() : nullptr;
}

// Scales, rotates, then offsets by the parent: under an unrotated parent at x 10 with scale 2,
// local x 1 gives world x 12. The parent's world() rebuilds stale ancestors first, so a clean
// transform has clean ancestors, which markStale relies on.
void Transform::refresh() const {
  const GameObject* p = owner_.parent();
  if (!p) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const World& up = p->transform().world();
    world_.position = up.position + up.rotation * localPosition_.scaled(up.scale);
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale.scaled(localScale_);
  }
  stale_ = false;
}

void Transform::markStale() {
  stale_ = true;
  for (const auto& c : owner_.children()) c->transform().changed();
}

// Undoes refresh in reverse order: world x 12 in a frame at x 10 with scale 2 gives (12 - 10) / 2
// = 1. An axis scaled to zero cannot be inverted and yields 0.
Vec3 Transform::toLocal(const World& frame, Vec3 world) {
  const Vec3 s = frame.scale;
  const Vec3 d = frame.rotation.inverse() * (world - frame.position);
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return toLocal(this->world(), world); }

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  changed();
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
  changed();
}

void Transform::setPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  if (const Transform* p = parent()) {
    const World& up = p->world();
    localPosition_ = toLocal(up, worldPosition);
    localRotation_ = (up.rotation.inverse() * worldRotation).normalized();
  } else {
    localPosition_ = worldPosition;
    localRotation_ = worldRotation.normalized();
  }
  changed();
}

// A local delta is rotated but not scaled, so it is measured in world units even under a scaled
// parent.
void Transform::translate(Vec3 delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
  Quat r = Quat::euler(eulerDeg);
  if (worldSpace) {
    setRotation(r * rotation());
  } else {
    localRotation_ = (localRotation_ * r).normalized();
    changed();
  }
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Nearer than about 0.000001 units there is no usable direction, so the rotation stays as it is.
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(std::string name, Scene* scene)
    : handle_(detail::acquireRefSlot()), name_(std::move(name)), scene_(scene), transform_(*this) {}

// Children and components go first (members are freed after this body), while this
// object's references still read it; then its own slot moves on.
GameObject::~GameObject() {
  components_.clear();
  children_.clear();
  detail::releaseRefSlot(handle_);
}

Engine* GameObject::engine() const { return scene_ ? &scene_->engine() : nullptr; }

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// "A/B" finds child A, then B below it. Empty parts are skipped, so "A//B" gives the same result
// and an empty path returns this object. A missing name makes cur null and ends the walk.
GameObject* GameObject::findPath(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) cur = cur->findChild(part);
    // npos + 1 wraps to 0, so without this break the last name would stay in path and be looked up
    // again one level down.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::addChild(std::string name) {
  auto obj = std::make_unique<GameObject>(std::move(name), scene_);
  GameObject* raw = obj.get();
  raw->parent_ = this;
  children_.push_back(std::move(obj));
  // The flag starts false, so an active parent flips it here and the engine, if any, is told.
  raw->refreshActive(activeInHierarchy_);
  return raw;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before relinking, while the old parent chain still defines them.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    // Ownership moves out first; erasing a slot that still held the pointer would delete this
    // object.
    self = std::move(*it);
    sib.erase(it);
  } else if (scene_) {
    self = scene_->detachRoot(this);
  }
  if (!self) return;

  parent_ = newParent;
  transform_.changed();  // its world values now come from the new parent
  if (newParent) {
    if (newParent->scene_ != scene_) setSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else if (scene_) {
    scene_->adoptRoot(std::move(self));
  }
  if (keepWorld) {
    // Scale is kept per axis; a rotated parent with uneven scale cannot be matched exactly.
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
    // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's axis is 0, the
    // old world value becomes the local one.
    transform_.setLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z});
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  }
  // Comes last so the engine hears of a flip once parent, scene and pose are settled. A root
  // counts as under an active parent when it has a scene.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::refreshActive(bool parentActive) {
  // Flags of the whole subtree change first, so hooks see a consistent hierarchy; the
  // hooks then run parent first, in child order.
  std::vector<GameObject*> changed;
  struct Walk {
    static void run(GameObject* o, bool parentActive, std::vector<GameObject*>& out) {
      // A destroyed object counts as inactive whatever its own flag says, and so do its
      // descendants.
      bool now = parentActive && o->activeSelf_ && !o->destroyed_;
      if (now != o->activeInHierarchy_) {
        o->activeInHierarchy_ = now;
        out.push_back(o);
      }
      for (auto& c : o->children_) run(c.get(), now, out);
    }
  };
  Walk::run(this, parentActive, changed);
  Engine* e = engine();
  if (!e) return;
  for (GameObject* o : changed) e->activationChanged(o);
}

void GameObject::attach(std::unique_ptr<Component> c, unsigned frameHooks) {
  Component* raw = c.get();
  // Owner and list entry are set before the engine is told, so the component can already be found
  // through its object.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (Engine* e = engine()) e->componentAttached(raw, frameHooks);
}

}  // namespace engine
